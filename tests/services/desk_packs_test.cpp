// The desk's pack downloads from a source folder: the start answer, progress and
// completion replies through the world, cancel, and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "pack_probe.h"
#include "platform/services/asset_packs.h"

namespace {

using namespace pack_test;

// The packs come from a source folder named by "asset_packs".
class DeskPacks : public PackSource {
 protected:
  void SetUp() override {
    PackSource::SetUp();
    rt::setting_set("asset_packs", src);
  }
  // A file of `n` bytes "abc...zab..." in the source folder.
  void write(const std::string& rel, size_t n) {
    std::string block(n, 'v');
    for (size_t i = 0; i < n; ++i) block[i] = static_cast<char>('a' + i % 26);
    PackSource::write(rel, block);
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

// Starts the next pack of its list in the handler of each end reply, as the app
// controller goes on to its next missing pack.
class obj_pack_chain : public rt::Instance {
  RT_OBJECT(obj_pack_chain, rt::Instance)
 public:
  rt::DeskAssetPacks* packs = nullptr;
  std::vector<std::string> todo;     // downloaded front first
  std::vector<std::string> answers;  // what each download answered
  void on_async(int map) override {
    if (map == rt::noone || todo.empty()) return;
    const std::string s = rt::ds_map_find_value(map, "status").to_text();
    if (s != "complete" && s != "error") return;
    answers.push_back(packs->download(todo.front()));
    todo.erase(todo.begin());
  }
};

TEST_F(DeskPacks, TheEndReplyOfADownloadFreesTheServiceForTheNextAtOnce) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    names.push_back("p" + std::to_string(i));
    write(names.back() + "/a.ogg", 10 + i);
  }
  // Every third pack ends in an error: its index says other bytes.
  for (int i = 2; i < 12; i += 3)
    PackSource::write(names[i] + "/pack.json", index_of({{"a.ogg", std::string(10 + i, 'x')}}));
  rt::DeskAssetPacks packs;
  auto* chain = h.world().create<obj_pack_chain>(0, 0, 0);
  chain->packs = &packs;
  chain->todo.assign(names.begin() + 1, names.end());
  ASSERT_EQ(packs.download(names[0]), R"({"r":"start","size":10})");
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!chain->todo.empty() && std::chrono::steady_clock::now() < until) {
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(chain->todo.empty());
  ASSERT_EQ(chain->answers.size(), names.size() - 1);
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_EQ(chain->answers[i - 1], R"({"r":"start","size":)" + std::to_string(10 + i) + "}") << names[i];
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

// What the source holds, what the caller requires and how much the file area has
// free, against the answer at once: "start" (then "complete") or an error that
// fetches and installs nothing.
TEST_F(DeskPacks, APackThatCannotBeOfUseOrCannotFitIsAnErrorAtOnce) {
  const std::string a(1000, 'a'), c(10, 'c');
  const std::string index = index_of({{"a.ogg", a}, {"sub/c.ogg", c}});
  const std::uintmax_t need = a.size() + c.size() + index.size();  // the files and the index kept beside them
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> required;
    std::optional<std::uintmax_t> free;  // nullopt: not known
    bool starts;
  };
  auto full = [&] { make_pack("ru", {{"a.ogg", a}, {"sub/c.ogg", c}}); };
  const std::vector<Case> cases = {
      {"an index with no files", [&] { PackSource::write("ru/pack.json", R"({"files": []})"); }, {}, {}, false},
      {"a folder with no files", [&] { fs::create_directories(src + "/ru/empty"); }, {}, {}, false},
      {"without a required file", full, {"a.ogg", "b.ogg"}, {}, false},
      {"a required file in another folder", full, {"c.ogg"}, {}, false},
      {"more than the free space", full, {}, need - 1, false},
      {"every required file", full, {"sub/c.ogg", "a.ogg"}, {}, true},
      {"just the free space", full, {}, need, true},
      {"free space not known", full, {"a.ogg"}, std::nullopt, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove_all(src);
    fs::remove_all(h.path("ru"));
    probe->replies.clear();
    k.make();
    rt::DeskAssetPacks packs;
    std::string asked;
    packs.set_free_space([&](const std::string& dir) {
      asked = dir;
      return k.free;
    });
    const std::string answer = packs.download("ru", k.required);
    if (k.starts) {
      EXPECT_EQ(answer, R"({"r":"start","size":1010})");
      EXPECT_EQ(step_until_end(), "complete");
      EXPECT_EQ(h.read_file("ru/sub/c.ogg"), c);
      EXPECT_EQ(asked, h.file_area());
      continue;
    }
    EXPECT_EQ(answer, rt::pack_error);
    h.step(3);
    EXPECT_TRUE(probe->replies.empty());
    EXPECT_FALSE(fs::exists(h.path("ru")));
    EXPECT_FALSE(fs::exists(h.path("ru.part")));
    EXPECT_EQ(packs.check("ru"), rt::pack_not_ready);
  }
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
