// soak_fixture.h: the real game headless without GL work (every draw handler runs,
// nothing is drawn), in English so that it reaches the menu on its first frame, with
// the moves of a player (taps on buttons where they stand, random taps on the screen)
// and the bounds that long runs must keep.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "harness.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace soak_test {

inline test::HarnessOptions soak_options(uint64_t seed = 1) {
  return {.seed = seed, .window_w = 256, .window_h = 144,
          .files = {{"settings.ini", "[main]\nlang=en\n"}}, .pixels = false};
}

// Taps the first instance of a kind where it stands.
template <class T>
void tap_first(test::Harness& h) {
  T* b = h.first<T>();
  ASSERT_NE(b, nullptr) << T::static_kind().name;
  h.tap(0, b->x, b->y);
}

// Steps until the room is entered (at most `limit` frames).
inline void until_room(test::Harness& h, int room, int limit = 600) {
  for (int i = 0; i < limit && h.world().room() != room; ++i) h.step();
  ASSERT_EQ(h.world().room(), room);
}

// The app at the menu.
class Soak : public ::testing::Test {
 protected:
  Soak() : h(soak_options()) {}
  void SetUp() override {
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_menu);
  }
  test::Harness h;
};

// Random taps on the visible screen, seeded: each one a pointer held for a few
// frames, then a pause of up to `max_gap` frames. Points within `keep_clear` pixels
// of an instance of `avoid` (buttons that would leave the room) are not tapped.
class RandomTaps {
 public:
  RandomTaps(uint32_t seed, int max_gap) : rng_(seed), max_gap_(max_gap) {}

  // A share (0 to 1) of the taps goes to the point that `aim` gives, while it gives one.
  using Aim = std::function<std::optional<std::pair<double, double>>()>;
  void aim(Aim a, double share) {
    aim_ = std::move(a);
    aim_share_ = share;
  }

  template <class Avoid>
  void run(test::Harness& h, long frames, double keep_clear) {
    const long end = h.frame() + frames;
    while (h.frame() < end) {
      const rt::ViewState& v = rt::view_state();
      double x = v.view_x + unit() * v.view_w, y = v.view_y + unit() * v.view_h;
      if (aim_ && unit() < aim_share_)
        if (const auto at = aim_()) std::tie(x, y) = *at;
      bool clear = true;
      for (const Avoid* a : h.world().all<Avoid>())
        clear &= std::max(std::abs(a->x - x), std::abs(a->y - y)) > keep_clear;
      if (!clear) continue;
      const int dev = static_cast<int>(rng_() % 5);
      const long hold = 1 + static_cast<long>(rng_() % 12);
      const long before = h.frame();
      h.press(dev, x, y);
      h.step(static_cast<int>(std::min(hold, end - h.frame())));
      ASSERT_GT(h.frame(), before) << "the app has ended";
      h.release(dev, x, y);
      ++taps_;
      h.step(static_cast<int>(std::min<long>(1 + rng_() % max_gap_, std::max(0L, end - h.frame()))));
    }
  }
  long taps() const { return taps_; }

 private:
  double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  std::mt19937 rng_;
  int max_gap_;
  Aim aim_;
  double aim_share_ = 0;
  long taps_ = 0;
};

// Holdings sampled over a long run: for every resource and every kind, the highest
// count of the later half may pass that of the earlier half by at most
// `allowance(name, highest earlier)`. A count that keeps growing passes any such bound.
template <class Allowance>
void expect_bounded(const std::vector<test::Holdings>& samples, Allowance allowance) {
  ASSERT_GE(samples.size(), 2u);
  std::map<std::string, std::vector<int>> series;  // name -> count at each sample
  for (size_t i = 0; i < samples.size(); ++i)
    for (const auto& [name, n] : test::holdings_table(samples[i])) {
      std::vector<int>& s = series[name];
      s.resize(samples.size(), 0);
      s[i] = n;
    }
  const size_t half = samples.size() / 2;
  for (const auto& [name, s] : series) {
    const int early = *std::max_element(s.begin(), s.begin() + half);
    const int late = *std::max_element(s.begin() + half, s.end());
    EXPECT_LE(late, early + allowance(name, early))
        << name << ": at most " << early << " in the earlier half, " << late << " in the later";
  }
}

// The entries that differ between two holdings, as "name a -> b".
inline std::string changes(const test::Holdings& a, const test::Holdings& b) {
  std::map<std::string, std::pair<int, int>> both;
  for (const auto& [name, n] : test::holdings_table(a)) both[name].first = n;
  for (const auto& [name, n] : test::holdings_table(b)) both[name].second = n;
  std::string out;
  for (const auto& [name, ab] : both)
    if (ab.first != ab.second)
      out += (out.empty() ? "" : ", ") + name + " " + std::to_string(ab.first) + " -> " +
             std::to_string(ab.second);
  return out;
}

}  // namespace soak_test
