// pause_fixture.h: the real app headless in a small window, paused from a race room
// that holds only what the shell puts there (the view fitted to the display and the
// corner button), so the pause room and the return are seen apart from the race.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/audio/audio.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btn.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_mtPool.h"
#include "shell/obj_pause_control.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_sound.h"
#include "shell/room_flow.h"
#include "text/lang_state.h"

namespace pause_test {

// What the runtime holds; equal counts before and after show that nothing leaked.
struct Counts {
  int sprites, surfaces, sounds, streams, instances, sound_objs, skeletons, ds;
  bool operator==(const Counts&) const = default;
};

inline Counts counts(test::Harness& h) {
  return {rt::gfx_sprite_count(), rt::gfx_surface_count(), rt::audio_sound_count(),
          rt::audio_stream_count(), h.world().instance_count(), h.count<pc::obj_sound>(),
          rt::skeleton_state_count(), rt::ds_live_count()};
}

inline std::ostream& operator<<(std::ostream& o, const Counts& c) {
  return o << "sprites " << c.sprites << ", surfaces " << c.surfaces << ", sounds " << c.sounds
           << ", streams " << c.streams << ", instances " << c.instances << ", sound objects "
           << c.sound_objs << ", skeletons " << c.skeletons << ", lists and maps " << c.ds;
}

// A long-lived watcher made after the app controller: at every room start it notes
// the room, `rm`, the sound instances that exist and the room music.
class obj_room_watch : public rt::Instance {
  RT_OBJECT(obj_room_watch, rt::Instance)
 public:
  struct Seen {
    int room, rm;
    std::vector<int> sounds;
    int music_obj;
  };
  std::vector<Seen> seen;
  void on_create() override { persistent = true; }
  void on_room_start() override {
    std::vector<int> sounds;
    for (pc::obj_sound* s : rt::world().all<pc::obj_sound>()) sounds.push_back(s->id);
    seen.push_back({rt::world().room(), pc::rm, sounds, pc::music_obj});
  }
};

// A button that counts its clicks, with the play button's picture (84 x 88).
class obj_held_btn : public pc::obj_btn {
  RT_OBJECT(obj_held_btn, pc::obj_btn)
 public:
  void on_create() override {
    obj_btn::on_create();
    sprite_index = rt::sprite_builtin("spr_btnPlay");
  }
  void handle_click() override { ++clicks; }
  int clicks = 0;
};

// Hears sound callbacks.
class obj_listener : public rt::Instance {
  RT_OBJECT(obj_listener, rt::Instance)
 public:
  int heard = 0;
  void on_user(int) override { ++heard; }
};

inline test::HarnessOptions small_window(int w = 256, int h = 144) {
  test::HarnessOptions o;
  o.window_w = w;
  o.window_h = h;
  return o;
}

class PauseTest : public ::testing::Test {
 protected:
  PauseTest() : h(small_window()) {}
  explicit PauseTest(const test::HarnessOptions& o) : h(o) {}
  void SetUp() override {
    h.step(2);
    ASSERT_NE(h.first<pc::obj_mtPool>(), nullptr);
    pc::current_mod = "en";  // voices from the built-in language
  }

  // Enters a room at once (outside any handler), then runs one frame.
  void go(int room) {
    h.world().room_goto(room);
    h.step();
  }
  // The race room with only the fitted view and the corner button.
  void enter_bare_race() {
    h.world().room_def_mut(pc::rm_race)->creation_code = [] {
      pc::fitToScreen();
      rt::world().create<pc::obj_btnHome>(pc::deltaW + pc::game_w - 42, pc::deltaH + 42, 0);
    };
    go(pc::rm_race);
  }
  pc::obj_btnHome* corner() { return h.first<pc::obj_btnHome>(); }
  pc::obj_pause_control* control() { return h.first<pc::obj_pause_control>(); }
  // Taps the first instance of a kind where it stands.
  template <class T>
  void tap_first() {
    T* b = h.first<T>();
    ASSERT_NE(b, nullptr);
    h.tap(0, b->x, b->y);
  }
  void pause_by_corner() {
    tap_first<pc::obj_btnHome>();
    ASSERT_EQ(h.world().room(), pc::rm_pause);
  }
  // Pauses and leaves by the panel's home button; the watcher keeps the room starts
  // from the home button on.
  void home_through_pause(obj_room_watch& watch) {
    pause_by_corner();
    watch.seen.clear();
    tap_first<pc::obj_pause_exit>();
    ASSERT_EQ(h.world().room(), pc::rm_menu);
  }
  pc::obj_sound* snd(int inst) { return h.world().find<pc::obj_sound>(inst); }
  // The mixer's sound of a sound instance (-4 when it is gone).
  int mixer_sound(int inst) {
    pc::obj_sound* s = snd(inst);
    return s ? s->sound : rt::noone;
  }
  // Steps until the instance is gone (at most `limit` frames).
  void step_until_gone(int inst, int limit = 600) {
    for (int i = 0; i < limit && h.world().exists(inst); ++i) h.step();
  }

  test::Harness h;
};

}  // namespace pause_test
