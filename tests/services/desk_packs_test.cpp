// The desk's pack downloads from a source folder: the start answer, progress and
// completion replies through the world, cancel, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/services/asset_packs.h"

namespace {

namespace fs = std::filesystem;

struct PackReply {
  std::string status, total, downloaded;
};

class obj_pack_probe : public rt::Instance {
  RT_OBJECT(obj_pack_probe, rt::Instance)
 public:
  std::vector<PackReply> replies;
  void on_create() override { persistent = true; }
  void on_async(int map) override {
    if (map == rt::noone || rt::ds_map_find_value(map, "id").to_text() != "remote_assets") return;
    replies.push_back({rt::ds_map_find_value(map, "status").to_text(),
                       rt::ds_map_find_value(map, "total_size").to_text(),
                       rt::ds_map_find_value(map, "downloaded_size").to_text()});
  }
};

// A harness with a source folder named by "asset_packs" and a probe for the replies.
class DeskPacks : public ::testing::Test {
 protected:
  test::Harness h{{.bare = true}};
  std::string src = h.file_area() + "-packs";
  obj_pack_probe* probe = nullptr;

  void SetUp() override {
    fs::create_directories(src);
    rt::setting_set("asset_packs", src);
    probe = h.world().create<obj_pack_probe>(0, 0, 0);
  }
  void TearDown() override {
    rt::setting_set("asset_packs", "");
    fs::remove_all(src);
  }
  void write(const std::string& rel, size_t bytes) {
    fs::create_directories(fs::path(src + "/" + rel).parent_path());
    std::ofstream out(src + "/" + rel, std::ios::binary);
    std::string block(bytes, 'v');
    for (size_t i = 0; i < bytes; ++i) block[i] = static_cast<char>('a' + i % 26);
    out << block;
  }
  // Steps frames until a reply with `status` arrives (with a bound, so a lost reply fails fast).
  bool step_until(const std::string& status) {
    for (int i = 0; i < 5000; ++i) {
      for (auto& r : probe->replies)
        if (r.status == status) return true;
      h.step();
    }
    return false;
  }
};

TEST_F(DeskPacks, ADownloadCopiesThePackWithProgressAndIsThenReady) {
  write("ru/a.ogg", 1000);
  write("ru/b.ogg", 2500);
  write("ru/sub/c.ogg", 10);
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.check("ru"), rt::pack_not_ready);
  EXPECT_EQ(packs.download("ru"), R"({"r":"start","size":3510})");
  ASSERT_TRUE(step_until("complete"));
  ASSERT_GE(probe->replies.size(), 2u);
  EXPECT_EQ(probe->replies.back().status, "complete");
  const PackReply& last_progress = probe->replies[probe->replies.size() - 2];
  EXPECT_EQ(last_progress.status, "download");
  EXPECT_EQ(last_progress.total, "3510");
  EXPECT_EQ(last_progress.downloaded, "3510");
  for (size_t i = 0; i + 1 < probe->replies.size(); ++i) EXPECT_EQ(probe->replies[i].status, "download");

  EXPECT_EQ(packs.check("ru"), rt::pack_ready);
  EXPECT_EQ(packs.download("ru"), rt::pack_ready);
  EXPECT_EQ(fs::file_size(h.path("ru/b.ogg")), 2500u);
  EXPECT_EQ(h.read_file("ru/sub/c.ogg"), "abcdefghij");
  EXPECT_FALSE(fs::exists(h.path("ru.part")));
  EXPECT_EQ(packs.find_start("./"), "ru");
  EXPECT_EQ(packs.find_next(), "");

  // The same service takes the next download once the first is done.
  write("voice/de/x.ogg", 7);
  probe->replies.clear();
  EXPECT_EQ(packs.download("voice/de"), R"({"r":"start","size":7})");
  ASSERT_TRUE(step_until("complete"));
  EXPECT_EQ(packs.check("voice/de"), rt::pack_ready);
  EXPECT_EQ(h.read_file("voice/de/x.ogg"), "abcdefg");
}

TEST_F(DeskPacks, ABigPackReportsGrowingProgressUpToItsSize) {
  for (int i = 0; i < 3; ++i) write("big/" + std::to_string(i) + ".ogg", 3 << 20);
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.download("big"), R"({"r":"start","size":9437184})");
  ASSERT_TRUE(step_until("complete"));
  ASSERT_GE(probe->replies.size(), 4u);  // several progress steps, then complete
  long before = 0;
  for (size_t i = 0; i + 1 < probe->replies.size(); ++i) {
    EXPECT_EQ(probe->replies[i].total, "9437184");
    long now = std::stol(probe->replies[i].downloaded);
    EXPECT_GT(now, before);
    before = now;
  }
  EXPECT_EQ(before, 9437184);
  EXPECT_EQ(fs::file_size(h.path("big/2.ogg")), 3u << 20);
}

TEST_F(DeskPacks, CancelStopsTheCopyAndLeavesNoFolder) {
  for (int i = 0; i < 8; ++i) write("big/" + std::to_string(i) + ".ogg", 4 << 20);
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.download("big"), R"({"r":"start","size":33554432})");
  EXPECT_EQ(packs.download("big"), rt::pack_error);  // one download at a time
  packs.cancel();
  ASSERT_TRUE(step_until("cancel"));
  EXPECT_EQ(probe->replies.back().status, "cancel");
  h.step(3);
  for (auto& r : probe->replies) EXPECT_NE(r.status, "complete");
  EXPECT_FALSE(fs::exists(h.path("big")));
  EXPECT_FALSE(fs::exists(h.path("big.part")));
  EXPECT_EQ(packs.check("big"), rt::pack_not_ready);
  EXPECT_EQ(packs.find_start("./"), "");
}

TEST_F(DeskPacks, AHalfCopiedPackIsNoPack) {
  write("de/a.ogg", 10);
  fs::create_directories(h.path("de.part"));
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.check("de.part"), rt::pack_not_found);
  EXPECT_EQ(packs.check("de"), rt::pack_not_ready);
  EXPECT_EQ(packs.find_start("./"), "");
  EXPECT_EQ(packs.download("de"), R"({"r":"start","size":10})");  // the stale .part is replaced
  ASSERT_TRUE(step_until("complete"));
  EXPECT_EQ(h.read_file("de/a.ogg"), "abcdefghij");
  EXPECT_FALSE(fs::exists(h.path("de.part")));
}

TEST_F(DeskPacks, MissingOrBadNamesAreNotFound) {
  rt::DeskAssetPacks packs;
  for (const char* name : {"fr", "../x", "", "ru/.."}) EXPECT_EQ(packs.download(name), rt::pack_not_found) << name;
  h.step(3);
  EXPECT_TRUE(probe->replies.empty());
}

TEST_F(DeskPacks, DestroyingTheServiceMidCopyStopsAndCleansUp) {
  for (int i = 0; i < 8; ++i) write("big/" + std::to_string(i) + ".ogg", 4 << 20);
  {
    rt::DeskAssetPacks packs;
    ASSERT_EQ(packs.download("big"), R"({"r":"start","size":33554432})");
  }
  EXPECT_FALSE(fs::exists(h.path("big.part")));
}

}  // namespace
