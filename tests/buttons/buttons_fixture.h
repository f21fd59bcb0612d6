// buttons_fixture.h: the real app headless, in a chosen room, with test buttons
// whose fixture sprite is hit on a 20 x 20 square around their position (the
// fixture's mask hook answers for that sprite only and hands every other sprite to
// the hook it replaced), so a lift 49 units away lies well outside the button.
#pragma once

#include <gtest/gtest.h>

#include "harness.h"
#include "platform/core/handles.h"
#include "platform/core/world.h"
#include "shell/game.h"
#include "shell/obj_btn.h"
#include "shell/obj_mtPool.h"

namespace buttons {

inline int g_fixture_sprite = rt::noone;
inline bool (*g_prev_mask)(int, double&, double&, double&, double&) = nullptr;

inline bool fixture_mask(int spr, double& l, double& t, double& r, double& b) {
  if (spr == g_fixture_sprite) {
    l = t = -10;
    r = b = 10;
    return true;
  }
  return g_prev_mask ? g_prev_mask(spr, l, t, r, b) : false;
}

// A button that counts its clicks.
class obj_test_btn : public pc::obj_btn {
  RT_OBJECT(obj_test_btn, pc::obj_btn)
 public:
  void on_create() override {
    obj_btn::on_create();
    sprite_index = g_fixture_sprite;
  }
  void on_draw() override {}
  void handle_click() override { ++clicks; }
  int clicks = 0;
};

// Far in front of whatever a room makes itself, behind the app controller.
constexpr int front = -5000;

class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fixture_sprite = rt::next_resource_handle();
    g_prev_mask = rt::sprite_hooks().mask_rect;
    rt::sprite_hooks().mask_rect = fixture_mask;
    h.step(2);
    if (!h.first<pc::obj_mtPool>()) h.world().create<pc::obj_mtPool>(0, 0, 0);
    go(pc::rm_menu);
  }
  void TearDown() override {
    rt::sprite_hooks().mask_rect = g_prev_mask;
    g_prev_mask = nullptr;
  }
  // Enters a room at once (outside any handler), then runs one frame.
  void go(int room) {
    h.world().room_goto(room);
    h.step();
  }
  obj_test_btn* button(double x, double y, int depth = front) {
    return h.world().create<obj_test_btn>(x, y, depth);
  }
  // Press, one frame, release at (x2, y2), one frame.
  void drag(double x1, double y1, double x2, double y2) {
    h.press(0, x1, y1);
    h.step();
    h.release(0, x2, y2);
    h.step();
  }
  bool alive(int id) { return h.world().exists(id); }

  test::Harness h;
};

}  // namespace buttons
