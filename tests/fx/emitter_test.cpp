// Emitters: regions and distributions, bursts, streams and their chances.
#include <cmath>
#include <string>

#include "fx_fixture.h"

namespace {

using fxtest::FxTest;

struct RegionCase {
  rt::PsShape shape;
  rt::PsDistr distr;
  std::string name;
};

// Region from (100, 50) to (200, 90): centre (150, 70), half sizes 50 and 20.
constexpr double x1 = 100, x2 = 200, y1 = 50, y2 = 90, cx = 150, cy = 70, hw = 50, hh = 20;
constexpr double eps = 1e-9;

bool inside(rt::PsShape s, double x, double y) {
  double u = (x - cx) / hw, v = (y - cy) / hh;
  switch (s) {
    case rt::PsShape::rectangle:
      return std::fabs(u) <= 1 + eps && std::fabs(v) <= 1 + eps;
    case rt::PsShape::ellipse:
      return u * u + v * v <= 1 + eps;
    case rt::PsShape::diamond:
      return std::fabs(u) + std::fabs(v) <= 1 + eps;
    case rt::PsShape::line: {
      // On the segment from the first corner to the second.
      double cross = (x - x1) * (y2 - y1) - (y - y1) * (x2 - x1);
      return std::fabs(cross) < 1e-6 && x >= x1 - eps && x <= x2 + eps;
    }
  }
  return false;
}

TEST_F(FxTest, ABurstStaysInItsRegionAndFillsIt) {
  const RegionCase cases[] = {
      {rt::PsShape::rectangle, rt::PsDistr::linear, "rectangle"},
      {rt::PsShape::rectangle, rt::PsDistr::gaussian, "rectangle gaussian"},
      {rt::PsShape::ellipse, rt::PsDistr::linear, "ellipse"},
      {rt::PsShape::ellipse, rt::PsDistr::gaussian, "ellipse gaussian"},
      {rt::PsShape::diamond, rt::PsDistr::linear, "diamond"},
      {rt::PsShape::diamond, rt::PsDistr::gaussian, "diamond gaussian"},
      {rt::PsShape::line, rt::PsDistr::linear, "line"},
      {rt::PsShape::line, rt::PsDistr::gaussian, "line gaussian"},
  };
  for (const auto& c : cases) {
    rt::fx_reset();
    int sys = rt::part_system_create();
    int t = rt::part_type_create();  // at rest
    int em = rt::part_emitter_create(sys);
    rt::part_emitter_region(sys, em, x1, x2, y1, y2, c.shape, c.distr);
    rt::part_emitter_burst(sys, em, t, 2000);
    auto ps = rt::part_particles_state(sys);
    ASSERT_EQ(ps.size(), 2000u) << c.name;
    double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
    int near_centre = 0;
    for (const auto& p : ps) {
      ASSERT_TRUE(inside(c.shape, p.x, p.y)) << c.name << " at " << p.x << ", " << p.y;
      lo_x = std::min(lo_x, p.x);
      hi_x = std::max(hi_x, p.x);
      lo_y = std::min(lo_y, p.y);
      hi_y = std::max(hi_y, p.y);
      if (std::fabs(p.x - cx) < hw / 2) ++near_centre;
    }
    // Spread over the region, not heaped at one place (a gaussian less so).
    EXPECT_GT(hi_x - lo_x, (c.distr == rt::PsDistr::linear ? 1.5 : 1.0) * hw) << c.name;
    EXPECT_GT(hi_y - lo_y, 1.0 * hh) << c.name;
    // The inner half of the width holds half of a linear rectangle's particles, and
    // clearly more of a gaussian's.
    double share = near_centre / 2000.0;
    if (c.shape == rt::PsShape::rectangle && c.distr == rt::PsDistr::linear) {
      EXPECT_NEAR(share, 0.5, 0.05);
    }
    if (c.distr == rt::PsDistr::gaussian) {
      EXPECT_GT(share, 0.65) << c.name;
    }
  }
}

TEST_F(FxTest, AnEllipseIsFilledEvenlyNotCrowdedAtItsCentre) {
  int sys = rt::part_system_create();
  int t = rt::part_type_create();
  int em = rt::part_emitter_create(sys);
  rt::part_emitter_region(sys, em, -100, 100, -100, 100, rt::PsShape::ellipse, rt::PsDistr::linear);
  rt::part_emitter_burst(sys, em, t, 4000);
  int inner = 0;  // within half the radius: a quarter of the area
  for (const auto& p : rt::part_particles_state(sys))
    if (std::hypot(p.x, p.y) < 50) ++inner;
  EXPECT_NEAR(inner / 4000.0, 0.25, 0.03);
}

TEST_F(FxTest, ANegativeCountEmitsOneParticleWithThatChance) {
  int sys = rt::part_system_create();
  int em = rt::part_emitter_create(sys);
  int t = rt::part_type_create();
  rt::part_type_life(t, 1, 1);  // each one is counted in the frame it was made only
  rt::part_emitter_stream(sys, em, t, -4);
  int made = 0;
  for (int f = 0; f < 4000; ++f) {
    frames(1);
    int n = rt::part_particles_count(sys);
    ASSERT_LE(n, 1);
    made += n;
  }
  EXPECT_NEAR(made, 1000, 120);  // one in four frames

  int bursts = 0;
  for (int i = 0; i < 2000; ++i) {
    rt::part_particles_clear(sys);
    rt::part_emitter_burst(sys, em, t, -2);
    bursts += rt::part_particles_count(sys);
  }
  EXPECT_NEAR(bursts, 1000, 110);
}

TEST_F(FxTest, ANewStreamReplacesTheEmittersOldOne) {
  int sys = rt::part_system_create();
  int em = rt::part_emitter_create(sys);
  int a = rt::part_type_create(), b = rt::part_type_create();
  rt::part_emitter_stream(sys, em, a, 5);
  frames(1);
  rt::part_emitter_stream(sys, em, b, 2);
  frames(1);
  int of_a = 0, of_b = 0;
  for (const auto& p : rt::part_particles_state(sys)) (p.type == a ? of_a : of_b)++;
  EXPECT_EQ(of_a, 5);
  EXPECT_EQ(of_b, 2);
}

TEST_F(FxTest, AMovedRegionEmitsAtItsNewPlace) {
  // The game moves its emitters every frame (a trail behind a moving car).
  int sys = rt::part_system_create();
  int em = rt::part_emitter_create(sys);
  int t = rt::part_type_create();
  rt::part_type_life(t, 1, 1);
  rt::part_emitter_stream(sys, em, t, 3);
  for (int f = 0; f < 5; ++f) {
    double at = 100.0 * f;
    rt::part_emitter_region(sys, em, at - 8, at + 8, 20, 36, rt::PsShape::rectangle, rt::PsDistr::linear);
    frames(1);
    for (const auto& p : rt::part_particles_state(sys)) {
      EXPECT_NEAR(p.x, at, 8 + 1e-9);
      EXPECT_NEAR(p.y, 28, 8 + 1e-9);
    }
  }
}

}  // namespace
