// Clouds: their look, their height, scrolling with the road plus their own drift,
// and the jump far ahead once 512 pixels behind the view.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_cloud.h"
#include "scenery_fixture.h"

namespace scenery {
namespace {

using pc::obj_race_cloud;

obj_race_cloud* make_cloud(test::Harness& h, double x, double y, double spd) {
  auto* c = h.world().create<obj_race_cloud>(x, y, -3);
  c->spd = spd;
  return c;
}

TEST_F(SceneryTest, CloudIsAStillBuiltInCloudAtHalfScale) {
  std::map<int, int> looks;
  std::set<int> builtin;
  for (int n = 1; n <= 5; ++n) builtin.insert(rt::sprite_builtin("spr_cloud_" + std::to_string(n)));
  ASSERT_EQ(builtin.size(), 5u);
  ASSERT_EQ(builtin.count(rt::noone), 0u);
  for (int n = 0; n < 60; ++n) {
    obj_race_cloud* c = make_cloud(*h, 100 + n, 100, -0.3);
    EXPECT_EQ(builtin.count(c->sprite_index), 1u);
    EXPECT_EQ(c->image_speed, 0);
    EXPECT_EQ(c->image_xscale, 0.5);
    EXPECT_EQ(c->image_yscale, 0.5);
    ++looks[c->sprite_index];
  }
  EXPECT_EQ(looks.size(), 5u) << "each of the five looks turns up";
  h->step(3);
  for (obj_race_cloud* c : h->world().all<obj_race_cloud>()) EXPECT_EQ(c->image_index, 0);
  // The built-in images are shared: destroying clouds leaves them for the next ones.
  h->world().destroy_all<obj_race_cloud>();
  for (int s : builtin) EXPECT_TRUE(rt::sprite_exists(s));
}

TEST_F(SceneryTest, CloudKeepsItsHeightAndScrollsWithTheRoadPlusItsDrift) {
  obj_race_cloud* c = make_cloud(*h, 900, 150, -0.25);
  for (int f = 1; f <= 60; ++f) {
    // The view wanders up and down and forward; the cloud does not care.
    view_at(f * 12, 200 * std::sin(f / 7.0));
    h->step();
    ASSERT_DOUBLE_EQ(c->y, 150);
    ASSERT_NEAR(c->x, 900 - 0.25 * f, 1e-9);
    ASSERT_NEAR(c->xx, -0.25 * f, 1e-9);
  }
}

TEST_F(SceneryTest, CloudJumpsFarAheadOnce512PixelsBehindTheView) {
  const double spd = -0.3, step = 20;
  obj_race_cloud* c = make_cloud(*h, 300, 120, spd);
  std::set<int> extras;
  int jumps = 0;
  double start = c->xstart;
  for (int f = 1; f <= 1200; ++f) {
    const double before = c->x;
    view_at(f * step, 0);
    h->step();
    const double left = view_left();
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_DOUBLE_EQ(c->y, 120);
    if (c->xstart != start) {
      ++jumps;
      // Behind by more than 512 in this frame, not in the last.
      const double drifted = before + spd;
      EXPECT_LT(drifted, left - 512);
      EXPECT_GE(before, left - step - 512);
      const double extra = c->xstart - start - 2 * 1024;
      EXPECT_EQ(extra, std::floor(extra));
      EXPECT_GE(extra, 100);
      EXPECT_LE(extra, 200);
      extras.insert(static_cast<int>(extra));
      // It comes back beyond the view's right edge, and the drift goes on.
      EXPECT_DOUBLE_EQ(c->x, c->xstart + c->xx);
      EXPECT_GT(c->x, left + 1024);
      EXPECT_NEAR(c->xx, spd * f, 1e-9);
      start = c->xstart;
    } else {
      ASSERT_GE(c->x, left - 512);
    }
  }
  EXPECT_GE(jumps, 8);
  EXPECT_GE(extras.size(), 4u) << "the extra distance is rolled at each jump";
}

}  // namespace
}  // namespace scenery
