// Robbers and manholes on the road: seating on flat, rising and falling road, the
// robber's feet over joints, steps, gaps and the race freeze, the rectangle hidden
// while it climbs or sinks (and how that looks), and the manhole's animations, its
// waiting robber, its culling, sounds and room end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "platform/skeleton/skeleton.h"
#include "race/obj_race_luke.h"
#include "race/obj_race_robber.h"
#include "race_fixture.h"
#include "shell/pause.h"
#include "shell/sound.h"

namespace {

using race_test::BareRace;
using race_test::Race;

double deg(double rad) {
  double a = rad * 180 / M_PI;
  return a < 0 ? a + 360 : a;
}

// A race without its car and without its road: the test lays its own pieces far
// below the generated road, so that only they are met and nearest.
class RobberGround : public BareRace {
 protected:
  static constexpr double below = 5000;  // under the generated road (pixels)

  RobberGround() {
    r.h.world().destroy_all<pc::obj_race_ground_c>();
    r.h.world().destroy_all<pc::obj_race_ground>();
    r.h.step();
    base_x = rc.cam_x + 200;
  }

  // A straight piece at x, its left end at y0 + below and its right end at nx + below.
  pc::obj_race_ground* piece(double x, double y0, double nx) {
    y0 += below;
    nx += below;
    auto* g = r.h.world().create<pc::obj_race_ground>(x, y0, rc.depth_road);
    g->numb = 10000 + static_cast<int>(x);
    g->vfmt = rc.v_format;
    g->dy.assign(2, y0);
    g->dy[1] = (y0 + nx) / 2;
    g->nx = nx;
    g->build_road_mesh();
    return g;
  }
  pc::obj_race_robber* robber(double x, double y) {
    return r.h.world().create<pc::obj_race_robber>(x, y, rc.depth_robber);
  }
  pc::obj_race_luke* luke(double x, double y) {
    return r.h.world().create<pc::obj_race_luke>(x, y, rc.depth_luke);
  }
  void follow(pc::obj_race_robber* rb) {
    rb->follow_ground();
    rb->put_on_road();
  }

  double base_x = 0;
};

struct RoadCase {
  const char* name;
  double y0, nx;  // heights at the piece's ends, above `below`
};

const RoadCase road_cases[] = {
    {"flat", 300, 300}, {"rising", 300, 220}, {"falling", 300, 380}, {"steep fall", 300, 440},
};

TEST_F(RobberGround, RobberAndManholeSitOnFlatRisingAndFallingRoad) {
  for (const RoadCase& c : road_cases) {
    SCOPED_TRACE(c.name);
    pc::obj_race_ground* g = piece(base_x, c.y0, c.nx);
    const double a = g->image_angle * M_PI / 180;
    // The road line: the piece's y plus the offset times -sin of its angle.
    auto line = [&](double px) { return g->y - (px - g->x) * std::sin(a); };
    // A falling piece's turned image ends short of its right end (the next piece
    // carries on there): the feet stay within it.
    for (double off : {40.0, 96.0, 120.0}) {
      SCOPED_TRACE(off);
      const double x = g->x + off;
      // Made 50 above the road, as the spawn functions place them.
      auto* rb = robber(x, line(x) - 50);
      EXPECT_DOUBLE_EQ(rb->x1, off - 25);
      EXPECT_DOUBLE_EQ(rb->x2, off + 25);
      EXPECT_NEAR(rb->y1, line(x - 25), 1e-9);
      EXPECT_NEAR(rb->y2, line(x + 25), 1e-9);
      EXPECT_NEAR(rb->y, line(x) + 60, 1e-9);
      const double foot_angle = deg(std::atan2(-(line(x + 25) - line(x - 25)), 50));
      EXPECT_NEAR(rb->image_angle, foot_angle, 1e-9);
      // Running on: the feet follow the piece.
      rb->x += 7;
      follow(rb);
      EXPECT_DOUBLE_EQ(rb->x1, off + 7 - 25);
      EXPECT_NEAR(rb->y, line(x + 7) + 60, 1e-9);
      EXPECT_NEAR(rb->image_angle, foot_angle, 1e-9);

      auto* lk = luke(x, line(x) - 50);
      EXPECT_NEAR(lk->y, line(x) + 20, 1e-9);
      EXPECT_NEAR(lk->image_angle, foot_angle, 1e-9);
      r.h.world().destroy(rb);
      r.h.world().destroy(lk);
    }
    r.h.world().destroy(g);
    r.h.step();
  }
}

TEST_F(RobberGround, FeetOnTwoPiecesOrAStepLevelTheRobberAtItsRightFoot) {
  struct Case {
    const char* name;
    double a0, an, b0, bn;  // the left piece's and the right piece's end heights
  } cases[] = {
      {"flat onto falling", 300, 300, 300, 380},
      {"rising onto rising", 340, 300, 300, 260},
      {"step 150 down", 300, 300, 450, 450},
      {"step 150 up", 450, 450, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::obj_race_ground* a = piece(base_x, c.a0, c.an);
    pc::obj_race_ground* b = piece(base_x + 192, c.b0, c.bn);
    const double x = b->x + 10;  // left foot on a, right foot on b
    auto* rb = robber(x, b->height_at(x) - 50);
    rb->y = b->height_at(x) + 60;
    follow(rb);
    EXPECT_DOUBLE_EQ(rb->x2, 10 + 25);
    EXPECT_NEAR(rb->y2, b->height_at(x + 25), 1e-9);
    EXPECT_EQ(rb->y1, rb->y2);
    EXPECT_NEAR(rb->y, rb->y2 + 60, 1e-9);
    EXPECT_EQ(rb->image_angle, 0);
    // Both feet on b again: the slope comes back.
    rb->x = b->x + 60;
    follow(rb);
    EXPECT_NEAR(rb->y1, b->height_at(b->x + 35), 1e-9);
    EXPECT_NEAR(rb->y, b->height_at(b->x + 60) + 60, 1e-9);
    r.h.world().destroy(rb);
    r.h.world().destroy(a);
    r.h.world().destroy(b);
    r.h.step();
  }
}

TEST_F(RobberGround, AFootOverNoRoadKeepsItsHeightAndTheFreezeKeepsBoth) {
  pc::obj_race_ground* g = piece(base_x, 300, 380);
  auto* rb = robber(g->x + 150, g->height_at(g->x + 150) - 50);
  const double x2 = rb->x2, y2 = rb->y2;
  // The right foot walks off the piece's end: it stays where it last stood.
  rb->x = g->x + 180;
  follow(rb);
  EXPECT_DOUBLE_EQ(rb->x1, 155);
  EXPECT_NEAR(rb->y1, g->height_at(g->x + 155), 1e-9);
  EXPECT_EQ(rb->x2, x2);
  EXPECT_EQ(rb->y2, y2);
  // Far above the road neither foot meets it (the segments reach 50 either way).
  const double y1 = rb->y1;
  rb->x = g->x + 96;
  rb->y -= 200;
  rb->follow_ground();
  EXPECT_EQ(rb->y1, y1);
  EXPECT_EQ(rb->y2, y2);
  // Frozen: nothing changes, also through the robber's own step.
  rb->y += 200;
  rc.pause = 1;
  r.h.step();
  EXPECT_EQ(rb->x1, 155);
  EXPECT_EQ(rb->y1, y1);
  rc.pause = 0;
  follow(rb);
  EXPECT_DOUBLE_EQ(rb->x1, 96 - 25);
  EXPECT_NEAR(rb->y1, g->height_at(g->x + 71), 1e-9);
}

// ---- the hidden rectangle --------------------------------------------------------

TEST_F(RobberGround, TheHiddenRectangleWhileClimbingSinkingAndBoarding) {
  pc::obj_race_ground* g = piece(base_x, 300, 300);
  auto* rb = robber(g->x + 96, g->y - 50);
  double l, t, rr, b;
  EXPECT_FALSE(rb->mask_rect(l, t, rr, b)) << "running is drawn plainly";
  struct Case {
    const char* anim;
    double angle;
    double cx, cy;  // the rectangle's centre from the robber (pixels)
  } cases[] = {
      {"hatch_jump_1", 0, -96, 24}, {"hatch_drop", 0, 90, 30}, {"exit", 0, 108, -84},
      {"hatch_jump_1", 90, 24, 96}, {"hatch_drop", 90, 30, -90}, {"exit", 90, -84 + 18, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.anim) + " at " + std::to_string(c.angle));
    ASSERT_TRUE(rt::skeleton_animation_set(*rb, c.anim));
    rb->image_angle = c.angle;
    rb->image_index = 10;
    double bl, bt, br, bb;
    ASSERT_TRUE(rt::skeleton_get_bounds(*rb, bl, bt, br, bb));
    ASSERT_TRUE(rb->mask_rect(l, t, rr, b));
    EXPECT_NEAR((l + rr) / 2 - rb->x, c.cx, 1e-9);
    EXPECT_NEAR((t + b) / 2 - rb->y, c.cy, 1e-9);
    EXPECT_NEAR(b - t, bb - bt, 1e-9);
    if (std::string(c.anim) == "exit") {
      EXPECT_NEAR(rr - l, 108, 1e-9);
      if (c.angle == 0) {
        EXPECT_NEAR(l - rb->x, 54, 1e-9);
        EXPECT_NEAR(rr - rb->x, 162, 1e-9);
      }
    } else {
      EXPECT_NEAR(rr - l, br - bl + 5, 1e-9);
    }
  }
}

// ---- the manhole -------------------------------------------------------------------

class Manhole : public BareRace {
 protected:
  Manhole() {
    rc.robber_create_counter = 1000000;  // no robber asked for by the clock
    g = r.generated().front();
    for (auto* p : r.generated())
      if (p->x > rc.cam_x + 300) {
        g = p;
        break;
      }
  }
  pc::obj_race_luke* luke() {
    return r.h.world().create<pc::obj_race_luke>(g->x + 96, g->y - 50, rc.depth_luke);
  }
  // Steps until the manhole's animation is no longer `anim` (at most `limit` frames).
  int play_out(pc::obj_race_luke* lk, const std::string& anim, int limit = 600) {
    int n = 0;
    while (rt::skeleton_animation_get(*lk) == anim && n < limit) {
      r.h.step();
      ++n;
    }
    return n;
  }
  pc::obj_race_ground* g = nullptr;
};

TEST_F(Manhole, OpensThenClosesAndTheClosingAsksForANewRobber) {
  auto* lk = luke();
  EXPECT_EQ(rt::skeleton_animation_get(*lk), "idle_close");
  rt::skeleton_animation_set(*lk, "hatch_ open2");
  const int open_frames = rt::skeleton_animation_get_frames(*lk, "hatch_ open2");
  EXPECT_NEAR(play_out(lk, "hatch_ open2"), open_frames, 1);
  EXPECT_EQ(rt::skeleton_animation_get(*lk), "idle_open");
  r.h.step(120);
  EXPECT_EQ(rt::skeleton_animation_get(*lk), "idle_open") << "it stays open";
  EXPECT_FALSE(r.h.logged("chell sbezhal!"));

  const int asked = rc.create_robber;
  rt::skeleton_animation_set(*lk, "hatch_close2");
  int n = 0;
  while (!r.h.logged("chell sbezhal!") && n < 600) {
    EXPECT_EQ(rc.create_robber, asked);
    r.h.step();
    ++n;
  }
  EXPECT_NEAR(n, rt::skeleton_animation_get_frames(*lk, "hatch_close2"), 1);
  EXPECT_EQ(rt::skeleton_animation_get(*lk), "idle_close");
  EXPECT_EQ(rc.create_robber, asked + 1);
  r.h.clear_debug();
  r.h.step(120);
  EXPECT_FALSE(r.h.logged("chell sbezhal!")) << "once per closing";
}

TEST_F(Manhole, HeldWithItsStartRobberItKeepsTheRobberInside) {
  rc.pause = 1;  // the robber's own states hold; the manhole goes on
  auto* lk = luke();
  lk->image_angle = 20;  // a slope, so that the turn shows
  auto* rb = r.h.world().create<pc::obj_race_robber>(lk->x + 300, lk->y, rc.depth_robber);
  lk->robber = rb->id;
  const double held_x = lk->x + 90 * std::cos(21 * M_PI / 180);
  struct Case {
    const char* name;
    int start;
    double speed;
    bool held;
  } cases[] = {{"playing", 1, 1, false}, {"held, no start", 0, 0, false}, {"held with start", 1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb->x = lk->x + 300;
    lk->start = c.start;
    lk->image_speed = c.speed;
    r.h.step();
    if (c.held) {
      EXPECT_NEAR(rb->x, held_x, 1e-9);
    } else {
      EXPECT_EQ(rb->x, lk->x + 300);
    }
  }
  // Its robber gone: nothing is held, nothing breaks.
  r.h.world().destroy(rb);
  r.h.step();
  EXPECT_TRUE(r.h.world().exists(lk->id));
}

TEST_F(Manhole, GoesBehindTheCameraAndStopsItsSoundsWhenItGoes) {
  auto* near = luke();
  near->snd_open = pc::sound_play(1, rc.loaded_luke_open);
  near->snd_close = pc::sound_play(1, rc.loaded_luke_close, 1);
  const int open = near->snd_open, close = near->snd_close;
  ASSERT_EQ(pc::audio_playing(close), 1);
  auto* far = r.h.world().create<pc::obj_race_luke>(rc.cam_x - 513, g->y, rc.depth_luke);
  auto* edge = r.h.world().create<pc::obj_race_luke>(rc.cam_x - 511, g->y, rc.depth_luke);
  const int far_id = far->id, edge_id = edge->id;
  r.h.step();
  EXPECT_FALSE(r.h.world().exists(far_id));
  EXPECT_TRUE(r.h.world().exists(edge_id));
  r.h.world().destroy(near);
  EXPECT_EQ(pc::audio_playing(open), 0);
  EXPECT_EQ(pc::audio_playing(close), 0);
}

TEST_F(Manhole, StaysThroughThePauseRoomAndGoesWithTheRaceRoom) {
  const int id = luke()->id;
  const int sprites = rt::skeleton_sprite_count();
  pc::pause_game();
  r.h.step();
  pc::unpause_game();
  r.h.step();
  ASSERT_EQ(r.h.world().room(), pc::rm_race);
  EXPECT_TRUE(r.h.world().exists(id));
  r.h.world().room_goto(pc::rm_menu);
  r.h.step();
  EXPECT_FALSE(r.h.world().exists(id));
  EXPECT_LT(rt::skeleton_sprite_count(), sprites) << "its skeleton is freed";
}

}  // namespace

namespace {

// A robber climbing out of a manhole and dropping into one on the race road, drawn:
// nothing of it shows inside its hidden rectangle (the pixels there are those of
// the road without it), some of it shows outside, and none at all before it climbs
// and once it has dropped (nothing pokes out below the road). PC_ROBBER_SHOT=dir
// keeps the pictures.
TEST(RobberLook, ClimbingOutAndDroppingInHideTheFigureInTheOpening) {
  Race r({.window_w = 1024, .window_h = 576});
  r.remove_car();
  r.h.world().destroy_all<pc::obj_race_robber>();  // the race's own first robber
  auto& rc = r.rc();
  rc.robber_create_counter = 1000000;
  pc::obj_race_ground* g = nullptr;
  for (auto* p : r.generated())
    if (p->x > rc.cam_x + 300) {
      g = p;
      break;
    }
  ASSERT_NE(g, nullptr);
  auto* lk = r.h.world().create<pc::obj_race_luke>(g->x + 96, g->y - 50, rc.depth_luke);
  rt::skeleton_animation_set(*lk, "idle_open");
  const double a = (lk->image_angle + 1) * M_PI / 180;
  auto* rb = r.h.world().create<pc::obj_race_robber>(lk->x + 90 * std::cos(a), g->y - 50, rc.depth_robber);
  rb->state = pc::obj_race_robber::st_copter;  // a state in which it only stands
  struct Pose {
    const char* anim;
    double at;  // fraction of the animation
    double x_from_luke;  // where the robber stands: held by the manhole, or dropping in
    bool hidden;         // nothing of it shows
  } poses[] = {{"hatch_jump_1", 0, 90, true},    {"hatch_jump_1", 0.15, 90, false},
               {"hatch_jump_1", 0.4, 90, false}, {"hatch_drop", 0.6, -50, false},
               {"hatch_drop", 0.8, -50, false},  {"hatch_drop", 0.99, -50, true}};
  for (const Pose& p : poses) {
    SCOPED_TRACE(std::string(p.anim) + " " + std::to_string(p.at));
    rb->x = lk->x + p.x_from_luke;
    rb->follow_ground();
    rb->put_on_road();
    rt::skeleton_animation_set(*rb, p.anim);
    rb->image_speed = 0;
    lk->image_speed = 0;
    rb->image_index = p.at * rt::skeleton_animation_get_frames(*rb, p.anim);
    double l, t, rr, b;
    ASSERT_TRUE(rb->mask_rect(l, t, rr, b));
    auto shot = [&](bool shown, const std::string& name) {
      rb->visible = shown;
      int w = 0;
      std::vector<unsigned char> v = race_test::shot_rgb(r.h, name, "PC_ROBBER_SHOT", &w);
      EXPECT_EQ(w, 1024);
      return v;
    };
    const std::string tag = std::string(p.anim) + "_" + std::to_string(static_cast<int>(p.at * 100));
    auto with = shot(true, "robber_" + tag + ".png");
    auto without = shot(false, "road_" + tag + ".png");
    int inside = 0, outside = 0;
    for (int y = 0; y < 576; ++y)
      for (int x = 0; x < 1024; ++x) {
        const size_t i = (static_cast<size_t>(y) * 1024 + x) * 3;
        const bool differs = with[i] != without[i] || with[i + 1] != without[i + 1] || with[i + 2] != without[i + 2];
        if (!differs) continue;
        const double wx = x + rc.cam_x + 0.5, wy = y + rc.cam_y + 0.5;
        // The rectangle's rim is a pixel wide either way.
        if (wx > l + 1 && wx < rr - 1 && wy > t + 1 && wy < b - 1)
          ++inside;
        else
          ++outside;
      }
    EXPECT_EQ(inside, 0);
    if (p.hidden) {
      EXPECT_EQ(outside, 0) << "still wholly in the opening";
    } else {
      EXPECT_GT(outside, 300) << "some of the robber shows";
    }
  }
}

}  // namespace
