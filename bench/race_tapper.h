// race_tapper.h: the busy chase's random taps, shared by the race benches so that
// they play the same race (same seed, same taps, same frames).
// Depends on: platform/core (world, view), platform/input (pointer injection), race
// (obstacles), shell (pause button).
#pragma once

#include <random>
#include <vector>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "race/obj_race_byaka.h"
#include "shell/obj_btnHome.h"

namespace bench {

// Random taps on pointer 0, in room pixels through the current view: a press every
// 10 to 30 frames, released 2 to 8 frames later where it went down.
class Tapper {
 public:
  // Before each frame: presses or releases when one is due.
  void before_frame(rt::World& w) {
    ++frame_;
    if (held_ && frame_ >= release_at_) {
      rt::input_pointer_up(0, x_, y_);
      held_ = false;
      next_press_ = frame_ + between_(rng_);
    } else if (!held_ && frame_ >= next_press_) {
      aim(w);
      rt::input_pointer_down(0, x_, y_);
      held_ = true;
      release_at_ = frame_ + hold_(rng_);
      ++taps;
    }
  }
  long taps = 0, on_obstacles = 0;

 private:
  // Half the time a live obstacle in view, when there is one; else a point of the
  // view off the pause button (a tap there would leave the race).
  void aim(rt::World& w) {
    const rt::ViewState& v = rt::view_state();
    auto in_view = [&v](double px, double py) {
      return px >= v.view_x && px < v.view_x + v.view_w && py >= v.view_y && py < v.view_y + v.view_h;
    };
    std::vector<pc::obj_race_byaka*> live;
    for (pc::obj_race_byaka* b : w.all<pc::obj_race_byaka>())
      if (b->live() && in_view(b->x, b->y)) live.push_back(b);
    if (!live.empty() && coin_(rng_)) {
      const pc::obj_race_byaka* b = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng_)];
      x_ = b->x;
      y_ = b->y;
      ++on_obstacles;
      return;
    }
    rt::Instance::Box pause{0, 0, 0, 0};
    if (auto* btn = w.first<pc::obj_btnHome>()) btn->bbox(pause);
    do {
      x_ = v.view_x + unit_(rng_) * v.view_w;
      y_ = v.view_y + unit_(rng_) * v.view_h;
    } while (x_ >= pause.left - 20 && x_ <= pause.right + 20 && y_ >= pause.top - 20 && y_ <= pause.bottom + 20);
  }

  std::mt19937 rng_{20240601};
  std::uniform_int_distribution<long> between_{10, 30}, hold_{2, 8};
  std::uniform_real_distribution<double> unit_{0, 1};
  std::bernoulli_distribution coin_{0.5};
  long frame_ = 0, next_press_ = 30, release_at_ = 0;
  bool held_ = false;
  double x_ = 0, y_ = 0;
};

}  // namespace bench
