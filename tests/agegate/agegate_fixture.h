// agegate_fixture.h: the real app headless, started in English on the menu; the
// network's age request then leads the next menu entry into the age gate (room 6).
// Helpers reach the window, the picker and its buttons and drive the drum.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/world.h"
#include "services/ads_globals.h"
#include "services/obj_age_input_btn.h"
#include "services/obj_age_input_confirm.h"
#include "services/obj_age_input_link.h"
#include "services/obj_age_input_list.h"
#include "services/obj_age_input_window.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "text/lang_state.h"

namespace agegate_test {

constexpr int test_year = 2027;

inline std::string cmp(const std::string& action) {
  return R"({"id":"iron_source","type":"cmp","action":")" + action + R"("})";
}

// The ("ads_counter", ...) reports, as their JSON texts, in order.
inline std::vector<std::string> ads_counter(test::Harness& h) {
  std::vector<std::string> out;
  for (const auto& c : h.calls().calls("Yandex_reportEvent_ext"))
    if (c.args.size() == 2 && c.args[0].str() == "ads_counter") out.push_back(c.args[1].str());
  return out;
}

class AgeGate : public ::testing::Test {
 protected:
  test::HarnessOptions options(bool pixels = false) {
    test::HarnessOptions o;
    o.window_w = 1024;
    o.window_h = 576;
    o.files = {{"settings.ini", "[main]\nlang=en\n"}};
    o.pixels = pixels;
    o.before_start = [](rt::ServiceDoubles& d) { d.device->year = test_year; };
    return o;
  }
  void start(test::HarnessOptions o) {
    h.reset();
    h = std::make_unique<test::Harness>(std::move(o));
    h->step();
    ASSERT_EQ(w().room(), pc::rm_menu);
  }
  // The age request, then the menu again: the detour into room 6 (one frame run there).
  void open_gate(const std::string& lang = "en", bool pixels = false) {
    start(options(pixels));
    h->reply_in(1, cmp("age_gate"));
    h->step();
    ASSERT_EQ(pc::show_age_window, 1);
    pc::current_mod = lang;
    w().room_goto(pc::rm_menu);
    ASSERT_EQ(w().room(), pc::rm_age_input);
    h->step();
    h->calls().clear();
  }

  rt::World& w() { return h->world(); }
  pc::obj_age_input_window* window() { return h->first<pc::obj_age_input_window>(); }
  pc::obj_age_input_list* picker() { return h->first<pc::obj_age_input_list>(); }
  pc::obj_age_input_confirm* confirm() { return h->first<pc::obj_age_input_confirm>(); }
  pc::obj_age_input_btn* button(int type) {
    for (auto* b : w().all<pc::obj_age_input_btn>())
      if (b->type == type) return b;
    return nullptr;
  }

  // A press in the year box and its release: the picker opens; its buttons' deaf
  // frames then pass.
  void open_picker() {
    h->tap(0, window()->x, window()->y);
    ASSERT_NE(picker(), nullptr);
    h->step(pc::obj_age_input_btn::deaf_frames);
  }
  void press_button(int type) {
    auto* b = button(type);
    ASSERT_NE(b, nullptr);
    h->tap(0, b->x, b->y);
  }
  // A tap on the drum `rows` rows from its centre: pressed inside the drum's window,
  // lifted (before the next step sees the finger move) `rows` rows away. Runs the
  // frame of the lift.
  void tap_drum(int rows) {
    auto* p = picker();
    const double dy = rows * p->space;
    h->press(0, p->x, p->y + std::clamp(dy, -95.0, 95.0));
    h->step();
    h->move(0, p->x, p->y + dy);
    h->release(0, p->x, p->y + dy);
    h->step();
  }
  // Steps until the drum rests (at most `limit` frames); the frames run.
  int settle(int limit = 600) {
    int n = 0;
    while (picker() && (picker()->scr_spd != 0 || picker()->md == 1) && n < limit) {
      h->step();
      ++n;
    }
    return n;
  }
  // Glides the drum onto `row` with one-row taps.
  void drum_to(int row) {
    while (picker() && picker()->age != row) {
      tap_drum(row > picker()->age ? 1 : -1);
      settle();
    }
  }
  // Presses confirm and runs its press animation to the click.
  void confirm_press() {
    auto* c = confirm();
    ASSERT_NE(c, nullptr);
    const double cx = c->x, cy = c->y;  // the click may end the room, and the button with it
    h->press(0, cx, cy);
    h->step(pc::obj_age_input_confirm::anim_steps);
    h->release(0, cx, cy);
    h->step();
  }

  std::unique_ptr<test::Harness> h;
};

}  // namespace agegate_test
