// A running voice-pack download: its replies, malformed ones, the progress shown,
// the loss of the network, cancel, and where a finished or failed one leads.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "langroom_fixture.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "shell/obj_btnHome.h"
#include "text/lang_download.h"

namespace langroom {
namespace {

// The start flow with "fr" downloading (a first launch on a French device).
struct Downloading {
  explicit Downloading(long size = 1000)
      : h(options({.device = "fr", .downloads = {{"fr", started(size)}}})) {
    h.step();
    l = loader(h);
  }
  void reply(const std::optional<std::string>& json) {
    h.reply_in(1, json);
    h.step();
  }
  test::Harness h;
  pc::obj_loader* l = nullptr;
};

TEST(Download, AnErrorReplyWhileChoosingOpensTheSelectorWithANotice) {
  Downloading d;
  ASSERT_EQ(d.l->loading, 1);
  EXPECT_TRUE(pc::language_download_running());
  d.reply(progress("1000", "500"));
  d.reply(status("error"));
  EXPECT_TRUE(d.h.logged("async error"));
  EXPECT_EQ(d.l->loading, 0);
  EXPECT_FALSE(pc::language_download_running());
  EXPECT_EQ(d.l->pr_cur, 0);
  EXPECT_EQ(d.h.count<pc::obj_lang_selector>(), 1);
  EXPECT_EQ(d.h.count<pc::obj_nointernet>(), 1);
  EXPECT_EQ(pc::current_mod, "fr");
  EXPECT_EQ(stored_lang(), "");

  // Late replies find no download and change nothing.
  d.reply(status("complete"));
  d.reply(progress("1000", "900"));
  EXPECT_EQ(d.h.world().room(), pc::rm_langSel);
  EXPECT_EQ(stored_lang(), "");
  EXPECT_EQ(d.l->pr_cur, 0);
  EXPECT_EQ(d.h.count<pc::obj_lang_selector>(), 1);
}

TEST(Download, ACancelWhileChoosingLeavesTheSelectorNotAnEmptyRoom) {
  Downloading d;
  d.reply(status("cancel"));
  EXPECT_EQ(d.l->loading, 0);
  EXPECT_EQ(pc::current_mod, "fr");
  EXPECT_EQ(d.h.count<pc::obj_lang_selector>(), 1);
  EXPECT_EQ(d.h.count<pc::obj_selector_btn>(), 3);
  EXPECT_EQ(d.h.count<pc::obj_nointernet>(), 0);  // a cancel is no failure
  EXPECT_EQ(stored_lang(), "");
}

// Replies that cannot be read are reported and leave the download as it was; a
// good reply afterwards still counts.
TEST(Download, MalformedRepliesAreReportedOrIgnoredNeverActedOn) {
  struct Case {
    std::optional<std::string> json;
    bool reported;
  } cases[] = {
      {std::nullopt, false},                                                   // no map at all
      {"not json", false},                                                     // arrives without a map
      {R"({"status":"complete"})", false},                                     // no id
      {R"({"id":7,"status":"complete"})", false},                              // an id of the wrong kind
      {R"({"id":"remote_assets","status":"paused"})", false},                  // an unknown status
      {R"({"id":"remote_assets"})", true},                                     // no status
      {R"({"id":"remote_assets","status":3})", true},                          // a status of the wrong kind
      {R"({"id":"remote_assets","status":{"s":"complete"}})", true},
      {R"({"id":"remote_assets","status":"download"})", true},                 // no sizes
      {R"({"id":"remote_assets","status":"download","total_size":"1000"})", true},
      {R"({"id":"remote_assets","status":"download","total_size":{"n":1},"downloaded_size":"5"})", true},
      {R"({"id":"remote_assets","status":"download","total_size":"1000","downloaded_size":[500]})", true},
      {R"({"id":"remote_assets","status":"download","total_size":null,"downloaded_size":"5"})", true},
  };
  for (const Case& c : cases) {
    const std::string what = c.json.value_or("(none)");
    Downloading d;
    d.reply(progress("1000", "250"));
    d.reply(c.json);
    EXPECT_EQ(caught_errors(d.h).size(), c.reported ? 1u : 0u) << what;
    EXPECT_EQ(d.l->loading, 1) << what;
    EXPECT_EQ(d.l->pr_max, 1000) << what;
    EXPECT_EQ(d.l->pr_cur, 250) << what;
    EXPECT_EQ(d.h.world().room(), pc::rm_langSel) << what;
    d.reply(status("complete"));
    EXPECT_EQ(stored_lang(), "fr") << what;
  }
}

TEST(Download, TheReportCarriesTheErrorsMessage) {
  Downloading d;
  d.reply(R"({"id":"remote_assets","status":"download","total_size":"10"})");
  ASSERT_EQ(caught_errors(d.h).size(), 1u);
  EXPECT_EQ(caught_errors(d.h)[0], R"({"Catched_errors":"remote_assets download: no downloaded_size"})");
}

TEST(Download, SizesAreReadFromTextsAndATextWithoutANumberIsNoProgress) {
  struct Case {
    std::string total, done;
    double pr_max, pr_cur, dl_prog;
  } cases[] = {
      {"2 000", "500", 2000, 500, 0.25}, {"1000", "1500", 1000, 1500, 1}, {"n/a", "", 0, 0, 0},
      {"0", "10", 0, 10, 0},             {"-100", "-50", -100, -50, 0},   {"1000", "-5", 1000, -5, 0},
  };
  for (const Case& c : cases) {
    Downloading d;
    d.reply(progress(c.total, c.done));
    d.h.step();
    EXPECT_EQ(d.l->pr_max, c.pr_max) << c.total << "/" << c.done;
    EXPECT_EQ(d.l->pr_cur, c.pr_cur) << c.total << "/" << c.done;
    EXPECT_DOUBLE_EQ(d.l->dl_prog, c.dl_prog) << c.total << "/" << c.done;
    EXPECT_TRUE(caught_errors(d.h).empty());
  }
}

TEST(Download, TheBarCreepsToNinetyPercentFollowsRealProgressAndShowsEmptyAtTheEnd) {
  Downloading d;
  double last = 0, highest = 0;
  bool rose_each_second = true;
  for (int s = 0; s < 20; ++s) {
    const double before = d.l->fake_prog;
    d.h.step(60);
    if (before < 0.9 && !(d.l->fake_prog > before)) rose_each_second = false;
    highest = std::max(highest, d.l->fake_prog);
    EXPECT_GE(d.l->fake_prog, last);
    last = d.l->fake_prog;
  }
  EXPECT_TRUE(rose_each_second);
  EXPECT_DOUBLE_EQ(d.l->fake_prog, 0.9);  // 20 seconds at 0.05 to 0.1 a second from 0.1
  EXPECT_LE(highest, 0.9);

  // Real progress below 90 % moves the bar only by its hundredth.
  d.reply(progress("1000", "800"));
  d.h.step();
  EXPECT_DOUBLE_EQ(d.l->fake_prog, 0.908);
  EXPECT_LE(d.l->fake_prog, 0.91);
  // Real progress beyond it is shown as it is.
  d.reply(progress("1000", "950"));
  d.h.step();
  EXPECT_DOUBLE_EQ(d.l->fake_prog, 0.95);
  // All bytes in, no "complete" yet: the bar shows empty and stays so.
  d.reply(progress("1000", "1000"));
  for (int i = 0; i < 120; ++i) {
    d.h.step();
    ASSERT_EQ(d.l->fake_prog, 0) << i;
  }
  d.reply(status("complete"));
  EXPECT_EQ(stored_lang(), "fr");
}

TEST(Download, TheShownProgressIsNeverBelowTheReal) {
  Downloading d;
  d.h.step(30);  // still creeping
  d.reply(progress("1000", "600"));
  d.h.step();
  EXPECT_GE(d.l->fake_prog, 0.6);
  EXPECT_LT(d.l->fake_prog, 1);
}

TEST(Download, OfflineDuringADownloadTheNoticesRepeatAndTheDownloadGoesOn) {
  Downloading d;
  d.h.doubles().device->online = false;
  pc::internet_state = 0;
  std::vector<int> notices;
  for (int i = 0; i < 300; ++i) {
    d.h.step();
    ASSERT_LE(d.h.count<pc::obj_nointernet>(), 1) << i;
    if (pc::obj_nointernet* n = d.h.first<pc::obj_nointernet>())
      if (std::find(notices.begin(), notices.end(), n->id) == notices.end()) notices.push_back(n->id);
  }
  EXPECT_GE(notices.size(), 3u);  // 2 seconds each, a new one as soon as the last has gone
  EXPECT_EQ(d.l->loading, 1);
  d.h.doubles().device->online = true;
  pc::internet_state = 1;
  d.reply(status("complete"));
  EXPECT_EQ(stored_lang(), "fr");
}

TEST(Download, ADownloadFinishedOutsideTheStartFlowLeadsToTheParentalRoom) {
  FromParental p;
  p.tap_tile("fr");
  ASSERT_EQ(loader(p.h)->loading, 1);
  p.h.reply_in(1, status("complete"));
  p.h.step();
  EXPECT_EQ(p.h.world().room(), pc::rm_pc_new);
  EXPECT_EQ(stored_lang(), "fr");
  EXPECT_EQ(pc::play_hello, 1);
}

TEST(Download, TheNoticeDuringADownloadSpeaksTheLanguageBeingFetched) {
  FromParental p;
  p.tap_tile("fr");
  p.h.doubles().device->online = false;
  pc::internet_state = 0;
  p.h.step();
  pc::obj_nointernet* n = p.h.first<pc::obj_nointernet>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->swch, "fr");  // not the current "de"
}

TEST(Download, TheBackButtonCancelsARunningDownloadAndTheGridComesBack) {
  FromParental p;
  p.tap_tile("fr");
  pc::obj_btnHome* home = p.h.first<pc::obj_btnHome>();
  ASSERT_NE(home, nullptr);
  p.h.tap(0, home->x, home->y);
  EXPECT_EQ(p.h.calls().count("remote_assets_cancel"), 1);
  EXPECT_EQ(p.h.world().room(), pc::rm_langSel);
  EXPECT_EQ(p.h.count<pc::obj_english>(), 0);
  p.h.reply_in(1, status("cancel"));
  p.h.step();
  EXPECT_EQ(loader(p.h)->loading, 0);
  EXPECT_EQ(p.h.count<pc::obj_english>(), 17);
  EXPECT_EQ(p.h.count<pc::obj_nointernet>(), 0);
  EXPECT_EQ(p.h.count<pc::obj_lang_selector>(), 0);
  EXPECT_EQ(pc::current_mod, "de");
  // Now the button leads back.
  home = p.h.first<pc::obj_btnHome>();
  p.h.tap(0, home->x, home->y);
  EXPECT_EQ(p.h.world().room(), pc::rm_pc_new);
}

TEST(Download, FailuresOutsideTheStartFlowLayTheGridAgainWithANotice) {
  for (const char* answer : {rt::pack_not_found, rt::pack_error, "junk"}) {
    FromParental p;
    p.h.doubles().asset_packs->download_answers["fr"] = answer;
    p.tap_tile("fr");
    EXPECT_EQ(p.h.count<pc::obj_english>(), 17) << answer;
    EXPECT_EQ(p.h.count<pc::obj_nointernet>(), 1) << answer;
    EXPECT_EQ(p.h.count<pc::obj_lang_selector>(), 0) << answer;
    EXPECT_EQ(pc::current_mod, "de") << answer;
    EXPECT_EQ(stored_lang(), "de") << answer;
  }
  FromParental p;
  p.tap_tile("fr");
  p.h.reply_in(1, status("error"));
  p.h.step();
  EXPECT_EQ(p.h.count<pc::obj_english>(), 17);
  EXPECT_EQ(p.h.count<pc::obj_nointernet>(), 1);
  EXPECT_EQ(pc::current_mod, "de");
}

// The service is told which files make a voice pack complete: the game's voices.
TEST(Download, TheRoomRequiresEveryVoiceOfTheGameInThePack) {
  Downloading d;
  const std::vector<std::string>& asked = d.h.doubles().asset_packs->download_required["fr"];
  for (const char* voice : {"language_download.ogg", "race_enter.ogg", "good_bye_3.ogg", "gc_inspiration_10.ogg"})
    EXPECT_NE(std::find(asked.begin(), asked.end(), voice), asked.end()) << voice;
}

// The desk service behind the room, serving "fr" from a folder: the built pack is
// taken; one whose index lacks a voice of the game, or lists no file, fails as an
// error does and leaves nothing in the file area.
TEST(Download, ThroughTheDeskServiceOnlyAPackWithEveryVoiceIsTaken) {
  namespace fs = std::filesystem;
  const std::string built = std::string(PC_SOURCE_DIR) + "/packs/fr";
  auto without_race_enter = [](const std::string& dir) {
    fs::remove(dir + "/race_enter.ogg");
    std::ifstream in(dir + "/pack.json");
    nlohmann::json index = nlohmann::json::parse(in);
    auto& files = index["files"];
    files.erase(std::remove_if(files.begin(), files.end(), [](const auto& f) { return f["path"] == "race_enter.ogg"; }),
                files.end());
    std::ofstream(dir + "/pack.json") << index.dump();
  };
  auto no_files = [](const std::string& dir) { std::ofstream(dir + "/pack.json") << R"({"files": []})"; };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
    bool taken;
  };
  for (const Case& c : {Case{"the built pack", [](const std::string&) {}, true},
                        Case{"without one voice", without_race_enter, false},
                        Case{"an index with no files", no_files, false}}) {
    SCOPED_TRACE(c.what);
    test::HarnessOptions o = options({.device = "fr"});
    o.before_start = [](rt::ServiceDoubles& d) {
      d.device->language = "fr";
      rt::services().asset_packs = std::make_unique<rt::DeskAssetPacks>();
    };
    test::Harness h(o);
    const std::string src = h.file_area() + "-src";
    fs::create_directories(src);
    fs::copy(built, src + "/fr", fs::copy_options::recursive);
    c.spoil(src + "/fr");
    rt::setting_set("asset_packs", src);
    h.clear_debug();
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_langSel);
    // The worker copies on its own thread: bounded in wall time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (h.world().room() == pc::rm_langSel && loader(h) && loader(h)->loading == 1 &&
           std::chrono::steady_clock::now() < until) {
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (c.taken) {
      EXPECT_EQ(stored_lang(), "fr");
      EXPECT_TRUE(h.file_exists("fr/race_enter.ogg"));
    } else {
      EXPECT_TRUE(h.logged("not_found error"));
      EXPECT_EQ(h.world().room(), pc::rm_langSel);
      EXPECT_EQ(h.count<pc::obj_lang_selector>(), 1);
      EXPECT_EQ(h.count<pc::obj_nointernet>(), 1);
      EXPECT_EQ(stored_lang(), "");
      EXPECT_FALSE(fs::exists(h.path("fr")));
      EXPECT_FALSE(fs::exists(h.path("fr.part")));
    }
    fs::remove_all(src);
  }
}

}  // namespace
}  // namespace langroom
