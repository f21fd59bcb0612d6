// The asset-pack service: pack names, the desk's installed and built-in packs, the double.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/io/file_area.h"
#include "platform/services/asset_packs.h"

namespace {

TEST(AssetPacks, OnlyPlainNamesArePacks) {
  for (const char* ok : {"ru", "game_misc/race", "res/car_1"}) EXPECT_TRUE(rt::pack_name_ok(ok)) << ok;
  for (const char* bad : {"", "/etc", "../x", "ru/..", "a//b", "ru/", ".", "a\\b", "a\nb"})
    EXPECT_FALSE(rt::pack_name_ok(bad)) << bad;
}

TEST(AssetPacks, TheDeskKnowsInstalledBuiltInAndOfferedPacks) {
  test::Harness h({.bare = true});
  rt::DeskAssetPacks packs;
  std::string area = h.file_area();
  std::string src = area + "/../" + std::filesystem::path(area).filename().string() + "-src";
  std::filesystem::create_directories(area + "/ru");
  std::filesystem::create_directories(src + "/de");
  rt::setting_set("asset_packs", src);
  std::string data = area + "-data";
  std::filesystem::create_directories(data + "/game_misc/race");
  rt::data_dir_set(data);

  EXPECT_EQ(packs.check("ru"), rt::pack_ready);
  EXPECT_EQ(packs.check("game_misc/race"), rt::pack_ready);
  EXPECT_EQ(packs.check("de"), rt::pack_not_ready);
  EXPECT_EQ(packs.check("fr"), rt::pack_not_found);
  EXPECT_EQ(packs.check("../" + std::filesystem::path(area).filename().string()), rt::pack_not_found);
  EXPECT_EQ(packs.download("ru"), rt::pack_ready);
  EXPECT_EQ(packs.find_start("./"), "ru");
  EXPECT_EQ(packs.find_next(), "");

  rt::data_dir_set("");
  std::filesystem::remove_all(src);
  std::filesystem::remove_all(data);
}

TEST(AssetPacks, TheDoubleAnswersAsToldAndRecordsEveryCall) {
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) {
    d.asset_packs->check_answers["ru"] = rt::pack_ready;
    d.asset_packs->on_device = {"ru", "de"};
    d.asset_packs->download_answers["de"] = R"({"r":"start","size":"1200"})";
  },
                   .bare = true});
  EXPECT_EQ(rt::remote_assets_check("ru"), rt::pack_ready);
  EXPECT_EQ(rt::remote_assets_check("fr"), rt::pack_not_found);
  EXPECT_EQ(rt::remote_assets_download("de"), R"({"r":"start","size":"1200"})");
  EXPECT_EQ(rt::remote_assets_find_start("./"), "ru");
  EXPECT_EQ(rt::remote_assets_find_next(), "de");
  EXPECT_EQ(rt::remote_assets_find_next(), "");
  EXPECT_EQ(rt::remote_assets_local_config_id(), "");
  EXPECT_EQ(h.calls().calls("remote_assets_check").size(), 2u);
  EXPECT_EQ(h.calls().calls("remote_assets_download")[0].args[0].str(), "de");
}

}  // namespace
