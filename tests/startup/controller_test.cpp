// The app controller: the saved game, the settings, remote configuration, power
// saving and the desk keys.
#include <gtest/gtest.h>

#include <limits>

#include "platform/input/input.h"
#include "platform/io/map_store.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_menu_progress_star.h"
#include "shell/obj_persistent_controller.h"
#include "startup_fixture.h"

namespace {

// A stored language keeps a start from counting as a first session, which has none. Tests that
// need more files copy this map, as it is const.
const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

// Minutes of frames that need no pixels: drawn without GL work, on a small display.
test::HarnessOptions long_run() {
  test::HarnessOptions o;
  o.window_w = 256;
  o.window_h = 144;
  o.files = english;
  o.pixels = false;
  return o;
}

// Matches whole strings only, so an expected event must agree with the logged one character for
// character, spaces and quotes included.
bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Controller, TheGameMapCountsLaunchesAndKeepsItsKeys) {
  std::string saved_file;
  {
    test::Harness h({.files = english});
    EXPECT_TRUE(has(test::events(h), R"(session_numb {"1":""})"));
    EXPECT_TRUE(has(test::events(h), "new_session"));
    EXPECT_EQ(test::saved("start_counter").num(), 1);
    EXPECT_EQ(test::saved("race_tutorial").num(), 1);
    EXPECT_EQ(test::saved("level_save").num(), 1);
    // The second start sees only what its files map holds, so the bytes are taken out here while
    // the first harness is still in scope.
    saved_file = h.read_file("game.data");
  }
  auto files = english;
  files["game.data"] = saved_file;
  test::Harness h({.files = files});
  EXPECT_TRUE(has(test::events(h), R"(session_numb {"2":""})"));
  EXPECT_EQ(test::saved("start_counter").num(), 2);
}

TEST(Controller, MissingKeysAreAddedAndADamagedMapStartsAnew) {
  std::string partial;
  {
    test::Harness h({.bare = true});
    int m = rt::ds_map_create();
    // Only two of the three keys are written. level_save is left out on purpose, as the key the
    // next start has to add.
    rt::ds_map_set(m, "start_counter", 7);
    rt::ds_map_set(m, "race_tutorial", 0);
    ASSERT_TRUE(rt::ds_map_secure_save(m, "game.data"));
    rt::ds_map_destroy(m);
    partial = h.read_file("game.data");
  }
  {
    auto files = english;
    files["game.data"] = partial;
    test::Harness h({.files = files});
    // The stored 7 goes up by one for this start. A 1 here would mean that the partial map had
    // been thrown away.
    EXPECT_EQ(test::saved("start_counter").num(), 8);
    EXPECT_EQ(test::saved("level_save").num(), 1);  // added and saved at once
    // The stored 0 differs from the default of 1, so this shows that a zero counts as a value and
    // is not filled in as missing.
    EXPECT_EQ(pc::race_tutorial, 0);
  }
  auto files = english;
  // Half of the sealed file cannot be opened, so nothing in it survives: the counter reads 1 and
  // not 8, and race_tutorial returns to 1 although 0 had been saved.
  files["game.data"] = partial.substr(0, partial.size() / 2);
  test::Harness h({.files = files});
  EXPECT_EQ(test::saved("start_counter").num(), 1);
  EXPECT_EQ(pc::race_tutorial, 1);
}

TEST(Controller, SettingsDefaultToOnAndAnythingButOneIsOff) {
  // A missing key, a missing section and unreadable text all leave the default of 1. Only a key
  // that is present in [main] can turn a setting off, as "yes" does for sound.
  struct Case {
    const char* ini;
    int sound, music;
  } cases[] = {{"", 1, 1},
               {"[main]\nsound=0\nmusic=1\n", 0, 1},
               {"[main]\nsound=yes\nmusic=0\n", 0, 0},
               {"[other]\nsound=0\n", 1, 1},
               {"garbage\x01\x02", 1, 1}};
  for (const Case& c : cases) {
    test::Harness h({.files = {{"settings.ini", c.ini}}});
    EXPECT_EQ(pc::sound, c.sound) << c.ini;
    EXPECT_EQ(pc::music, c.music) << c.ini;
  }
}

TEST(Controller, RemoteValuesComeOneFrameLaterOffTheDeskAndAfterAFetch) {
  test::Harness h({.os = rt::Os::ios,
                   .before_start =
                       [](rt::ServiceDoubles& d) {
                         // 45 differs from the default of 30, so the checks below can tell a value
                         // that was read from one that was never replaced.
                         d.remote_config->values["inter_timeout"] = 45;
                         d.remote_config->values["level_save"] = std::numeric_limits<double>::infinity();
                       },
                   .files = {{"settings.ini", "[main]\nlang=en\n"}, {"first_start.txt", "kek"}}});
  // On a phone the controller comes with the logo's end.
  while (!h.first<pc::obj_persistent_controller>() && h.frame() < 600) h.step();
  auto inits = h.calls().calls("RemoteConfig_init");
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].args[0].str(), "banner_timeout;30;inter_timeout;30;level_save;1");
  EXPECT_EQ(pc::inter_timer, 30);  // the defaults until the first read
  h.step(2);
  EXPECT_EQ(pc::inter_timer, 45);
  EXPECT_EQ(pc::level_save, 1);  // no finite value: left as it was
  EXPECT_GE(test::line_index(h, "inter_timeout = 45"), 0);
  // Empties the call log, so the Received_remote events found below can only come from the fetch
  // and not from the start.
  h.calls().clear();
  h.reply_in(1, R"({"id":"remote_config","fetch":1})");
  h.step(3);
  EXPECT_EQ(pc::remote_init, 1);
  EXPECT_GE(test::line_index(h, "remote success"), 0);
  EXPECT_GE(test::line_index(h, "Async remote config"), 0);
  // iOS reports each value it was given.
  EXPECT_TRUE(has(test::events(h), R"(Received_remote {"inter_timeout":"45"})"));
  // No remote value was set for banner_timeout, so its default of 30 is what gets reported. Unlike
  // after a failed fetch, it carries no "default_" prefix.
  EXPECT_TRUE(has(test::events(h), R"(Received_remote {"banner_timeout":"30"})"));
}

TEST(Controller, AFailedFetchReportsTheDefaultsOnceAfterAHundredSeconds) {
  test::Harness h(long_run());
  h.reply_in(5, R"({"id":"remote_config","fetch":0})");
  h.step(10);
  EXPECT_GE(test::line_index(h, "remote fail"), 0);
  h.calls().clear();
  // The failure arrives about frame 5 and the wait lasts 100 * 60 = 6000 frames, so it ends near
  // frame 6005, inside the 6010 stepped in all.
  h.step(100 * 60);
  EXPECT_GE(test::line_index(h, "Default remote config after fail (metrica)"), 0);
  auto e = test::events(h);
  EXPECT_TRUE(has(e, R"(Received_remote {"inter_timeout":"default_30"})"));
  EXPECT_TRUE(has(e, R"(Received_remote {"banner_timeout":"default_30"})"));
  EXPECT_TRUE(has(e, R"(Received_remote {"level_save":"default_1"})"));
  // A later failure starts no new timer.
  h.calls().clear();
  h.reply_in(1, R"({"id":"remote_config","fetch":0})");
  // One second more than the wait, so a timer started by this second failure would have run out
  // before the check.
  h.step(101 * 60);
  EXPECT_TRUE(test::events(h).empty() || !has(test::events(h), R"(Received_remote {"level_save":"default_1"})"));
}

TEST(Controller, ASuccessWithinTheHundredSecondsCancelsTheReport) {
  test::Harness h(long_run());
  h.reply_in(5, R"({"id":"remote_config","fetch":0})");
  h.step(30 * 60);
  h.reply_in(1, R"({"id":"remote_config","fetch":1})");
  // 30 s and 80 s make 110 s in all, past the point near 100 s where the report would have come
  // had the success not stopped it.
  h.step(80 * 60);
  EXPECT_EQ(test::line_index(h, "Default remote config after fail (metrica)"), -1);
}

TEST(Controller, PowerSavingIsAllowedAfterTwoMinutesAndTheNextTouchEndsIt) {
  test::Harness h(long_run());
  // Drops the calls made during the start, so the count of one below covers the idle time alone.
  h.calls().clear();
  h.step(120 * 60 + 2);
  auto calls = h.calls().calls("set_power_saving");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0].num(), 1);
  EXPECT_GE(test::line_index(h, "powersave on"), 0);
  h.tap(0, 900, 500);  // a touch no receiver takes
  calls = h.calls().calls("set_power_saving");
  // The log was not cleared after the first call, so index 0 is still the switch on and index 1 is
  // the switch off made by the touch.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].args[0].num(), 0);
  EXPECT_GE(test::line_index(h, "powersave off"), 0);
}

TEST(Controller, TheNetworkPollFollowsTheDevice) {
  test::Harness h({.files = english});
  EXPECT_EQ(pc::internet_state, 1);
  h.doubles().device->online = false;
  h.step(65);
  EXPECT_EQ(pc::internet_state, 0);
  EXPECT_GE(test::line_index(h, "off internet"), 0);
  h.doubles().device->online = true;
  // The return of the network is given just over three seconds, its loss only just over one. A
  // poll slower than these limits makes the test fail.
  h.step(185);
  EXPECT_EQ(pc::internet_state, 1);
}

TEST(Controller, DeskKeysChangeRoomAndRestartTheApp) {
  test::Harness h({.files = english});
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  h.key(rt::vk_numpad5);
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_whats_new);
  // pc::rm holds the room that was left, not the current one.
  EXPECT_EQ(pc::rm, pc::rm_menu);
  h.key(rt::vk_enter);
  h.step();
  EXPECT_EQ(h.world().room(), pc::rm_menu);
  h.key(rt::vk_space);
  h.step(3);
  // The first start saved 1, so a 2 can only come from the start code running again.
  EXPECT_EQ(test::saved("start_counter").num(), 2);  // the app started again
}

TEST(Controller, EveryMenuStartMakesTheLevelBadge) {
  test::Harness h({.files = english});
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  auto* badge = h.first<pc::obj_menu_progress_star>();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->x, -200);
  EXPECT_EQ(badge->depth, -1);
  // A room change made from outside any handler happens at once, so the count can be checked
  // without a step. The badge goes with its room, so the pointer above must not be used from here
  // on.
  h.world().room_goto(pc::rm_whats_new);
  EXPECT_EQ(h.count<pc::obj_menu_progress_star>(), 0);
  h.world().room_goto(pc::rm_menu);
  // Exactly one: coming back makes a new badge and leaves no second one beside it.
  EXPECT_EQ(h.count<pc::obj_menu_progress_star>(), 1);
}

TEST(Controller, ItStaysAtTheRoomCentreAndRecordsTheRoomLeft) {
  test::Harness h({.files = english});
  h.step(2);
  auto* c = h.first<pc::obj_persistent_controller>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->depth, -10000);
  // Pushes the controller off its place to show that it is put back in each step, not just placed
  // once when created.
  c->x = 5;
  h.step();
  EXPECT_EQ(c->x, 512);
  EXPECT_EQ(c->y, 288);
  EXPECT_EQ(pc::rm, pc::rm_init);
}

}  // namespace

#include "shell/resource_packs.h"

namespace {

TEST(ControllerPacks, TheRaceArtIsCheckedAtStartAndNeverDownloaded) {
  for (rt::Os os : {rt::Os::desk, rt::Os::ios}) {
    auto files = english;
    files["first_start.txt"] = "kek";
    test::Harness h({.os = os,
                     .before_start = [](rt::ServiceDoubles& d) { d.asset_packs->check_default = rt::pack_not_found; },
                     .files = files});
    while (!h.first<pc::obj_persistent_controller>() && h.frame() < 600) h.step();
    EXPECT_GE(test::line_index(h, "Remote assets scan."), 0);
    EXPECT_EQ(h.calls().count("remote_assets_scan"), 1);
    auto checks = h.calls().calls("remote_assets_check");
    ASSERT_EQ(checks.size(), 1u);
    // The folder asked for depends on the system, while the pack name after the slash stays the
    // same.
    EXPECT_EQ(checks[0].args[0].str(), os == rt::Os::ios ? "game_misc_BIG/race" : "game_misc/race");
    EXPECT_EQ(pc::resources_ready, 0);  // the check did not say ready
    test::frames_until_room(h, pc::rm_menu, 600);
    EXPECT_EQ(pc::resources_ready, 1);  // the row was present all along
    EXPECT_EQ(h.calls().count("remote_assets_download"), 0);
  }
}

TEST(ControllerPacks, AMissingPackIsFetchedBetweenScreensAndCancelledByTheLanguageRoom) {
  test::Harness h({.before_start =
                       [](rt::ServiceDoubles& d) {
                         d.asset_packs->download_answers["game_misc/extra"] = R"({"r":"start","size":"2000"})";
                       },
                   .files = english});
  h.step();
  auto* c = h.first<pc::obj_persistent_controller>();
  ASSERT_NE(c, nullptr);
  // The last field is the ready mark. With 0 there, this row is the one missing pack, and its
  // download is asked for as "game_misc/extra".
  pc::g_or_t.push_back({1, "extra", -1, 0});
  // The built table is already complete, so this flag has to be lowered along with the new row for
  // the controller to look for a missing pack.
  pc::resources_ready = 0;
  h.world().room_goto(pc::rm_whats_new);
  EXPECT_EQ(pc::resources_loading, 1);
  EXPECT_EQ(pc::resources_name, "extra");
  EXPECT_EQ(c->pr_max, 2000);
  // Sizes come as text and are read as numbers: 500 of 2000 gives the 0.25 checked below.
  h.reply_in(1, R"({"id":"remote_assets","status":"download","total_size":"2000","downloaded_size":"500"})");
  h.step(2);
  EXPECT_EQ(c->pr_cur, 500);
  EXPECT_DOUBLE_EQ(c->dl_prog, 0.25);
  // A list where a size belongs is no size, not the list's handle.
  h.reply_in(1, R"({"id":"remote_assets","status":"download","total_size":[2000],"downloaded_size":[500]})");
  h.step(2);
  EXPECT_EQ(c->pr_max, 0);
  EXPECT_EQ(c->pr_cur, 0);
  // The language room cancels a running pack download.
  h.world().room_goto(pc::rm_langSel);
  EXPECT_EQ(h.calls().count("remote_assets_cancel"), 1);
  // The cancel call is only a request. The loading state is checked after the service has answered
  // it.
  h.reply_in(1, R"({"id":"remote_assets","status":"cancel"})");
  h.step(2);
  EXPECT_EQ(pc::resources_loading, 0);
  EXPECT_EQ(pc::resources_name, "none");
  // Back outside it, the fetch starts again and completes.
  h.world().room_goto(pc::rm_menu);
  // The cancelled row was never marked ready, so the next room start outside the language room
  // picks it up again.
  EXPECT_EQ(pc::resources_loading, 1);
  h.reply_in(1, R"({"id":"remote_assets","status":"complete"})");
  h.step(2);
  EXPECT_EQ(pc::resources_loading, 0);
  EXPECT_EQ(pc::g_or_t.back().ready, 1);
  EXPECT_EQ(pc::resources_ready, 1);
}

TEST(ControllerPacks, ANotFoundAnswerWaitsForTheNextRoomStart) {
  test::Harness h({.files = english});
  h.step();
  pc::g_or_t.push_back({1, "extra", -1, 0});
  pc::resources_ready = 0;
  h.world().room_goto(pc::rm_whats_new);
  EXPECT_GE(test::line_index(h, "not_found error"), 0);
  EXPECT_EQ(pc::resources_loading, 0);
  // The pack still counts as missing while nothing is loading, which leaves the next room start
  // free to ask again.
  EXPECT_EQ(pc::resources_ready, 0);
  h.reply_in(1, R"({"id":"remote_assets","status":"complete"})");  // no download runs: ignored
  h.step(2);
  EXPECT_EQ(pc::g_or_t.back().ready, 0);
  h.world().room_goto(pc::rm_menu);
  // One request for each of the two room changes. The steps between them added none, so a pack
  // that is not found is not asked for every frame.
  EXPECT_EQ(h.calls().count("remote_assets_download"), 2);
}

}  // namespace
