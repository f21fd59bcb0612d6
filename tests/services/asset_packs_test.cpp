// The asset-pack service: pack names, the desk's installed and built-in packs, the double.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/io/file_area.h"
#include "platform/services/asset_packs.h"

namespace {

// A pack name is one or more plain segments joined by single forward slashes, so nested names such
// as "game_misc/race" pass.
TEST(AssetPacks, OnlyPlainNamesArePacks) {
  for (const char* ok : {"ru", "game_misc/race", "res/car_1"}) EXPECT_TRUE(rt::pack_name_ok(ok)) << ok;
  // The refused names are empty, absolute, hold ".." at the front or the end, have an empty
  // segment, are a lone dot, or carry a backslash or a line break.
  for (const char* bad : {"", "/etc", "../x", "ru/..", "a//b", "ru/", ".", "a\\b", "a\nb"})
    EXPECT_FALSE(rt::pack_name_ok(bad)) << bad;
}

TEST(AssetPacks, TheDeskKnowsInstalledBuiltInAndOfferedPacks) {
  test::Harness h({.bare = true});
  rt::DeskAssetPacks packs;
  std::string area = h.file_area();
  // For an area "/tmp/x" this gives "/tmp/x/../x-src", a sibling of the area, so the offered packs
  // do not lie among the installed ones.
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
  // The path leads back to the file area, a folder that exists, so "not found" here must come from
  // the name and not from a missing folder.
  EXPECT_EQ(packs.check("../" + std::filesystem::path(area).filename().string()), rt::pack_not_found);
  EXPECT_EQ(packs.download("ru"), rt::pack_ready);
  // The search lists only the pack in the file area: the built-in "game_misc/race" is ready but
  // not listed, and the offered "de" is not installed.
  EXPECT_EQ(packs.find_start("./"), "ru");
  EXPECT_EQ(packs.find_next(), "");

  // The data directory is set through a free function and not through `packs`, so it is reset
  // before the folder it names is deleted.
  rt::data_dir_set("");
  std::filesystem::remove_all(src);
  std::filesystem::remove_all(data);
}

TEST(AssetPacks, TheDoubleAnswersAsToldAndRecordsEveryCall) {
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) {
    d.asset_packs->check_answers["ru"] = rt::pack_ready;
    // The order of this list is the order in which find_start and find_next hand the names out; an
    // empty name then ends the search.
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

// The double can play a whole download: the start answer, progress, an end, a
// reply without a map, a malformed one, silence, and the reply to a cancel.
TEST(AssetPacks, TheDoubleScriptsEveryReplyOfADownload) {
  using Double = rt::AssetPacksDouble;
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) {
    d.asset_packs->download_answers["fr"] = R"({"r":"start","size":"100"})";
    // Each reply pairs a count of frames after the download call with a text. Two replies may
    // share a frame and keep their order, as the two at 2 do.
    d.asset_packs->download_replies["fr"] = {{1, Double::progress(100, 40)},
                                             {2, std::nullopt},
                                             {2, "{not json"},
                                             {3, R"({"id":"remote_assets","status":7})"},
                                             {4, Double::status("complete")}};
    d.asset_packs->cancel_replies = {{1, Double::status("cancel")}};
  },
                   .bare = true});
  struct Heard {
    long frame;
    std::string text;
  };
  // A local class cannot use its function's automatic variables, so the list is static. It then
  // outlives one run of the test, hence the clear.
  static std::vector<Heard> heard;
  heard.clear();
  struct obj_ear : rt::Instance {
    RT_OBJECT(obj_ear, rt::Instance)
   public:
    void on_async(int map) override {
      heard.push_back({rt::world().frame_number(), map == rt::noone ? "none" : rt::json_encode(map)});
    }
  };
  h.world().create<obj_ear>(0, 0, 0);
  h.step();
  long at = h.world().frame_number();
  EXPECT_EQ(rt::remote_assets_download("fr"), R"({"r":"start","size":"100"})");
  EXPECT_EQ(rt::remote_assets_download("de"), rt::pack_not_found);  // no script: silence
  h.step(6);
  // All five replies belong to "fr"; a sixth would mean that the unscripted "de" had replied too.
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[0].frame, at + 1);
  EXPECT_EQ(heard[0].text, R"({"downloaded_size":"40","id":"remote_assets","status":"download","total_size":"100"})");
  EXPECT_EQ(heard[1].text, "none");
  EXPECT_EQ(heard[2].text, "none");  // a text that is no JSON object arrives without a map
  EXPECT_EQ(heard[2].frame, at + 2);
  // The number survives the trip through the map as a real, so 7 is encoded as 7.0.
  EXPECT_EQ(heard[3].text, R"({"id":"remote_assets","status":7.0})");
  EXPECT_EQ(heard[4].frame, at + 4);
  EXPECT_EQ(heard[4].text, R"({"id":"remote_assets","status":"complete"})");

  heard.clear();
  rt::remote_assets_cancel();
  h.step(3);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, R"({"id":"remote_assets","status":"cancel"})");
  EXPECT_EQ(h.calls().count("remote_assets_cancel"), 1);
}

}  // namespace
