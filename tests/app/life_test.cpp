// The app's life in one process: restarts from every kind of room leave the
// runtime holding what it held after the first start, and a second app draws the
// shared skeletons of the first (the screen cover) again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/audio/audio.h"
#include "platform/core/value.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_car.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_persistent_controller.h"
#include "shell/screen_cover.h"

namespace {

const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

constexpr int settle_frames = 30;  // at the menu before counting

// The desk's restart key, then some frames at the menu.
void restart(test::Harness& h) {
  h.key(rt::vk_space);
  ASSERT_EQ(h.world().room(), pc::rm_init);
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  h.step(settle_frames);
}

struct Where {
  const char* name;
  void (*go)(test::Harness&);
};

void race(test::Harness& h) {
  pc::race_tutorial = 0;
  h.world().room_goto(pc::rm_race);
  h.step(120);
  ASSERT_NE(h.first<pc::obj_race_car>(), nullptr);
  ASSERT_GT(rt::physics_body_count(), 0);
}

const Where rooms[] = {
    {"the menu", [](test::Harness&) {}},
    {"the race", race},
    {"the pause room over the race",
     [](test::Harness& h) {
       race(h);
       auto* home = h.first<pc::obj_btnHome>();
       ASSERT_NE(home, nullptr);
       h.tap(0, home->x, home->y);
       ASSERT_EQ(h.world().room(), pc::rm_pause);
     }},
    {"the what's-new room",
     [](test::Harness& h) {
       h.key(rt::vk_numpad5);
       h.step();
       ASSERT_EQ(h.world().room(), pc::rm_whats_new);
     }},
};

TEST(AppLife, EveryRestartLeavesTheRuntimeHoldingWhatItHeldBefore) {
  for (const Where& where : rooms) {
    SCOPED_TRACE(where.name);
    test::Harness h({.window_w = 256, .window_h = 144, .files = english});
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_menu);
    // One round first: the drawing layer keeps the built-in images it has loaded
    // for the rest of the run.
    where.go(h);
    restart(h);
    const test::Holdings first = test::holdings(h.world());
    for (int n = 1; n <= 3; ++n) {
      where.go(h);
      restart(h);
      EXPECT_EQ(test::holdings(h.world()), first) << "after restart " << n + 1;
    }
  }
}

// The frame drawn next, as RGBA.
std::vector<unsigned char> next_frame(test::Harness& h) {
  rt::display_keep_next_frame();
  h.step();
  std::vector<unsigned char> px;
  int w = 0, hh = 0;
  EXPECT_TRUE(rt::display_get_pixels(px, w, hh));
  return px;
}

double changed_share(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  size_t changed = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++changed;
  return double(changed) / double(a.size() / 4);
}

TEST(AppLife, TheCoverDrawsInEveryAppOfTheProcess) {
  for (int app = 1; app <= 3; ++app) {
    SCOPED_TRACE(app);
    test::Harness h({.window_w = 256, .window_h = 144, .files = english});
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_menu);
    auto* ctl = h.first<pc::obj_persistent_controller>();
    ASSERT_NE(ctl, nullptr);
    ASSERT_TRUE(rt::skeleton_is_sprite(pc::spr_screen_filler));
    const std::vector<unsigned char> bare = next_frame(h);
    pc::screen_cover_interstitial();
    // The most of the screen that the cover hid while it showed.
    double most = 0;
    for (int f = 0; f < 240 && pc::cover_shows(*ctl); ++f) most = std::max(most, changed_share(bare, next_frame(h)));
    EXPECT_GT(most, 0.9);
  }
}

}  // namespace
