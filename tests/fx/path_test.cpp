// Paths: geometry, following at a speed with per-point factors, the path-end event,
// end actions, relative and absolute paths, stale handles and frozen rooms.
#include <cmath>
#include <string>
#include <vector>

#include "fx_fixture.h"

namespace {

using fxtest::FxTest;

class obj_walker : public rt::Instance {
  RT_OBJECT(obj_walker, rt::Instance)
 public:
  std::vector<long> ends;  // frame numbers of the path-end events
  std::function<void(obj_walker&)> at_end;
  void on_path_end() override {
    ends.push_back(rt::world().frame_number());
    if (at_end) at_end(*this);
  }
};

int line_path(double x1, double y1, double f1, double x2, double y2, double f2) {
  int p = rt::path_add();
  rt::path_add_point(p, x1, y1, f1);
  rt::path_add_point(p, x2, y2, f2);
  return p;
}

// Frames until the walker's first path-end event (the frame that fires it counts).
int frames_to_end(FxTest& t, obj_walker* w, int limit = 1000) {
  for (int f = 1; f <= limit; ++f) {
    t.w.frame();
    if (!w->ends.empty()) return f;
  }
  return -1;
}

// ---- geometry ------------------------------------------------------------------------

TEST_F(FxTest, PathLengthPlacesAndSpeedsFollowItsPoints) {
  int p = rt::path_add();
  rt::path_add_point(p, 0, 0, 100);
  rt::path_add_point(p, 100, 0, 50);
  rt::path_add_point(p, 100, 100, 150);
  rt::path_add_point(p, 0, 100, 100);
  EXPECT_DOUBLE_EQ(rt::path_get_length(p), 300);
  EXPECT_DOUBLE_EQ(rt::path_get_x(p, 0.5), 100);
  EXPECT_DOUBLE_EQ(rt::path_get_y(p, 0.5), 50);
  EXPECT_DOUBLE_EQ(rt::path_get_speed(p, 0.5), 100);       // half way from 50 to 150
  EXPECT_DOUBLE_EQ(rt::path_get_speed(p, 1.0 / 6), 75);    // half way along the first side
  EXPECT_DOUBLE_EQ(rt::path_get_x(p, -1), 0);              // positions are clamped
  EXPECT_DOUBLE_EQ(rt::path_get_y(p, 2), 100);

  rt::path_set_closed(p, true);
  EXPECT_DOUBLE_EQ(rt::path_get_length(p), 400);
  EXPECT_DOUBLE_EQ(rt::path_get_x(p, 0.875), 0);
  EXPECT_DOUBLE_EQ(rt::path_get_y(p, 0.875), 50);
  EXPECT_DOUBLE_EQ(rt::path_get_speed(p, 0.875), 100);
}

TEST_F(FxTest, ASmoothPathRunsThroughItsEndsAndRoundsItsCorners) {
  int p = rt::path_add();
  rt::path_add_point(p, 0, 0, 100);
  rt::path_add_point(p, 100, 100, 100);
  rt::path_add_point(p, 200, 0, 100);
  double straight = rt::path_get_length(p);
  rt::path_set_kind(p, rt::PathKind::smooth);
  EXPECT_DOUBLE_EQ(rt::path_get_x(p, 0), 0);
  EXPECT_DOUBLE_EQ(rt::path_get_x(p, 1), 200);
  EXPECT_DOUBLE_EQ(rt::path_get_y(p, 1), 0);
  // The middle of the curve is half way to the corner point, and the curve is
  // shorter than the corner but longer than the chord.
  EXPECT_NEAR(rt::path_get_x(p, 0.5), 100, 1e-9);
  EXPECT_NEAR(rt::path_get_y(p, 0.5), 50, 1e-9);
  double smooth = rt::path_get_length(p);
  EXPECT_LT(smooth, straight);
  EXPECT_GT(smooth, 200);
}

TEST_F(FxTest, AnEmptyOrDeletedPathGivesZeros) {
  int p = rt::path_add();
  EXPECT_EQ(rt::path_get_length(p), 0);
  EXPECT_EQ(rt::path_get_x(p, 0.5), 0);
  rt::path_add_point(p, 7, 9, 100);
  EXPECT_EQ(rt::path_get_x(p, 0.5), 7);
  EXPECT_EQ(rt::path_get_y(p, 0.5), 9);
  rt::path_delete(p);
  EXPECT_FALSE(rt::path_exists(p));
  EXPECT_EQ(rt::path_get_x(p, 0.5), 0);
  EXPECT_EQ(rt::path_get_speed(p, 0.5), 0);
  rt::path_add_point(p, 1, 1, 100);  // harmless
  EXPECT_FALSE(rt::path_exists(p));
}

// ---- following -----------------------------------------------------------------------

struct TimingCase {
  double f1, f2;  // speed factors at the two points, percent
  int frames;     // frames until the end, from the closed form below
};

TEST_F(FxTest, APathWithSpeedFactorsTakesTheExpectedFrames) {
  // Speed twice the length per frame with factors f1 -> f2: each frame the position
  // grows by 2 (f1 + (f2 - f1) p) / 100, so p_n = (p_0 + c) r^n - c with
  // r = 1 + 2 (f2 - f1) / 100 and c = f1 / (f2 - f1); the end is the first n with p_n >= 1.
  auto closed_form = [](double f1, double f2) {
    double r = 1 + 2 * (f2 - f1) / 100, c = f1 / (f2 - f1);
    return static_cast<int>(std::ceil(std::log((1 + c) / c) / std::log(r)));
  };
  const TimingCase cases[] = {
      {1, 3, closed_form(1, 3)},   // a hint's fly-in
      {1, 2, closed_form(1, 2)},   // a hint's drag
      {3, 1, closed_form(3, 1)},   // slowing down
      {100, 100, 1},               // full speed: twice the length, at once
      {50, 50, 1},                 // exactly the length: the end in the first frame
      {25, 25, 2},
  };
  EXPECT_EQ(closed_form(1, 3), 29);
  EXPECT_EQ(closed_form(1, 2), 36);
  for (const auto& c : cases) {
    auto* wk = w.create<obj_walker>(0, 0, 0);
    int p = line_path(40, 300, c.f1, 440, 100, c.f2);  // the distance does not matter
    double len = rt::path_get_length(p);
    rt::path_start(wk->id, p, 2 * len, rt::PathAction::stop, true);
    EXPECT_EQ(frames_to_end(*this, wk), c.frames) << c.f1 << " -> " << c.f2;
    EXPECT_DOUBLE_EQ(wk->x, 440);
    EXPECT_DOUBLE_EQ(wk->y, 100);
    w.destroy(wk);
  }
}

TEST_F(FxTest, StopFiresTheEventOnceAndStaysAtTheEnd) {
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int p = line_path(0, 0, 100, 128, 0, 100);
  rt::path_start(wk->id, p, 8, rt::PathAction::stop, true);
  EXPECT_EQ(rt::path_index(wk->id), p);
  frames(8);
  EXPECT_DOUBLE_EQ(wk->x, 64);
  EXPECT_DOUBLE_EQ(rt::path_position(wk->id), 0.5);
  frames(8);
  EXPECT_EQ(wk->ends.size(), 1u);
  EXPECT_DOUBLE_EQ(wk->x, 128);
  EXPECT_EQ(rt::path_index(wk->id), rt::noone);
  EXPECT_DOUBLE_EQ(rt::path_position(wk->id), 1);
  frames(20);
  EXPECT_EQ(wk->ends.size(), 1u);
  EXPECT_DOUBLE_EQ(wk->x, 128);
}

struct ActionCase {
  rt::PathAction action;
  std::string name;
  std::vector<double> x_at_16s;  // x after 16, 32, 48 frames
  size_t events;                 // path ends within 48 frames
};

TEST_F(FxTest, EndActionsRestartContinueAndReverse) {
  // A 128-pixel path at 8 pixels per frame: 16 frames to an end.
  const ActionCase cases[] = {
      {rt::PathAction::restart, "restart", {0, 0, 0}, 3},
      {rt::PathAction::continue_, "continue", {128, 256, 384}, 3},
      {rt::PathAction::reverse, "reverse", {128, 0, 128}, 3},
  };
  for (const auto& c : cases) {
    auto* wk = w.create<obj_walker>(0, 0, 0);
    int p = line_path(0, 0, 100, 128, 0, 100);
    rt::path_start(wk->id, p, 8, c.action, true);
    for (int k = 0; k < 3; ++k) {
      frames(16);
      EXPECT_DOUBLE_EQ(wk->x, c.x_at_16s[k]) << c.name << " after " << 16 * (k + 1);
    }
    EXPECT_EQ(wk->ends.size(), c.events) << c.name;
    EXPECT_EQ(rt::path_index(wk->id), p) << c.name;
    frames(4);
    // Four frames on: on its way back, or on from where it started again.
    double expect = c.action == rt::PathAction::reverse ? 96 : c.x_at_16s[2] + 32;
    EXPECT_DOUBLE_EQ(wk->x, expect) << c.name;
    w.destroy(wk);
  }
}

TEST_F(FxTest, ARelativePathStartsWhereTheInstanceStands) {
  auto* rel = w.create<obj_walker>(500, 300, 0);
  auto* abs = w.create<obj_walker>(500, 300, 0);
  int p = line_path(0, 0, 100, 128, 64, 100);
  rt::path_start(rel->id, p, std::hypot(128.0, 64.0) / 16, rt::PathAction::stop, false);
  rt::path_start(abs->id, p, std::hypot(128.0, 64.0) / 16, rt::PathAction::stop, true);
  EXPECT_DOUBLE_EQ(rel->x, 500);  // stays where it stood
  EXPECT_DOUBLE_EQ(abs->x, 0);    // put on the path's start at once
  frames(8);
  EXPECT_NEAR(rel->x, 564, 1e-9);
  EXPECT_NEAR(rel->y, 332, 1e-9);
  EXPECT_NEAR(abs->x, 64, 1e-9);
  EXPECT_NEAR(abs->y, 32, 1e-9);
}

TEST_F(FxTest, ANegativeSpeedRunsTheWayBackFromTheEnd) {
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int p = line_path(0, 0, 100, 128, 0, 100);
  rt::path_start(wk->id, p, -8, rt::PathAction::stop, true);
  EXPECT_DOUBLE_EQ(wk->x, 128);
  EXPECT_DOUBLE_EQ(rt::path_position(wk->id), 1);
  EXPECT_EQ(frames_to_end(*this, wk), 16);
  EXPECT_DOUBLE_EQ(wk->x, 0);
}

TEST_F(FxTest, SettingThePositionMovesTheInstanceAtOnce) {
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int p = line_path(0, 0, 100, 128, 0, 100);
  rt::path_start(wk->id, p, 8, rt::PathAction::stop, true);
  rt::path_position_set(wk->id, 0.75);
  EXPECT_DOUBLE_EQ(wk->x, 96);
  EXPECT_EQ(frames_to_end(*this, wk), 4);
}

TEST_F(FxTest, PathEndStopsWithoutAnEvent) {
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int p = line_path(0, 0, 100, 128, 0, 100);
  rt::path_start(wk->id, p, 8, rt::PathAction::stop, true);
  frames(4);
  rt::path_end(wk->id);
  EXPECT_EQ(rt::path_index(wk->id), rt::noone);
  frames(30);
  EXPECT_DOUBLE_EQ(wk->x, 32);
  EXPECT_TRUE(wk->ends.empty());
  EXPECT_DOUBLE_EQ(rt::path_position(wk->id), 0.25);
}

TEST_F(FxTest, AHandlerCanChainTheNextPathFromThePathEnd) {
  // The hint's pattern: the end of one path starts the next.
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int first = line_path(0, 0, 100, 128, 0, 100);
  int second = line_path(128, 0, 100, 128, 64, 100);
  wk->at_end = [&](obj_walker& self) {
    if (self.ends.size() == 1) rt::path_start(self.id, second, 8, rt::PathAction::stop, true);
  };
  rt::path_start(wk->id, first, 8, rt::PathAction::stop, true);
  frames(20);
  EXPECT_EQ(rt::path_index(wk->id), second);
  EXPECT_DOUBLE_EQ(wk->x, 128);
  EXPECT_DOUBLE_EQ(wk->y, 32);
  frames(4);
  EXPECT_DOUBLE_EQ(wk->y, 64);
  EXPECT_EQ(wk->ends.size(), 2u);
}

TEST_F(FxTest, StaleInstanceAndPathHandlesAreHarmless) {
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int id = wk->id;
  int p = line_path(0, 0, 100, 128, 0, 100);
  rt::path_start(id, p, 8, rt::PathAction::stop, true);
  frames(2);
  w.destroy(id);
  frames(20);  // the follower is dropped
  EXPECT_EQ(rt::path_index(id), rt::noone);
  EXPECT_EQ(rt::path_position(id), 0);
  rt::path_start(id, p, 8, rt::PathAction::stop, true);
  rt::path_position_set(id, 0.5);
  rt::path_end(id);
  EXPECT_EQ(rt::path_index(id), rt::noone);

  // A deleted path stops its followers without an event.
  auto* other = w.create<obj_walker>(0, 0, 0);
  rt::path_start(other->id, p, 8, rt::PathAction::stop, true);
  rt::path_start(other->id, rt::noone, 8, rt::PathAction::stop, true);  // ignored
  frames(2);
  rt::path_delete(p);
  frames(20);
  EXPECT_EQ(rt::path_index(other->id), rt::noone);
  EXPECT_DOUBLE_EQ(other->x, 16);
  EXPECT_TRUE(other->ends.empty());
}

TEST_F(FxTest, AFollowerFrozenWithItsRoomGoesOnWhenTheRoomIsEnteredAgain) {
  w.room_set_persistent(1, true);
  auto* wk = w.create<obj_walker>(0, 0, 0);
  int id = wk->id;
  int p = line_path(0, 0, 100, 128, 0, 100);
  rt::path_start(id, p, 8, rt::PathAction::stop, true);
  frames(6);
  w.room_goto(2);
  frames(50);  // frozen: no progress
  w.room_goto(1);
  ASSERT_EQ(w.find<obj_walker>(id), wk);
  EXPECT_DOUBLE_EQ(wk->x, 48);
  EXPECT_EQ(frames_to_end(*this, wk), 10);
}

}  // namespace
