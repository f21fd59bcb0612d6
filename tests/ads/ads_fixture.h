// ads_fixture.h: the real game headless for the ad managers' tests, started on a
// phone (or the desk) with English chosen on a later launch, so that it stands in
// the menu a few frames in; the mediation network and the AdMob extension are the
// scripted doubles.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/skeleton/skeleton.h"
#include "services/ads_globals.h"
#include "services/obj_persistent_mediation.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "shell/obj_sound.h"
#include "shell/pause.h"
#include "shell/room_flow.h"
#include "shell/screen_cover.h"

namespace ads_test {

inline test::HarnessOptions phone(rt::Os os = rt::Os::android) {
  test::HarnessOptions o;
  o.os = os;
  o.pixels = false;
  o.window_w = 1024;
  o.window_h = 576;
  o.files = {{"settings.ini", "[main]\nlang=en\n"}, {"first_start.txt", "kek"}};
  return o;
}

// The replies of a network, as JSON texts.
inline std::string r9817(const std::string& type, const std::string& more = "") {
  return R"({"id":9817,"type":")" + type + "\"" + more + "}";
}
inline std::string iron(const std::string& type, const std::string& action, const std::string& sta) {
  return R"({"id":"iron_source","type":")" + type + R"(","action":")" + action + R"(","sta":)" + sta + "}";
}

class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(test::HarnessOptions o = phone()) : h(o) {
    for (int i = 0; i < 600 && h.world().room() != pc::rm_menu; ++i) h.step();
  }
  void SetUp() override { ASSERT_EQ(h.world().room(), pc::rm_menu); ASSERT_NE(med(), nullptr); }

  pc::obj_persistent_mediation* med() { return h.world().find<pc::obj_persistent_mediation>(pc::mediation_obj); }
  pc::obj_persistent_controller* ctl() { return h.first<pc::obj_persistent_controller>(); }
  rt::AdNetworkDouble& net() { return *h.doubles().ad_network; }

  // Enters `room` now (outside any handler, the change is at once).
  void enter(int room) {
    pc::room_goto_ext(room);
    h.step();
    ASSERT_EQ(h.world().room(), room);
  }
  // A reply in the next frame, stepped.
  void reply(const std::string& json) {
    h.reply_in(1, json);
    h.step();
  }
  int calls(const std::string& name) { return h.calls().count(name); }
  // The events sent with name `name`, as their JSON texts ("" for a bare one).
  std::vector<std::string> events(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& c : h.calls().calls()) {
      if (c.args.empty() || c.args[0].str() != name) continue;
      if (c.name == "Yandex_reportEvent") out.push_back("");
      if (c.name == "Yandex_reportEvent_ext") out.push_back(c.args[1].str());
    }
    return out;
  }
  // The cover's animation, "" while hidden.
  std::string cover() {
    return pc::cover_shows(*ctl()) ? rt::skeleton_animation_get(*ctl()) : std::string();
  }
  // Steps until the cover is idle (the ad asked for), at most 3 s.
  void step_until_idle() {
    for (int i = 0; i < 180 && cover() != "idle"; ++i) h.step();
    ASSERT_EQ(cover(), "idle");
  }
  // The menu entered from the race with an ad loaded and the window open: the cover
  // plays, its "start" ends and the ad is shown (the music paused).
  void show_behind_cover() {
    enter(pc::rm_race);
    med()->int_loaded = 1;
    med()->time_inter = 1;
    enter(pc::rm_menu);
    step_until_idle();
    ASSERT_TRUE(music_paused());
  }
  // Whether the room music is paused (it plays in the menu and the race).
  bool music_paused() {
    auto* s = h.world().find<pc::obj_sound>(pc::music_obj);
    return s && rt::audio_is_paused(s->sound);
  }
  bool music_playing() {
    auto* s = h.world().find<pc::obj_sound>(pc::music_obj);
    return s && rt::audio_is_playing(s->sound) && !rt::audio_is_paused(s->sound);
  }
  bool logged(const std::string& line) { return h.logged(line); }

  // What a reply could change on the manager.
  struct State {
    int initialized, time_inter, inter_load_cd;
    double int_loaded, b_width, b_height, xx_pad, yy_pad;
    std::array<int, rt::alarm_count> alarm;
    bool operator==(const State&) const = default;
  };
  State state() {
    auto* m = med();
    return {m->initialized, m->time_inter, m->inter_load_cd, m->int_loaded, m->b_width,
            m->b_height,    m->xx_pad,     m->yy_pad,        m->alarm};
  }

  test::Harness h;
};

}  // namespace ads_test
