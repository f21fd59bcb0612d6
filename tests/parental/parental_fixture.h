// parental_fixture.h: the app headless in a chosen language and system, reaching
// the menu, with helpers for the parental gate (open it, find its right and wrong
// digits) and for reading the last drawn frame.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/services/asset_packs.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_block.h"
#include "shell/obj_btnParental.h"
#include "shell/obj_captcha.h"
#include "shell/obj_captcha_btn.h"
#include "shell/obj_captcha_close_btn.h"
#include "shell/obj_exit.h"

namespace parental {

struct Start {
  rt::Os os = rt::Os::desk;
  std::string lang = "en";  // stored in "settings.ini", its pack ready
  std::string ini_extra = "";
  int window_w = 256, window_h = 144;
  bool pixels = true;
};

inline test::HarnessOptions options(const Start& s) {
  test::HarnessOptions o;
  o.os = s.os;
  o.window_w = s.window_w;
  o.window_h = s.window_h;
  o.pixels = s.pixels;
  o.files = {{"settings.ini", "[main]\nlang=" + s.lang + "\n" + s.ini_extra}};
  const std::string lang = s.lang;
  o.before_start = [lang](rt::ServiceDoubles& d) {
    if (lang != "en") d.asset_packs->check_answers[lang] = rt::pack_ready;
  };
  return o;
}

using test::reach;

class ParentalTest : public ::testing::Test {
 public:  // the case tables reach in too
  // Starts the app and steps until it stands in the menu.
  void start(const Start& s = {}) {
    h.reset();  // one app at a time
    h = std::make_unique<test::Harness>(options(s));
    ASSERT_TRUE(reach(*h, pc::rm_menu));
    h->step();
  }

  rt::World& w() { return h->world(); }
  pc::obj_captcha* gate() { return h->first<pc::obj_captcha>(); }
  // Every piece of an open gate: dialog, digits, close button, dimmer.
  std::vector<int> pieces() {
    return {w().count<pc::obj_captcha>(), w().count<pc::obj_captcha_btn>(), w().count<pc::obj_captcha_close_btn>(),
            w().count<pc::obj_block>()};
  }
  // The digit button holding the right answer, or one holding a wrong one.
  pc::obj_captcha_btn* digit(bool right) {
    for (pc::obj_captcha_btn* b : w().all<pc::obj_captcha_btn>())
      if ((b->numb == gate()->correct_numb) == right) return b;
    return nullptr;
  }
  void tap(const rt::Instance* i) { h->tap(0, i->x, i->y); }
  void tap_parental_button() {
    auto* b = h->first<pc::obj_btnParental>();
    ASSERT_NE(b, nullptr);
    tap(b);
  }
  // Taps the right digit of the open gate.
  void answer_right() {
    ASSERT_NE(gate(), nullptr);
    pc::obj_captcha_btn* b = digit(true);
    ASSERT_NE(b, nullptr);
    tap(b);
  }
  // Through the menu's gate into the parental room.
  void enter_parental_room() {
    tap_parental_button();
    answer_right();
    h->step();
    ASSERT_EQ(w().room(), pc::rm_pc_new);
  }

  std::vector<std::string> urls() {
    std::vector<std::string> out;
    for (const rt::ServiceCall& c : h->calls().calls("url_open")) out.push_back(c.args[0].str());
    return out;
  }

  // The colour of the last drawn frame at a room point, 0..255 per channel.
  struct Rgb {
    int r = 0, g = 0, b = 0;
    bool grey(int tolerance = 12) const {
      return std::abs(r - g) <= tolerance && std::abs(g - b) <= tolerance && std::abs(r - b) <= tolerance;
    }
  };
  // The last drawn frame, read once.
  struct Frame {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    Rgb at(double room_x, double room_y) const {
      int ix = static_cast<int>((room_x - pc::deltaW) * w / pc::game_w);
      int iy = static_cast<int>((room_y - pc::deltaH) * h / pc::game_h);
      if (ix < 0 || iy < 0 || ix >= w || iy >= h || px.empty()) return {};
      const unsigned char* p = &px[(static_cast<size_t>(iy) * w + ix) * 4];
      return {p[0], p[1], p[2]};
    }
  };
  Frame frame() {
    Frame f;
    int surf = rt::application_surface();
    EXPECT_TRUE(rt::surface_get_pixels(surf, f.px));
    f.w = rt::surface_get_width(surf);
    f.h = rt::surface_get_height(surf);
    return f;
  }
  Rgb pixel(double room_x, double room_y) { return frame().at(room_x, room_y); }

  std::unique_ptr<test::Harness> h;
};

}  // namespace parental
