// obj_persistent_metrica: the events of a scripted run, the room clock across
// rooms that do not count, the heartbeat's forms and the engagement minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "harness.h"
#include "platform/input/input.h"
#include "platform/io/map_store.h"
#include "services/obj_persistent_metrica.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_pause_exit.h"
#include "shell/room_flow.h"
#include "text/lang_state.h"
#include "text/obj_english.h"

namespace {

// The pacer's own events, as "name json" (bare events as the name alone), and the
// Firebase events as "firebase name"; every other event is left out.
std::vector<std::string> metrica_events(test::Harness& h) {
  static const std::set<std::string> own = {"session", "10_counter", "discovered", "funnel", "user_flow"};
  std::vector<std::string> out;
  for (const auto& c : h.calls().calls()) {
    if (c.name == "FireBase_AnalyticsEvent") out.push_back("firebase " + c.args[0].str());
    if (c.args.empty() || !own.count(c.args[0].str())) continue;
    if (c.name == "Yandex_reportEvent") out.push_back(c.args[0].str());
    if (c.name == "Yandex_reportEvent_ext") out.push_back(c.args[0].str() + " " + c.args[1].str());
  }
  return out;
}

std::vector<std::string> named(const std::vector<std::string>& events, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.rfind(name + " ", 0) == 0 || e == name) out.push_back(e);
  return out;
}

std::vector<std::string> fixture_lines(const std::string& file) {
  std::ifstream in(std::string(PC_ANALYTICS_FIXTURES) + "/" + file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

test::HarnessOptions quiet(std::map<std::string, std::string> files = {}) {
  test::HarnessOptions o;
  o.window_w = 256;
  o.window_h = 144;
  o.pixels = false;
  o.files = std::move(files);
  // A device language the language room cannot settle by itself keeps it open.
  o.before_start = [](rt::ServiceDoubles& d) { d.device->language = "ja"; };
  return o;
}

template <class T>
void tap_first(test::Harness& h) {
  T* b = h.first<T>();
  ASSERT_NE(b, nullptr);
  h.tap(0, b->x, b->y);
}

void must_reach(test::Harness& h, int room) {
  test::reach(h, room);
  ASSERT_EQ(h.world().room(), room);
}

// A key of the saved "game.data", read back from the file.
rt::Value saved(const std::string& key) {
  int m = rt::ds_map_secure_load("game.data");
  rt::Value v = m >= 0 ? rt::ds_map_find_value(m, key) : rt::Value{};
  rt::ds_map_destroy(m);
  return v;
}

constexpr int second = 60;  // frames

// A first launch: the language room, English, the first race, its pause room, home
// to the menu, then the age gate and the what's-new room, and the menu again.
void fresh_script(test::Harness& h) {
  must_reach(h, pc::rm_langSel);
  h.step(12 * second);
  pc::obj_english* en = nullptr;
  for (pc::obj_english* t : h.world().all<pc::obj_english>())
    if (t->code == "en") en = t;
  ASSERT_NE(en, nullptr);
  h.tap(0, en->x, en->y);
  must_reach(h, pc::rm_race);
  h.step(15 * second);
  tap_first<pc::obj_btnHome>(h);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  h.step(6 * second);
  tap_first<pc::obj_pause_exit>(h);
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  h.step(3 * second);
  pc::room_goto_ext(pc::rm_age_input);
  h.step(2 * second);
  pc::room_goto_ext(pc::rm_whats_new);
  h.step(2 * second);
  pc::room_goto_ext(pc::rm_menu);
  h.step();
}

TEST(Metrica, AFreshRunSendsTheExpectedEventsInOrder) {
  test::Harness h(quiet());
  fresh_script(h);
  const std::vector<std::string> expected = fixture_lines("fresh_run.events");
  ASSERT_FALSE(expected.empty());
  const std::vector<std::string> got = metrica_events(h);
  EXPECT_EQ(got, expected);
  if (got != expected)
    for (const auto& e : got) std::cout << e << "\n";
  // Each first visit is in the saved file (the desk makes the pacer inside the
  // start room's creation, so the start room's own start is heard too).
  for (const char* room :
       {"rm_init", "rm_langSel", "rm_race", "rm_pause", "rm_menu", "rm_age_input", "rm_whats_new"})
    EXPECT_EQ(saved(std::string(room) + "_discovered").num(), 1) << room;
  EXPECT_TRUE(saved("rm_pc_new_discovered").is_undefined());
}

TEST(Metrica, AFirstVisitIsInTheSavedFileAtOnce) {
  test::Harness h(quiet());
  must_reach(h, pc::rm_langSel);
  h.calls().clear();
  pc::room_goto_ext(pc::rm_pc_new);
  // Saved at once: the file holds the key in the same frame, before anything else saves.
  EXPECT_EQ(saved("rm_pc_new_discovered").num(), 1);
  EXPECT_EQ(named(metrica_events(h), "discovered"), std::vector<std::string>{R"(discovered {"rm_pc_new":""})"});
}

// The same file area a second time: nothing is new, a pause counts toward the
// race, and the tens of seconds are rounded up.
TEST(Metrica, ASecondRunOnTheSameFilesDiscoversNothingAndCountsThePauseInTheRace) {
  std::map<std::string, std::string> files;
  {
    test::Harness first(quiet());
    fresh_script(first);
    files = {{"game.data", first.read_file("game.data")}, {"settings.ini", first.read_file("settings.ini")}};
  }
  test::Harness h(quiet(files));
  must_reach(h, pc::rm_menu);
  h.step(11 * second);  // 11 s: two tens
  pc::room_goto_ext(pc::rm_race);
  h.step(2 * second);
  tap_first<pc::obj_btnHome>(h);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  h.step(9 * second);  // 2 s of race and 9 s paused: two tens, one without the pause
  tap_first<pc::obj_pause_exit>(h);
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  h.step(second / 2);  // half a second: no ten begun
  pc::room_goto_ext(pc::rm_whats_new);
  h.step();
  const std::vector<std::string> events = metrica_events(h);
  EXPECT_TRUE(named(events, "discovered").empty());
  EXPECT_EQ(named(events, "user_flow"), (std::vector<std::string>{
                                            R"(user_flow {"2":{"1":{"menu":"2"}}})",
                                            R"(user_flow {"2":{"2":{"game_race":"2"}}})",
                                            R"(user_flow {"2":{"3":{"menu":"0"}}})",
                                        }));
  // Every start and end has its funnel: the start room, the menu, the race, the
  // pause room, the race again, the menu and the what's-new room's start.
  EXPECT_EQ(named(events, "funnel").size(), 13u);
}

TEST(Metrica, TheMinuteOfTheRunIsRoundedUpFromFrames) {
  struct Case {
    long frames;
    int minute;
  } cases[] = {{0, 0}, {1, 1}, {3600, 1}, {7200, 2}, {7201, 3}};
  for (const Case& c : cases) EXPECT_EQ(pc::run_minute(c.frames, 60), c.minute) << c.frames;
  // In the game: a room left exactly two minutes into the run reports minute 2,
  // and the next room, entered a frame later, minute 3.
  test::Harness h(quiet({{"settings.ini", "[main]\nlang=en\n"}}));
  must_reach(h, pc::rm_menu);
  while (h.world().run_frame_number() < 7200) h.step();
  h.calls().clear();
  pc::room_goto_ext(pc::rm_whats_new);
  h.step();
  pc::room_goto_ext(pc::rm_menu);
  EXPECT_EQ(named(metrica_events(h), "funnel"), (std::vector<std::string>{
                                                    R"(funnel {"rm_menu":{"end":"2"}})",
                                                    R"(funnel {"rm_whats_new":{"enter":"2"}})",
                                                    R"(funnel {"rm_whats_new":{"end":"3"}})",
                                                    R"(funnel {"rm_menu":{"enter":"3"}})",
                                                }));
}

TEST(Metrica, TheHeartbeatSaysWhereItBeats) {
  struct Case {
    int room;
    int first_session, chose_lang, auto_download;
    const char* locale;
    const char* counter;  // the "10_counter" event, "" for none
  } cases[] = {
      {pc::rm_langSel, 1, 1, 0, "ja", R"(10_counter {"rm_langSel":{"no_locale":"ja"}})"},
      {pc::rm_langSel, 1, 1, 0, "fr", R"(10_counter {"rm_langSel":{"auto_download":{"fr":"de"}}})"},
      {pc::rm_langSel, 0, 0, 1, "ja", R"(10_counter {"rm_langSel":{"auto_download":{"ja":"de"}}})"},
      {pc::rm_langSel, 1, 1, 1, "ja", R"(10_counter {"rm_langSel":{"auto_download":{"ja":"de"}}})"},
      {pc::rm_langSel, 0, 1, 0, "ja", R"(10_counter {"rm_langSel":{"default":"ja"}})"},
      {pc::rm_langSel, 1, 0, 0, "fr", R"(10_counter {"rm_langSel":{"default":"fr"}})"},
      {pc::rm_race, 1, 1, 0, "ja", R"(10_counter {"rm_race":""})"},
      {pc::rm_menu, 1, 1, 1, "ja", ""},
      {pc::rm_pause, 1, 1, 1, "ja", ""},
  };
  test::Harness h(quiet());
  must_reach(h, pc::rm_langSel);
  for (const Case& c : cases) {
    if (h.world().room() != c.room) {
      pc::room_goto_ext(c.room);
      h.step();
    }
    pc::first_session = c.first_session;
    pc::chose_lang = c.chose_lang;
    pc::auto_download = c.auto_download;
    pc::to_load = "de";
    h.doubles().device->language = c.locale;
    h.calls().clear();
    h.first<pc::obj_persistent_metrica>()->alarm[0] = 1;
    h.step();
    std::vector<std::string> want = {"session"};
    if (*c.counter) want.push_back(c.counter);
    EXPECT_EQ(metrica_events(h), want) << c.room << " " << c.counter;
    EXPECT_EQ(h.first<pc::obj_persistent_metrica>()->alarm[0], 10 * second);  // armed again
  }
}

TEST(Metrica, FortyOneMinutesSendTheSixEngagementEventsOnce) {
  test::Harness h(quiet({{"settings.ini", "[main]\nlang=en\n"}}));
  must_reach(h, pc::rm_menu);
  pc::room_goto_ext(pc::rm_whats_new);  // a quiet room: the minutes run on in any room
  h.clear_debug();
  h.step(41 * 60 * second - static_cast<int>(h.frame()));
  std::vector<std::string> firebase;
  std::vector<long> frames;  // the frame (from 0) that completes each minute of steps
  for (const auto& c : h.calls().calls("FireBase_AnalyticsEvent")) {
    firebase.push_back(c.args[0].str());
    frames.push_back(c.frame);
  }
  EXPECT_EQ(firebase, (std::vector<std::string>{"engage_2", "engage_5", "engage_10", "engage_20", "engage_30",
                                                "engage_40"}));
  const long minute = 60 * second;
  EXPECT_EQ(frames, (std::vector<long>{2 * minute - 1, 5 * minute - 1, 10 * minute - 1, 20 * minute - 1,
                                       30 * minute - 1, 40 * minute - 1}));
  EXPECT_EQ(std::count(h.debug_lines().begin(), h.debug_lines().end(), "SEND!!!"), 6);
  EXPECT_EQ(h.first<pc::obj_persistent_metrica>()->session_time, 41);
}

// A restart begins a new pacer but not a new run: the minute goes on.
TEST(Metrica, TheMinuteRunsOnThroughARestart) {
  test::Harness h(quiet({{"settings.ini", "[main]\nlang=en\n"}}));
  must_reach(h, pc::rm_menu);
  h.step(2 * 60 * second);
  h.calls().clear();
  h.key(rt::vk_space);  // the desk's restart key
  must_reach(h, pc::rm_menu);
  EXPECT_LT(h.world().frame_number(), 60 * second);
  EXPECT_EQ(named(metrica_events(h), "funnel").back(), R"(funnel {"rm_menu":{"enter":"3"}})");
}

}  // namespace
