// Desk pack downloads from an http server on loopback: the built packs, the
// faults of a server (missing, cut, stalled, wrong bytes, redirects), cancel, and
// the replies of a cancelled download that must not reach the next one.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "http_server.h"
#include "pack_probe.h"
#include "platform/services/asset_packs.h"
#include "platform/services/replies.h"

namespace {

using namespace pack_test;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts a download in its step, as a game object would.
class obj_starter : public rt::Instance {
  RT_OBJECT(obj_starter, rt::Instance)
 public:
  rt::DeskAssetPacks* packs = nullptr;
  std::string answer;
  void on_step() override {
    if (answer.empty()) answer = packs->download("de");
  }
};

// A small pack "fr" served from the source folder, and "de" beside it.
class HttpPacks : public PackSource {
 protected:
  const std::string a = bytes(1000, 'a');
  const std::string b = bytes(600 * 1024, 'b');  // long enough for progress within it
  const std::string d = bytes(5000, 'd');
  std::unique_ptr<test::HttpServer> server;
  std::vector<std::string> before;

  void SetUp() override {
    PackSource::SetUp();
    make_pack("fr", {{"a.ogg", a}, {"sub/b.ogg", b}});
    make_pack("de", {{"d.ogg", d}});
    server = std::make_unique<test::HttpServer>(src);
    rt::setting_set("asset_packs", server->address() + "/");
    before = area_contents();
  }
  void TearDown() override {
    server.reset();
    PackSource::TearDown();
  }
  std::string start_fr() const { return R"({"r":"start","size":)" + std::to_string(a.size() + b.size()) + "}"; }
  void expect_nothing_installed() {
    EXPECT_EQ(area_contents(), before);
    EXPECT_FALSE(fs::exists(h.path("fr")));
    EXPECT_FALSE(fs::exists(h.path("fr.part")));
  }
  // Waits, without stepping, until the server has been asked for `path` `times` times.
  bool wait_for_request(const std::string& path, int times = 1) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      auto asked = server->requests();
      if (std::count(asked.begin(), asked.end(), path) >= times) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

TEST(HttpPackIndex, Sha256MatchesTheStandardVectors) {
  rt::Sha256 empty;
  EXPECT_EQ(empty.hex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  rt::Sha256 abc;
  abc.add("a", 1);
  abc.add("bc", 2);
  EXPECT_EQ(abc.hex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(HttpPackIndex, TheBuiltPacksDownloadOverHttpAsTheirIndexSays) {
  test::Harness h({.bare = true});
  auto* probe = h.world().create<obj_pack_listener>(0, 0, 0);
  const std::string packs = std::string(PC_SOURCE_DIR) + "/packs";
  ASSERT_TRUE(fs::exists(packs + "/fr/pack.json")) << "tools/build_assets.sh writes the pack indexes";
  auto index = nlohmann::json::parse(read(packs + "/fr/pack.json"));
  long total = 0;
  for (const auto& f : index["files"]) total += f["size"].get<long>();
  ASSERT_GT(index["files"].size(), 10u);

  test::HttpServer server(packs);
  rt::setting_set("asset_packs", server.address());
  rt::DeskAssetPacks service;
  EXPECT_EQ(service.check("fr"), rt::pack_not_ready);
  EXPECT_EQ(service.download("fr"), R"({"r":"start","size":)" + std::to_string(total) + "}");
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((probe->replies.empty() || probe->replies.back().status == "download") &&
         std::chrono::steady_clock::now() < until)
    h.step();
  ASSERT_FALSE(probe->replies.empty());
  EXPECT_EQ(probe->replies.back().status, "complete");
  ASSERT_GE(probe->replies.size(), 2u);
  long seen = 0;
  for (size_t i = 0; i + 1 < probe->replies.size(); ++i) {
    const PackReply& r = probe->replies[i];
    EXPECT_EQ(r.status, "download");
    EXPECT_EQ(r.total, std::to_string(total));
    EXPECT_GT(std::stol(r.downloaded), seen);
    seen = std::stol(r.downloaded);
  }
  EXPECT_EQ(seen, total);
  for (const auto& f : index["files"]) {
    std::string rel = f["path"];
    EXPECT_EQ(read(h.path("fr/" + rel)), read(packs + "/fr/" + rel)) << rel;
  }
  EXPECT_EQ(read(h.path("fr/pack.json")), read(packs + "/fr/pack.json"));
  EXPECT_FALSE(fs::exists(h.path("fr.part")));
  EXPECT_EQ(service.check("fr"), rt::pack_ready);
  EXPECT_EQ(service.download("fr"), rt::pack_ready);
  rt::setting_set("asset_packs", "");
}

TEST_F(HttpPacks, ADownloadFetchesEveryFileWithProgressThenCompletes) {
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.download("fr"), start_fr());
  ASSERT_EQ(step_until_end(), "complete");
  EXPECT_EQ(read(h.path("fr/a.ogg")), a);
  EXPECT_EQ(read(h.path("fr/sub/b.ogg")), b);
  EXPECT_FALSE(fs::exists(h.path("fr.part")));
  int progress = 0;
  for (const auto& r : probe->replies)
    if (r.status == "download") ++progress;
  EXPECT_GE(progress, 3);  // within the big file too
  EXPECT_EQ(probe->replies[probe->replies.size() - 2].downloaded, std::to_string(a.size() + b.size()));
  auto asked = server->requests();
  EXPECT_EQ(asked, (std::vector<std::string>{"/fr/pack.json", "/fr/a.ogg", "/fr/sub/b.ogg"}));

  probe->replies.clear();
  EXPECT_EQ(packs.download("de"), R"({"r":"start","size":5000})");
  ASSERT_EQ(step_until_end(), "complete");
  EXPECT_EQ(read(h.path("de/d.ogg")), d);
}

// Each fault of the server: the answer at once, then the end reply ("" for none).
TEST_F(HttpPacks, EveryFaultOfTheServerIsAnErrorAndInstallsNothing) {
  struct Case {
    const char* what;
    std::function<void(test::HttpServer&)> fault;
    std::string pack;
    std::string answer;  // "start" for the start answer of fr
    std::string end;
  };
  const std::vector<Case> cases = {
      {"no such pack", [](test::HttpServer&) {}, "es", rt::pack_not_found, ""},
      {"cut off in a file", [](test::HttpServer& s) { s.cut("/fr/sub/b.ogg", 70000); }, "fr", "start", "error"},
      {"wrong bytes", [&](test::HttpServer& s) { s.body("/fr/a.ogg", bytes(1000, 'x')); }, "fr", "start", "error"},
      {"more bytes", [&](test::HttpServer& s) { s.body("/fr/a.ogg", a + "x"); }, "fr", "start", "error"},
      {"fewer bytes", [&](test::HttpServer& s) { s.body("/fr/a.ogg", a.substr(1)); }, "fr", "start", "error"},
      {"a file missing",
       [&](test::HttpServer& s) { s.body("/fr/pack.json", index_of({{"a.ogg", a}, {"sub/b.ogg", b}, {"c.ogg", "c"}})); },
       "fr", R"({"r":"start","size":)" + std::to_string(a.size() + b.size() + 1) + "}", "error"},
      {"index not JSON", [](test::HttpServer& s) { s.body("/fr/pack.json", "<html>"); }, "fr", rt::pack_error, ""},
      {"index of the wrong shape", [](test::HttpServer& s) { s.body("/fr/pack.json", R"({"files":{"a":1}})"); }, "fr",
       rt::pack_error, ""},
      {"index with no files", [](test::HttpServer& s) { s.body("/fr/pack.json", R"({"files":[]})"); }, "fr",
       rt::pack_error, ""},
      {"redirect off http", [](test::HttpServer& s) { s.redirect("/fr/pack.json", "file:///etc/hostname"); }, "fr",
       rt::pack_error, ""},
      {"redirect off http for a file", [](test::HttpServer& s) { s.redirect("/fr/a.ogg", "file:///etc/hostname"); },
       "fr", "start", "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server = std::make_unique<test::HttpServer>(src);
    rt::setting_set("asset_packs", server->address());
    c.fault(*server);
    probe->replies.clear();
    rt::DeskAssetPacks packs;
    EXPECT_EQ(packs.download(c.pack), c.answer == "start" ? start_fr() : c.answer);
    if (c.end.empty()) {
      h.step(3);
      EXPECT_TRUE(probe->replies.empty());
    } else {
      EXPECT_EQ(step_until_end(), c.end);
      EXPECT_EQ(probe->replies.back().status, c.end);
    }
    expect_nothing_installed();
    EXPECT_EQ(packs.check(c.pack), rt::pack_not_ready);
  }
}

TEST_F(HttpPacks, ARedirectWithinHttpIsFollowed) {
  server->redirect("/fr/pack.json", server->address() + "/mirror/pack.json");
  server->redirect("/fr/a.ogg", "/mirror/a.ogg");
  write("mirror/pack.json", read(src + "/fr/pack.json"));
  write("mirror/a.ogg", a);
  rt::DeskAssetPacks packs;
  ASSERT_EQ(packs.download("fr"), start_fr());
  ASSERT_EQ(step_until_end(), "complete");
  EXPECT_EQ(read(h.path("fr/a.ogg")), a);
}

TEST_F(HttpPacks, AServerThatCannotBeReachedIsAnError) {
  rt::setting_set("asset_packs", "http://127.0.0.1:" + std::to_string(test::closed_port()));
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.check("fr"), rt::pack_not_ready);  // the server is not asked
  EXPECT_EQ(packs.download("fr"), rt::pack_error);
  h.step(3);
  EXPECT_TRUE(probe->replies.empty());
  expect_nothing_installed();
}

TEST_F(HttpPacks, AServerThatFallsSilentEndsInAnErrorNotAHang) {
  rt::DeskAssetPacks packs;
  packs.set_http_limits({.connect_seconds = 2, .stall_seconds = 1, .text_seconds = 3});
  server->stall("/fr/sub/b.ogg", 0);  // the headers, then nothing
  EXPECT_EQ(packs.download("fr"), start_fr());
  EXPECT_EQ(step_until_end(), "error");
  expect_nothing_installed();

  server->stall("/de/pack.json", 0);  // silent before the index
  EXPECT_EQ(packs.download("de"), rt::pack_error);
}

// The game waits for a download's answer while the index comes: a server slower
// than that wait (3 seconds) makes the answer an error; one a little slow still
// gives the start.
TEST_F(HttpPacks, AnIndexSlowerThanTheGameWaitsForIsAnError) {
  rt::DeskAssetPacks packs;  // the limits a player has
  server->delay("/fr/pack.json", 4500);
  EXPECT_EQ(packs.download("fr"), rt::pack_error);
  h.step(3);
  EXPECT_TRUE(probe->replies.empty());
  expect_nothing_installed();

  server->delay("/de/pack.json", 1000);
  EXPECT_EQ(packs.download("de"), R"({"r":"start","size":5000})");
  EXPECT_EQ(step_until_end(), "complete");
}

TEST_F(HttpPacks, CancelEndsTheDownloadWithCancelAndInstallsNothing) {
  server->stall("/fr/sub/b.ogg", 100000);
  rt::DeskAssetPacks packs;
  EXPECT_EQ(packs.download("fr"), start_fr());
  ASSERT_TRUE(wait_for_request("/fr/sub/b.ogg"));
  EXPECT_EQ(packs.download("de"), rt::pack_error);  // one download at a time
  packs.cancel();
  packs.cancel();  // a second cancel changes nothing
  EXPECT_EQ(step_until_end(), "cancel");
  h.step(3);
  int cancels = 0;
  for (const auto& r : probe->replies) {
    EXPECT_TRUE(r.status == "download" || r.status == "cancel") << r.status;
    cancels += r.status == "cancel";
  }
  EXPECT_EQ(cancels, 1);
  expect_nothing_installed();
  packs.cancel();  // nothing runs: no reply
  h.step(3);
  EXPECT_EQ(probe->replies.back().status, "cancel");
  EXPECT_EQ(cancels, 1);
}

// The "cancel" of a download that a new one has replaced reaches nobody: not while
// the old worker is still stopping, and not when it was already on its way to the
// handlers in the frame in which the new download starts.
TEST_F(HttpPacks, TheCancelOfASupersededDownloadNeverReachesTheNextOne) {
  server->stall("/fr/sub/b.ogg", 100000);
  rt::DeskAssetPacks packs;

  // Cancel, and at once the next download, before the old worker has answered.
  ASSERT_EQ(packs.download("fr"), start_fr());
  ASSERT_TRUE(wait_for_request("/fr/sub/b.ogg"));
  packs.cancel();
  EXPECT_EQ(packs.download("de"), R"({"r":"start","size":5000})");
  EXPECT_EQ(step_until_end(), "complete");
  h.step(3);
  for (const auto& r : probe->replies) {
    EXPECT_NE(r.status, "cancel");
    if (r.status == "download") {
      EXPECT_EQ(r.total, "5000");
    }
  }
  EXPECT_FALSE(fs::exists(h.path("fr.part")));
  EXPECT_FALSE(fs::exists(h.path("fr")));

  // The old worker's "cancel" is queued; the frame hands it to the world, and in
  // that frame's step a new download starts.
  fs::remove_all(h.path("de"));
  probe->replies.clear();
  ASSERT_EQ(packs.download("fr"), start_fr());
  ASSERT_TRUE(wait_for_request("/fr/sub/b.ogg", 2));
  h.step(2);  // the progress so far is delivered
  probe->replies.clear();
  packs.cancel();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (rt::replies_pending() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(rt::replies_pending(), 1);  // the old worker's "cancel", not yet handed over
  EXPECT_FALSE(fs::exists(h.path("fr.part")));
  auto* starter = h.world().create<obj_starter>(0, 0, 0);
  starter->packs = &packs;
  h.step();
  EXPECT_EQ(starter->answer, R"({"r":"start","size":5000})");
  EXPECT_EQ(step_until_end(), "complete");
  for (const auto& r : probe->replies) EXPECT_NE(r.status, "cancel");
}

// A name, or a path in the index, that could leave the pack's folder makes the
// whole download an error before any file is fetched.
TEST_F(HttpPacks, PathsThatLeaveThePackAreRefused) {
  rt::DeskAssetPacks packs;
  for (const char* name : {"../fr", "/fr", "fr/..", "a\\b", "fr//x", "fr.part", "fr.part/x"})
    EXPECT_EQ(packs.download(name), rt::pack_not_found) << name;
  EXPECT_TRUE(server->requests().empty());

  for (const char* bad : {"../evil.ogg", "/tmp/evil.ogg", "sub/../../evil.ogg", "..\\evil.ogg", "sub\\evil.ogg",
                          "a//b.ogg", "", ".", "sub/", "./a.ogg", "pack.json"}) {
    SCOPED_TRACE(bad);
    std::string index = index_of({{"a.ogg", a}, {bad, "evil"}});
    for (bool http : {true, false}) {
      server = std::make_unique<test::HttpServer>(src);
      server->body("/fr/pack.json", index);
      write("fr/pack.json", index);
      rt::setting_set("asset_packs", http ? server->address() : src);
      probe->replies.clear();
      EXPECT_EQ(packs.download("fr"), rt::pack_error);
      h.step(2);
      EXPECT_TRUE(probe->replies.empty());
      if (http) {
        EXPECT_EQ(server->requests(), std::vector<std::string>{"/fr/pack.json"});
      }
      expect_nothing_installed();
      EXPECT_FALSE(fs::exists(h.file_area() + "/../evil.ogg"));
      EXPECT_FALSE(fs::exists("/tmp/evil.ogg"));
    }
  }
}

TEST_F(HttpPacks, AFolderPackWithAnIndexIsCheckedByIt) {
  rt::setting_set("asset_packs", src);
  rt::DeskAssetPacks packs;
  write("fr/extra.txt", "not in the index");
  EXPECT_EQ(packs.download("fr"), start_fr());
  ASSERT_EQ(step_until_end(), "complete");
  EXPECT_EQ(read(h.path("fr/sub/b.ogg")), b);
  EXPECT_FALSE(fs::exists(h.path("fr/extra.txt")));  // the index says what the pack is
  EXPECT_TRUE(fs::exists(h.path("fr/pack.json")));

  probe->replies.clear();
  write("de/d.ogg", bytes(5000, 'z'));  // changed after its index was made
  EXPECT_EQ(packs.download("de"), R"({"r":"start","size":5000})");
  EXPECT_EQ(step_until_end(), "error");
  EXPECT_FALSE(fs::exists(h.path("de")));
  EXPECT_FALSE(fs::exists(h.path("de.part")));
}

}  // namespace
