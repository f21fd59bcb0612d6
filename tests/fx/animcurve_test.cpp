// Animation curves: channels by name and number, linear and smooth reading, clamping.
#include "fx_fixture.h"

namespace {

using fxtest::FxTest;

// Serves both as a point to put into a channel and as a reading expected back from one.
struct At {
  double pos, value;
};

TEST_F(FxTest, ALinearChannelReadsBetweenItsPointsAndClamps) {
  int c = rt::animcurve_create();
  int ch = rt::animcurve_channel_add(c, "height");
  EXPECT_EQ(ch, 0);
  // Added out of order: they are kept sorted by position.
  rt::animcurve_point_add(c, ch, 1.0, 0.25);
  rt::animcurve_point_add(c, ch, 0.0, 0.0);
  rt::animcurve_point_add(c, ch, 0.5, 1.0);
  // Between points the value goes by the share of the gap covered: 0.9 is 0.8 of the way from 0.5
  // to 1, so 1 - 0.8 * 0.75 = 0.4. Positions -3 and 7 lie outside the points and take the first
  // and last values.
  const At cases[] = {{0, 0},        {0.25, 0.5},  {0.5, 1},   {0.75, 0.625}, {1, 0.25},
                      {-3, 0},       {7, 0.25},    {0.1, 0.2}, {0.9, 0.4}};
  for (const auto& a : cases)
    EXPECT_NEAR(rt::animcurve_channel_evaluate(c, ch, a.pos), a.value, 1e-12) << a.pos;
  EXPECT_NEAR(rt::animcurve_channel_evaluate(c, "height", 0.25), 0.5, 1e-12);
}

TEST_F(FxTest, BeyondItsFirstAndLastPointsAChannelHoldsTheirValues) {
  int c = rt::animcurve_create();
  int ch = rt::animcurve_channel_add(c, "pulse");
  rt::animcurve_point_add(c, ch, 0.2, 3);
  rt::animcurve_point_add(c, ch, 0.6, 5);
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, ch, 0), 3);
  // 0.4 is midway between 0.2 and 0.6, so the value is midway between 3 and 5.
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, ch, 0.4), 4);
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, ch, 1), 5);
  rt::animcurve_point_add(c, ch, 0.6, 9);  // the same position: a new value
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, ch, 1), 9);
}

TEST_F(FxTest, ASmoothChannelPassesThroughItsPointsWithoutCorners) {
  int c = rt::animcurve_create();
  int ch = rt::animcurve_channel_add(c, "ease", rt::CurveInterp::smooth);
  // The ends mirror each other around the peak, which is what lets the readings at 0.25 and 0.75
  // be compared.
  const At pts[] = {{0, 0}, {0.5, 1}, {1, 0}};
  for (const auto& p : pts) rt::animcurve_point_add(c, ch, p.pos, p.value);
  for (const auto& p : pts) EXPECT_NEAR(rt::animcurve_channel_evaluate(c, ch, p.pos), p.value, 1e-12);
  // Rounder than the straight lines: above them between the points, and symmetric.
  double q = rt::animcurve_channel_evaluate(c, ch, 0.25);
  EXPECT_GT(q, 0.5);
  EXPECT_LT(q, 1);
  EXPECT_NEAR(rt::animcurve_channel_evaluate(c, ch, 0.75), q, 1e-12);
  // No corner at the peak: the slopes just either side agree.
  double h = 1e-6;
  // One-sided slopes over a tiny step. Straight lines through these points would give about 2 on
  // the left and -2 on the right, far outside the tolerance.
  double left = (rt::animcurve_channel_evaluate(c, ch, 0.5) - rt::animcurve_channel_evaluate(c, ch, 0.5 - h)) / h;
  double right = (rt::animcurve_channel_evaluate(c, ch, 0.5 + h) - rt::animcurve_channel_evaluate(c, ch, 0.5)) / h;
  EXPECT_NEAR(left, right, 1e-4);
  // Two points: a smooth channel is the straight line between them.
  int line = rt::animcurve_channel_add(c, "line", rt::CurveInterp::smooth);
  // From 2 to 4 over the whole range, 0.3 reads 2 + 0.3 * 2 = 2.6.
  rt::animcurve_point_add(c, line, 0, 2);
  rt::animcurve_point_add(c, line, 1, 4);
  EXPECT_NEAR(rt::animcurve_channel_evaluate(c, line, 0.3), 2.6, 1e-12);
}

TEST_F(FxTest, ChannelsAreNumberedInOrderAndFoundByName) {
  int c = rt::animcurve_create();
  EXPECT_EQ(rt::animcurve_channel_add(c, "a"), 0);
  EXPECT_EQ(rt::animcurve_channel_add(c, "b"), 1);
  // Adding a name twice hands back the first number and makes no second channel, so the count
  // below stays 2.
  EXPECT_EQ(rt::animcurve_channel_add(c, "a"), 0);  // already there
  EXPECT_EQ(rt::animcurve_channel_count(c), 2);
  EXPECT_EQ(rt::animcurve_channel_index(c, "b"), 1);
  EXPECT_EQ(rt::animcurve_channel_index(c, "zz"), -1);
  rt::animcurve_point_add(c, 1, 0.5, 8);
  // The point went in by number and is read by name. With a single point, its value also holds
  // away from its position.
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, "b", 0.9), 8);
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, "a", 0.9), 0);  // no points
}

TEST_F(FxTest, StaleCurvesAndUnknownChannelsReadZero) {
  int c = rt::animcurve_create();
  int ch = rt::animcurve_channel_add(c, "x");
  rt::animcurve_point_add(c, ch, 0, 5);
  // Only channel 0 exists, so 3 is past the end and -1 is below the start.
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, 3, 0.5), 0);
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, -1, 0.5), 0);
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, "nope", 0.5), 0);
  // From here the handle is dead: reads give 0, adding a channel gives -1, and adding a point does
  // nothing.
  rt::animcurve_destroy(c);
  EXPECT_FALSE(rt::animcurve_exists(c));
  EXPECT_EQ(rt::animcurve_channel_evaluate(c, ch, 0.5), 0);
  EXPECT_EQ(rt::animcurve_channel_add(c, "y"), -1);
  rt::animcurve_point_add(c, ch, 0.5, 1);
  EXPECT_EQ(rt::animcurve_channel_count(c), 0);
}

}  // namespace

namespace {

using fxtest::FxTest;

TEST_F(FxTest, ACurveReadFromJsonHasItsChannelsInOrderAndABadTextMakesNone) {
  const int c = rt::animcurve_from_json(
      R"({"channels": [{"name": "a", "points": [[0, 1], [1, 3]]},
                       {"name": "b", "interp": "smooth", "points": [[0, 0], [0.5, 1], [1, 0]]}]})");
  // The checks below need a live curve, so a failed parse ends the test here.
  ASSERT_NE(c, rt::noone);
  EXPECT_EQ(rt::animcurve_channel_count(c), 2);
  EXPECT_EQ(rt::animcurve_channel_index(c, "b"), 1);
  // Channel "a" names no interpolation and reads as linear: 1 + 0.25 * 2 = 1.5.
  EXPECT_NEAR(rt::animcurve_channel_evaluate(c, 0, 0.25), 1.5, 1e-12);
  // A linear channel would read exactly 0.5 here, so a higher value shows that the "interp" entry
  // was used.
  EXPECT_GT(rt::animcurve_channel_evaluate(c, "b", 0.25), 0.5) << "smooth";
  // Among these are a channel with no name, a point with one number, an unknown interpolation and
  // a position that is not a number. One bad entry rejects the whole curve.
  const char* bad[] = {"", "[]", "{}", R"({"channels": [{"points": []}]})",
                       R"({"channels": [{"name": "a", "points": [[0]]}]})",
                       R"({"channels": [{"name": "a", "interp": "cubic", "points": []}]})",
                       R"({"channels": [{"name": "a", "points": [["x", 1]]}]})"};
  for (const char* t : bad) EXPECT_EQ(rt::animcurve_from_json(t), rt::noone) << t;
  EXPECT_EQ(rt::animcurve_load("/nonexistent/curve.json"), rt::noone);
}

}  // namespace
