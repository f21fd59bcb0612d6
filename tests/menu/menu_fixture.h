// menu_fixture.h: the real app headless, started in English so that it enters the
// menu on its first frame, with helpers for the menu's objects, its sounds and the
// last drawn frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/mtObj.h"
#include "shell/obj_bg.h"
#include "shell/obj_btnParental.h"
#include "shell/obj_btnRace.h"
#include "shell/obj_exit.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"

namespace menu_test {

inline std::map<std::string, std::string> english(const std::string& extra = "") {
  return {{"settings.ini", "[main]\nlang=en\n" + extra}};
}

// A small window: the visible area is the whole room, drawn at a quarter.
inline test::HarnessOptions small(std::map<std::string, std::string> files = english()) {
  return {.window_w = 256, .window_h = 144, .files = std::move(files)};
}

class MenuTest : public ::testing::Test {
 protected:
  // Starts the app and runs its first frame, which enters the menu.
  void start(test::HarnessOptions opt = small()) {
    h.reset();  // one app at a time
    h = std::make_unique<test::Harness>(std::move(opt));
    h->step();
    ASSERT_EQ(h->world().room(), pc::rm_menu);
  }
  void SetUp() override { start(); }

  rt::World& w() { return h->world(); }
  pc::obj_bg* bg() { return h->first<pc::obj_bg>(); }
  pc::obj_exit* prompt() { return h->first<pc::obj_exit>(); }
  pc::obj_btnRace* race_button() { return h->first<pc::obj_btnRace>(); }

  // Enters a room at once (outside any handler), then runs one frame.
  void go(int room) {
    w().room_goto(room);
    h->step();
  }
  // Steps until the exit prompt takes the back key (at most 4 seconds).
  void until_back_key_lives() {
    for (int i = 0; i < 240 && prompt() && prompt()->canUseBack == 0; ++i) h->step();
    ASSERT_NE(prompt(), nullptr);
    ASSERT_EQ(prompt()->canUseBack, 1);
  }
  void back() { h->key(rt::vk_back); }

  // Touch receivers that hear touches, and all of them.
  int enabled_receivers() {
    int n = 0;
    for (pc::mtObj* r : w().all<pc::mtObj>()) n += r->mt_enable;
    return n;
  }
  int receivers() { return w().count<pc::mtObj>(); }

  // Sound instances whose sound plays, and those playing one of the streams.
  std::vector<pc::obj_sound*> playing() {
    std::vector<pc::obj_sound*> out;
    for (pc::obj_sound* s : w().all<pc::obj_sound>())
      if (pc::audio_playing(s->id) == 1) out.push_back(s);
    return out;
  }
  int playing_from(const std::vector<int>& streams) {
    int n = 0;
    for (pc::obj_sound* s : playing())
      for (int st : streams)
        if (st >= 0 && s->stream == st) ++n;
    return n;
  }
  int car_sounds() {
    auto& c = bg()->loaded_cars;
    return playing_from({c.begin(), c.end()});
  }

  // The colour of the last drawn frame at a room point, as 0..255 per channel.
  struct Rgb {
    int r, g, b;
  };
  Rgb pixel(double room_x, double room_y) {
    int surf = rt::application_surface();
    std::vector<unsigned char> px;
    EXPECT_TRUE(rt::surface_get_pixels(surf, px));
    int sw = rt::surface_get_width(surf), sh = rt::surface_get_height(surf);
    int ix = static_cast<int>((room_x - pc::deltaW) * sw / pc::game_w);
    int iy = static_cast<int>((room_y - pc::deltaH) * sh / pc::game_h);
    if (ix < 0 || iy < 0 || ix >= sw || iy >= sh || px.empty()) return {0, 0, 0};
    const unsigned char* p = &px[(static_cast<size_t>(iy) * sw + ix) * 4];
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<test::Harness> h;
};

}  // namespace menu_test
