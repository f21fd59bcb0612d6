// promo_fixture.h: the real app headless in English on a small window, run until it
// stands in the menu, with the promotion doubles set up before the start.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "harness.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/obj_ipromo_control.h"
#include "shell/game.h"

namespace promo_test {

class PromoTest : public ::testing::Test {
 protected:
  // Starts the app as `os` and runs it into the menu; `setup` sees the doubles first.
  // With `ready`, the single-promotion service says it is ready as soon as its
  // scheduler exists, before the menu is entered.
  void start(rt::Os os, std::function<void(rt::ServiceDoubles&)> setup = {}, bool ready = false) {
    h.reset();
    h = std::make_unique<test::Harness>(test::HarnessOptions{
        .os = os,
        .window_w = 256,
        .window_h = 144,
        .before_start = std::move(setup),
        .files = {{"settings.ini", "[main]\nlang=en\n"}}});
    bool told = false;
    while (w().room() != pc::rm_menu && h->frame() < 900) {
      if (ready && !told && w().any<pc::obj_ipromo_control>()) {
        h->reply_in(1, R"({"id":"IPromo"})");
        told = true;
      }
      h->step();
    }
    ASSERT_TRUE(told || !ready);
    ASSERT_EQ(w().room(), pc::rm_menu);
    entry = h->frame();
  }
  rt::World& w() { return h->world(); }
  rt::ServiceDoubles& d() { return h->doubles(); }
  // Steps until `done` holds (at most `limit` frames); whether it did.
  bool until(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i) h->step();
    return done();
  }

  std::unique_ptr<test::Harness> h;
  long entry = 0;  // the frame the menu was entered in
};

}  // namespace promo_test
