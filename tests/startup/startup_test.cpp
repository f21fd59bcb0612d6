// The start-up sequence on each system, its timings in frames, the first room and
// where a taken language leads.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/io/file_area.h"

#include "platform/skeleton/skeleton.h"
#include "services/ads_globals.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "shell/obj_start.h"
#include "startup_fixture.h"
#include "text/lang_state.h"

namespace {

// Stored settings for the tests that should get past the language choice: with lang=en the first
// room is the menu, not the language room. The map is const, so tests that need further files add
// them to a copy.
const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

TEST(StartUp, TheDeskEntersItsFirstRoomOneFrameAfterStartWithoutLogo) {
  test::Harness h({.files = english});
  ASSERT_NE(h.first<pc::obj_start>(), nullptr);
  EXPECT_EQ(h.first<pc::obj_start>()->sprite_index, rt::noone);  // no logo on the desk
  EXPECT_NE(h.first<pc::obj_persistent_controller>(), nullptr);   // made at once
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_menu);
  // line_index gives the first position of an exact line or -1, so >= 0 means logged at least once
  // and -1 means not logged so far.
  EXPECT_GE(test::line_index(h, "start: create objects"), 0);
  EXPECT_GE(test::line_index(h, "start: goto next finall"), 0);
  EXPECT_EQ(test::line_index(h, "start: create objects end"), -1);  // timer 1 never fired
  EXPECT_EQ(h.count<pc::obj_start>(), 0);
  EXPECT_EQ(h.calls().count("FireBase_AnalyticsEvent"), 0);
}

TEST(StartUp, WithoutAStoredLanguageTheLanguageRoomComesFirst) {
  // A device language the room cannot settle by itself keeps the room open.
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) { d.device->language = "ja"; }});
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_langSel);
  EXPECT_EQ(pc::first_session, 1);
  EXPECT_EQ(pc::chose_lang, 1);
  EXPECT_EQ(pc::after_update, 1);
}

// A stored language alone is not enough: its pack must also report ready. A not-ready pack sets
// auto_download to 1 when online and to 0 when offline; an answer that is not JSON leaves it at 0
// even online.
TEST(StartUp, AStoredLanguageWithoutItsPackSendsToTheLanguageRoom) {
  struct Case {
    const char* check;
    bool online;
    int auto_download;
  } cases[] = {{R"({"r":"not_ready"})", true, 1}, {R"({"r":"not_ready"})", false, 0}, {"junk", true, 0}};
  for (const Case& c : cases) {
    test::Harness h({.before_start =
                         [&](rt::ServiceDoubles& d) {
                           // The doubles are set up in before_start because the start object
                           // already exists when the Harness constructor returns.
                           d.asset_packs->check_answers["ru"] = c.check;
                           d.device->online = c.online;
                           d.device->language = "ja";
                         },
                     .files = {{"settings.ini", "[main]\nlang=ru\n"}}});
    h.step();
    EXPECT_EQ(h.world().room(), pc::rm_langSel) << c.check;
    EXPECT_EQ(pc::auto_download, c.auto_download) << c.check << c.online;
    EXPECT_EQ(pc::first_session, 0);
    EXPECT_GE(test::line_index(h, std::string("use_rasc rs = ") + c.check), 0);
  }
  // The counterpart: the same stored language with a ready pack goes straight to the menu, so it
  // is the pack's answer that decides.
  test::Harness ready({.before_start = [](rt::ServiceDoubles& d) { d.asset_packs->check_answers["ru"] = rt::pack_ready; },
                       .files = {{"settings.ini", "[main]\nlang=ru\n"}}});
  ready.step();
  EXPECT_EQ(ready.world().room(), pc::rm_menu);
}

// Android and iOS: the logo plays "go"; the long-lived objects come when both the
// logo has ended and the built-in files are in place.
struct PhoneRun {
  long objects_at = -1;  // frame of "start: create objects"
  long room_at = -1;     // frame the first room was entered
};

// Steps until the room is no longer rm_init or limit frames have passed. Both results are frame
// numbers, not durations, and stay -1 for what was not seen. If the objects line was logged before
// the call, objects_at is merely the first frame stepped here, so such a caller must note that
// frame itself.
PhoneRun run_phone(test::Harness& h, long limit = 1200) {
  PhoneRun r;
  long start = h.frame();
  while (h.frame() - start < limit && r.room_at < 0) {
    h.step();
    // The search covers the whole log and succeeds on each later frame too; the < 0 test keeps the
    // first sighting.
    if (r.objects_at < 0 && test::line_index(h, "start: create objects") >= 0) r.objects_at = h.frame();
    if (h.world().room() != pc::rm_init) r.room_at = h.frame();
  }
  return r;
}

TEST(StartUp, AndroidFirstLaunchWaitsThreeAndThreeSecondsWithoutRemoteConfig) {
  test::Harness h({.os = rt::Os::android, .files = english});
  auto* s = h.first<pc::obj_start>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(rt::skeleton_animation_get(*s), "go");
  EXPECT_EQ(pc::sound, 1);
  long logo = rt::skeleton_animation_get_frames(*s, "go");
  // The files' notice comes at frame 2, so the logo must run longer for the order checked below to
  // hold.
  ASSERT_GT(logo, 2);
  PhoneRun r = run_phone(h);
  EXPECT_TRUE(h.file_exists("first_start.txt"));
  EXPECT_EQ(h.read_file("first_start.txt"), "kek");
  // "assets_copy" came first (frame 2), so the objects wait for the logo's end.
  EXPECT_LT(test::line_index(h, "start: check_copy finall"), test::line_index(h, "start: anim final"));
  EXPECT_NEAR(r.objects_at, logo, 2);
  EXPECT_GE(test::line_index(h, "start: goto next time out = 180"), 0);
  // Two waits of 180 frames each, three seconds apiece at 60 frames a second.
  EXPECT_NEAR(r.room_at - r.objects_at, 360, 1);
  EXPECT_EQ(h.world().room(), pc::rm_menu);
}

TEST(StartUp, AndroidFirstLaunchGoesOnOneFrameAfterRemoteConfigArrives) {
  struct Case {
    int reply_after_objects;  // frames
    long expect_room_after;   // frames from the objects to the room
  } cases[] = {{60, 180 + 1}, {240, 241}};
  for (const Case& c : cases) {
    test::Harness h({.os = rt::Os::android, .files = english});
    long logo = rt::skeleton_animation_get_frames(*h.first<pc::obj_start>(), "go");
    h.step(static_cast<int>(logo + 1));
    long objects_at = h.frame();
    ASSERT_GE(test::line_index(h, "start: create objects"), 0);
    // One frame short of the target, since the reply is due one frame later: for 60, 59 steps here
    // and the reply on the 60th.
    h.step(c.reply_after_objects - 1);
    h.reply_in(1, R"({"id":"remote_config","fetch":1})");
    PhoneRun r = run_phone(h);
    EXPECT_NEAR(r.room_at - objects_at, c.expect_room_after, 2) << c.reply_after_objects;
  }
}

TEST(StartUp, LaterLaunchesAndIosWaitTenFramesTwice) {
  for (rt::Os os : {rt::Os::android, rt::Os::ios}) {
    auto files = english;
    // This file marks a later launch; the first-launch test sees it being written with the same
    // text.
    files["first_start.txt"] = "kek";
    test::Harness h({.os = os, .files = files});
    // The handle is kept by value because the start object is gone by the time the sprite is
    // checked for release.
    const int logo = h.first<pc::obj_start>()->sprite_index;
    ASSERT_TRUE(rt::skeleton_is_sprite(logo));
    PhoneRun r = run_phone(h);
    EXPECT_NEAR(r.room_at - r.objects_at, 20, 1) << rt::os_name(os);
    EXPECT_FALSE(rt::skeleton_is_sprite(logo)) << "the logo goes with the start room";
    EXPECT_GE(test::line_index(h, "start: goto next time out = 10"), 0);
    if (os == rt::Os::ios) {
      EXPECT_EQ(h.calls().count("ios_start_call"), 1);
    }
  }
}

TEST(StartUp, AssetsNoticeAfterTheLogoCreatesTheObjectsOnItsArrivalOnce) {
  test::Harness h({.os = rt::Os::android,
                   .before_start = [](rt::ServiceDoubles& d) { d.device->auto_assets_copy = false; },
                   .files = english});
  long logo = rt::skeleton_animation_get_frames(*h.first<pc::obj_start>(), "go");
  // Thirty frames past the logo's end, so the missing files are all that holds the objects back.
  h.step(static_cast<int>(logo + 30));
  EXPECT_EQ(test::line_index(h, "start: create objects"), -1);  // still waiting for the files
  h.reply_in(1, R"({"id":"assets_copy"})");
  h.reply_in(2, R"({"id":"assets_copy"})");  // a second notice changes nothing
  h.step(3);
  EXPECT_GE(test::line_index(h, "start: create objects"), 0);
  EXPECT_EQ(h.count<pc::obj_persistent_controller>(), 1);
  int n = 0;
  // line_index would find just the first match, so every equal line is counted to show that the
  // second notice logged nothing more.
  for (const auto& l : h.debug_lines()) n += l == "start: create objects";
  EXPECT_EQ(n, 1);
}

// The built-in data folder without the logo's files, for as long as it lives.
class DataWithoutLogo {
 public:
  // Builds a temporary folder of links to the real data. Only builtin is a real directory, so that
  // its entries can be linked one by one and the logo's skipped. The real path is read before
  // data_dir_set redirects it.
  DataWithoutLogo() {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pc-nologo-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
    dir_ = tmpl;
    const fs::path real = rt::data_dir();
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "builtin") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
    fs::create_directory(dir_ / "builtin");
    // stem() drops the last extension, so spr_logo.json and any other spr_logo file with a single
    // extension are left out.
    for (const auto& e : fs::directory_iterator(real / "builtin"))
      if (e.path().stem() != "spr_logo") fs::create_symlink(e.path(), dir_ / "builtin" / e.path().filename());
    rt::data_dir_set(dir_.string());
  }
  ~DataWithoutLogo() {
    rt::data_dir_set("");
    std::error_code ec;
    // remove_all deletes the links without following them, so the real data stays. Taking ec keeps
    // file system errors from being thrown out of a destructor.
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

TEST(StartUp, AMissingLogoLeavesItOutOnEverySystem) {
  // Declared before the loop so that the folder outlives each harness that reads from it.
  DataWithoutLogo data;
  for (rt::Os os : {rt::Os::android, rt::Os::ios, rt::Os::desk}) {
    SCOPED_TRACE(rt::os_name(os));
    auto files = english;
    files["first_start.txt"] = "kek";
    test::Harness h({.os = os, .files = files});
    ASSERT_NE(h.first<pc::obj_start>(), nullptr);
    EXPECT_EQ(h.first<pc::obj_start>()->sprite_index, rt::noone);
    if (os != rt::Os::desk) {
      EXPECT_TRUE(h.logged("Sprite not loaded! Path: builtin/spr_logo.json"));
    }
    PhoneRun r = run_phone(h, 120);
    // This also gives the bound below its meaning: a run that hits the limit leaves room_at at -1,
    // which is under 24 as well.
    EXPECT_EQ(h.world().room(), pc::rm_menu);
    // No logo to wait for: ten frames to the ad manager and ten to the first room,
    // counted from the start (iOS) or the files' notice (Android, frame 2).
    if (os != rt::Os::desk) {
      // Android needs 2 + 10 + 10 = 22 frames and iOS 20, so 24 leaves a little slack.
      EXPECT_LE(r.room_at, 24);
    }
    EXPECT_EQ(h.count<pc::obj_persistent_controller>(), 1);
  }
}

TEST(StartUp, TheJinglePlaysEvenWithSoundSwitchedOff) {
  auto files = english;
  files["settings.ini"] = "[main]\nlang=en\nsound=0\n";
  test::Harness h({.os = rt::Os::ios, .files = files});
  EXPECT_EQ(pc::sound, 1);
  PhoneRun r = run_phone(h);
  // Shows that the objects were created during the run, so the next check looks at the value after
  // the controller exists.
  EXPECT_GT(r.objects_at, 0);
  EXPECT_EQ(pc::sound, 0);  // the controller has read the setting
}

// The rows fix the order of the rules: the age window at 1 wins over everything and moves to 2,
// then a first session leads to the race, then the news room, then the menu. In {2, 1, 1} the age
// window is already done, so the race wins over the news.
TEST(StartUp, AfterLangGotoTakesTheFirstRuleThatHolds) {
  struct Case {
    int show_age_window, first_session, show_whats_new;
    int room, age_after;
  } cases[] = {
      {1, 1, 1, pc::rm_age_input, 2}, {2, 1, 1, pc::rm_race, 2}, {0, 0, 1, pc::rm_whats_new, 0},
      {0, 0, 0, pc::rm_menu, 0},      {2, 0, 0, pc::rm_menu, 2},
  };
  for (const Case& c : cases) {
    test::Harness h({.files = english});
    // Lets start-up make its own room choice first, so that the globals set next serve only the
    // direct call.
    h.step();
    pc::show_age_window = c.show_age_window;
    pc::first_session = c.first_session;
    pc::show_whats_new = c.show_whats_new;
    pc::after_lang_goto();
    EXPECT_EQ(h.world().room(), c.room);
    EXPECT_EQ(pc::show_age_window, c.age_after);
  }
}

}  // namespace

#include "shell/obj_sound.h"

namespace {

// Counts the greeting voices that exist in the world now, not those ever played, so a sound
// removed with its room no longer counts.
int greetings(test::Harness& h) {
  int n = 0;
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>())
    n += s->is_voice == 1 && s->name.find("race_game_enter") != std::string::npos;
  return n;
}

TEST(LanguageObject, TheFirstMenuEntryGreetsInTheStoredLanguageOnce) {
  test::Harness h({.files = english});
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  EXPECT_EQ(greetings(h), 1);
  EXPECT_EQ(pc::play_hello, 0);
  h.world().room_goto(pc::rm_whats_new);
  h.world().room_goto(pc::rm_menu);
  EXPECT_EQ(greetings(h), 0);  // the first one was stopped with its room, and no new one
}

TEST(LanguageObject, AReadyPackGreetsFromThePack) {
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) { d.asset_packs->check_answers["ru"] = rt::pack_ready; },
                   .files = {{"settings.ini", "[main]\nlang=ru\n"}}});
  // The pack's file must be in place before the first step, which enters the menu and starts the
  // greeting; h.path needs the harness, so it cannot be done earlier.
  std::filesystem::create_directories(h.path("ru"));
  std::filesystem::copy_file(std::string(PC_SOURCE_DIR) + "/packs/ru/race_game_enter.ogg", h.path("ru/race_game_enter.ogg"));
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  EXPECT_EQ(pc::current_mod, "ru");
  ASSERT_EQ(greetings(h), 1);
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>())
    if (s->is_voice == 1) {
      // The language folder in the path tells the pack's recording from one stored elsewhere under
      // the same file name.
      EXPECT_NE(s->name.find("/ru/race_game_enter.ogg"), std::string::npos) << s->name;
    }
}

}  // namespace
