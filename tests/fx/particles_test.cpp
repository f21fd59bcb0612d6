// Particles: life and counts, colour and alpha stages, motion against its formulas,
// types outliving their makers, stale handles and the automatic drawer.
#include <cmath>
#include <functional>
#include <string>

#include "fx_fixture.h"

namespace {

using fxtest::FxTest;
// Types take angles in degrees, while std::cos and std::sin want radians.
constexpr double deg = M_PI / 180.0;

// One particle of a fresh type at (100, 200), shaped by `setup`.
struct One {
  // Both handles are kept so that a test can change the type after its particle has been made.
  int sys, type;
};
// The type is set up before the particle is made because some values, such as the life, are picked
// at creation and would miss later settings.
One one_particle(const std::function<void(int)>& setup) {
  One o{rt::part_system_create(), rt::part_type_create()};
  setup(o.type);
  rt::part_particles_create(o.sys, 100, 200, o.type, 1);
  return o;
}

// Reads the state of a system expected to hold one particle. An ASSERT cannot be used in a
// function that returns a value, so a wrong count is reported and an empty system yields a default
// state instead of an out-of-range read.
rt::ParticleState only(int sys) {
  auto st = rt::part_particles_state(sys);
  EXPECT_EQ(st.size(), 1u);
  return st.empty() ? rt::ParticleState{} : st[0];
}

// ---- life and counts ------------------------------------------------------------

TEST_F(FxTest, AParticleIsSeenInExactlyItsLifeOfFrames) {
  int sys = rt::part_system_create();
  int t = rt::part_type_create();
  rt::part_type_life(t, 4, 4);
  rt::part_particles_create(sys, 0, 0, t, 5);
  // A particle made between frames has age 1 after the first frame. It is still counted when its
  // age equals its life, and is gone on the frame after that.
  for (int f = 1; f <= 4; ++f) {
    frames(1);
    EXPECT_EQ(rt::part_particles_count(sys), 5) << "frame " << f;
  }
  frames(1);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
}

TEST_F(FxTest, AStreamFillsUpToRatePerFrameTimesLifeAndHoldsThere) {
  int sys = rt::part_system_create();
  int em = rt::part_emitter_create(sys);
  int t = rt::part_type_create();
  rt::part_type_life(t, 10, 10);
  rt::part_emitter_region(sys, em, 0, 10, 0, 10, rt::PsShape::rectangle, rt::PsDistr::linear);
  rt::part_emitter_stream(sys, em, t, 3);
  for (int f = 1; f <= 25; ++f) {
    frames(1);
    // After 7 frames there are 21 particles. From frame 11 on, the three that expire are balanced
    // by three new ones, which holds the count at 30.
    EXPECT_EQ(rt::part_particles_count(sys), 3 * std::min(f, 10)) << "frame " << f;
  }
  // A rate of 0 stops the stream. The newest particles already have age 1, so ten more frames take
  // them past their life of 10.
  rt::part_emitter_stream(sys, em, t, 0);  // off: the last ones die out
  frames(10);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
}

TEST_F(FxTest, RandomLivesStayWithinTheirRange) {
  int sys = rt::part_system_create();
  int t = rt::part_type_create();
  rt::part_type_life(t, 30, 60);
  rt::part_particles_create(sys, 0, 0, t, 400);
  int lo = 1000, hi = 0;
  for (const auto& p : rt::part_particles_state(sys)) {
    lo = std::min(lo, p.life);
    hi = std::max(hi, p.life);
  }
  // Lives are whole frames with both ends included. The fixture's fixed seed makes the 400 picks
  // repeatable, so reaching both ends does not vary from run to run.
  EXPECT_EQ(lo, 30);
  EXPECT_EQ(hi, 60);
  frames(30);
  EXPECT_EQ(rt::part_particles_count(sys), 400);  // none dies before 30 frames
  frames(30);
  // After 60 frames only particles with the longest life can be left, in their last frame.
  EXPECT_GT(rt::part_particles_count(sys), 0);
  frames(1);
  EXPECT_EQ(rt::part_particles_count(sys), 0);  // every one gone after 60
}

// ---- colour and alpha stages ------------------------------------------------------

struct StageCase {
  int age;
  int colour;
  double alpha;
};

TEST_F(FxTest, ThreeColourAndAlphaStagesFollowTheLife) {
  // Red to green over the first half of a 10-frame life, green to blue over the second;
  // alpha 1 to 0.5 to 0.
  One o = one_particle([](int t) {
    rt::part_type_life(t, 10, 10);
    // Red is the low byte and blue the high one, so 0x0000FF is red.
    rt::part_type_colour3(t, 0x0000FF, 0x00FF00, 0xFF0000);
    rt::part_type_alpha3(t, 1, 0.5, 0);
  });
  // Ages must not decrease, since the loop below steps forward by the difference. At age 3 of 10
  // the first half is 0.6 done: red is 255 * 0.4 = 102 (0x66), green is 255 * 0.6 = 153 (0x99) and
  // alpha is 1 - 0.6 * 0.5 = 0.7.
  const StageCase cases[] = {
      {0, 0x0000FF, 1.0},   // just made: the first stage
      {3, 0x009966, 0.7},   // 0.6 of the way from red to green
      {5, 0x00FF00, 0.5},   // half its life: exactly the middle stage
      {8, 0x996600, 0.2},   // 0.6 of the way from green to blue
      {10, 0xFF0000, 0.0},  // its last frame: the last stage
  };
  int age = 0;
  for (const auto& c : cases) {
    frames(c.age - age);
    age = c.age;
    rt::ParticleState p = only(o.sys);
    EXPECT_EQ(p.age, c.age);
    EXPECT_EQ(p.colour, c.colour) << "age " << c.age;
    EXPECT_NEAR(p.alpha, c.alpha, 1e-9) << "age " << c.age;
  }
}

TEST_F(FxTest, TwoStagesGoStraightAcrossAndOneStaysPut) {
  One two = one_particle([](int t) {
    rt::part_type_life(t, 4, 4);
    rt::part_type_colour2(t, 0x000000, 0xFFFFFF);
    rt::part_type_alpha2(t, 0, 1);
  });
  One one = one_particle([](int t) {
    rt::part_type_life(t, 4, 4);
    rt::part_type_colour1(t, 0x123456);
    rt::part_type_alpha1(t, 0.25);
  });
  frames(1);
  EXPECT_EQ(only(two.sys).colour, 0x404040);  // 64 of 255, rounded
  EXPECT_NEAR(only(two.sys).alpha, 0.25, 1e-9);
  frames(2);
  // Age 3 of 4 gives 191.25, which rounds down to 191 (0xBF).
  EXPECT_EQ(only(two.sys).colour, 0xBFBFBF);
  EXPECT_EQ(only(one.sys).colour, 0x123456);
  EXPECT_NEAR(only(one.sys).alpha, 0.25, 1e-9);
}

// ---- motion --------------------------------------------------------------------

struct MotionCase {
  std::string name;
  // Receives the type's handle and runs after the long life has been set, so a case gives only its
  // motion.
  std::function<void(int)> setup;
  // Expected place after n frames, from the start (100, 200).
  std::function<void(int n, double& x, double& y)> expect;
};

TEST_F(FxTest, MotionFollowsSpeedDirectionIncrementsAndGravity) {
  const MotionCase cases[] = {
      {"speed and direction",
       [](int t) {
         rt::part_type_speed(t, 3, 3, 0, 0);
         rt::part_type_direction(t, 30, 30, 0, 0);
       },
       [](int n, double& x, double& y) {
         x = 100 + 3 * n * std::cos(30 * deg);
         // Screen y grows downwards, so upward motion is subtracted.
         y = 200 - 3 * n * std::sin(30 * deg);  // 30 degrees is up and to the right
       }},
      {"gravity downwards",
       [](int t) {
         rt::part_type_speed(t, 4, 4, 0, 0);
         rt::part_type_direction(t, 90, 90, 0, 0);
         rt::part_type_gravity(t, 0.2, 270);
       },
       [](int n, double& x, double& y) {
         x = 100;
         // Gravity is added to the velocity before the move, so frame k already feels k doses and
         // the sum is n(n+1)/2. After one frame y is 200 - 4 + 0.2 = 196.2; moving first would
         // give 196.
         y = 200 - 4 * n + 0.2 * n * (n + 1) / 2;
       }},
      {"gravity sideways",
       [](int t) {
         rt::part_type_speed(t, 2, 2, 0, 0);
         rt::part_type_direction(t, 270, 270, 0, 0);
         rt::part_type_gravity(t, 0.5, 180);
       },
       [](int n, double& x, double& y) {
         // Direction 180 pulls to the left while the downward speed is untouched: after two frames
         // x is 100 - 0.5 * 3 = 98.5.
         x = 100 - 0.5 * n * (n + 1) / 2;
         y = 200 + 2 * n;
       }},
      {"speed increment",
       [](int t) {
         rt::part_type_speed(t, 1, 1, 0.5, 0);
         rt::part_type_direction(t, 0, 0, 0, 0);
       },
       [](int n, double& x, double& y) {
         // The increment also comes before the move, so the first step is 1.5 and not 1.
         x = 100 + n * 1 + 0.5 * n * (n + 1) / 2;
         y = 200;
       }},
      {"speed slowing to a stop",
       [](int t) {
         rt::part_type_speed(t, 1, 1, -0.3, 0);
         rt::part_type_direction(t, 0, 0, 0, 0);
       },
       [](int n, double& x, double& y) {
         // The first step is already slowed to 1 - 0.3 = 0.7. A fourth slowing would give -0.2,
         // but speed stops at 0, so the particle stays at 101.2 and never backs up.
         const double steps[] = {0.7, 0.4, 0.1};  // then it rests
         x = 100;
         for (int k = 0; k < std::min(n, 3); ++k) x += steps[k];
         y = 200;
       }},
      {"direction increment",
       [](int t) {
         rt::part_type_speed(t, 2, 2, 0, 0);
         rt::part_type_direction(t, 0, 0, 10, 0);
       },
       [](int n, double& x, double& y) {
         x = 100;
         y = 200;
         // The turn precedes the move as well, so the first step goes out at 10 degrees and not at
         // 0.
         for (int k = 1; k <= n; ++k) {
           x += 2 * std::cos(10 * k * deg);
           y -= 2 * std::sin(10 * k * deg);
         }
       }},
  };
  for (const auto& c : cases) {
    // Clears the previous case's system and type; the world keeps running and drives the new ones.
    rt::fx_reset();
    One o = one_particle([&](int t) {
      // Long enough to outlast the 12 frames checked, since only() needs a living particle.
      rt::part_type_life(t, 100, 100);
      c.setup(t);
    });
    // Checking after each frame catches an error in the order of steps that a single look at the
    // end might blur.
    for (int n = 1; n <= 12; ++n) {
      frames(1);
      double ex, ey;
      c.expect(n, ex, ey);
      rt::ParticleState p = only(o.sys);
      ASSERT_NEAR(p.x, ex, 1e-9) << c.name << " after " << n;
      ASSERT_NEAR(p.y, ey, 1e-9) << c.name << " after " << n;
    }
  }
}

TEST_F(FxTest, GravityTurnsTheDirectionOfMotionAndARelativeOrientationFollows) {
  One o = one_particle([](int t) {
    rt::part_type_life(t, 100, 100);
    rt::part_type_speed(t, 5, 5, 0, 0);
    rt::part_type_direction(t, 0, 0, 0, 0);
    rt::part_type_gravity(t, 1, 270);
    rt::part_type_orientation(t, 15, 15, 0, 0, true);
  });
  // Five frames of gravity 1 build up a downward speed of 5, equal to the sideways speed the
  // particle began with.
  frames(5);
  rt::ParticleState p = only(o.sys);
  // Velocity (5, 5) in screen terms: 45 degrees below the horizontal.
  EXPECT_NEAR(p.speed, std::hypot(5.0, 5.0), 1e-9);
  // Angles run counterclockwise from the right, so below the horizontal is negative; here it is
  // not wrapped to 315.
  EXPECT_NEAR(p.direction, -45, 1e-9);
  // A relative orientation is added to the current direction: 15 - 45 = -30.
  EXPECT_NEAR(p.angle, 15 - 45, 1e-9);
}

TEST_F(FxTest, WiggleOscillatesAroundTheValueAndNeverAccumulates) {
  One o = one_particle([](int t) {
    rt::part_type_life(t, 100, 100);
    // A wiggle of 1 around speed 2 allows steps from 1 to 3.
    rt::part_type_speed(t, 2, 2, 0, 1);
    rt::part_type_direction(t, 0, 0, 0, 0);
    rt::part_type_size(t, 1, 1, 0, 0.25);
  });
  double px = 100;
  double sizes_lo = 10, sizes_hi = 0;
  for (int n = 1; n <= 16; ++n) {
    frames(1);
    rt::ParticleState p = only(o.sys);
    // The distance covered in this frame shows the speed with its wiggle, whereas p.speed reports
    // the base alone.
    double step = p.x - px;
    px = p.x;
    EXPECT_GE(step, 1 - 1e-9);
    EXPECT_LE(step, 3 + 1e-9);
    EXPECT_DOUBLE_EQ(p.speed, 2);  // the base speed stays
    sizes_lo = std::min(sizes_lo, p.size);
    sizes_hi = std::max(sizes_hi, p.size);
    // The wiggle repeats every 8 frames and its offsets cancel over that time, so x is 116 after 8
    // frames and 132 after 16. Wiggle that leaked into the base speed would show as drift.
    if (n % 8 == 0) {
      EXPECT_NEAR(p.x, 100 + 2 * n, 1e-9) << "a whole period averages out";
    }
  }
  EXPECT_GE(sizes_lo, 0.75 - 1e-9);
  EXPECT_LE(sizes_hi, 1.25 + 1e-9);
  // Without a lower bound on the spread, a size that did not wiggle at all would pass the two
  // checks above.
  EXPECT_GT(sizes_hi - sizes_lo, 0.3);
}

TEST_F(FxTest, SizeScaleAndOrientationSetTheDrawnTransform) {
  One o = one_particle([](int t) {
    rt::part_type_size(t, 0.5, 0.5, -0.2, 0);
    rt::part_type_scale(t, 2, 3);
    rt::part_type_orientation(t, 10, 10, 5, 0, false);
    rt::part_type_direction(t, 90, 90, 0, 0);
  });
  frames(1);
  rt::ParticleState p = only(o.sys);
  // One frame takes the size from 0.5 to 0.3. The drawn scales are that size times the type's own:
  // 0.3 * 2 = 0.6 and 0.3 * 3 = 0.9.
  EXPECT_NEAR(p.size, 0.3, 1e-9);
  EXPECT_NEAR(p.xscale, 0.6, 1e-9);
  EXPECT_NEAR(p.yscale, 0.9, 1e-9);
  EXPECT_NEAR(p.angle, 15, 1e-9);  // not relative: the direction does not count
  frames(2);
  // Three frames would bring the size to 0.5 - 0.6 = -0.1, so it is held at 0.
  EXPECT_EQ(only(o.sys).size, 0);  // shrinks to nothing, never below
}

// ---- determinism ------------------------------------------------------------------

std::vector<rt::ParticleState> run_scene(fxtest::FxTest& t, uint32_t seed) {
  // Reset and seed come before anything random is made, so the result depends on the seed alone
  // and not on the previous run.
  rt::fx_reset();
  rt::random_set_seed(seed);
  int sys = rt::part_system_create();
  int type = rt::part_type_create();
  rt::part_type_life(type, 10, 40);
  rt::part_type_speed(type, 1, 4, -0.05, 0.5);
  rt::part_type_direction(type, 0, 360, 1, 10);
  rt::part_type_size(type, 0.2, 0.6, 0, 0.1);
  rt::part_type_gravity(type, 0.1, 270);
  int em = rt::part_emitter_create(sys);
  rt::part_emitter_region(sys, em, 0, 50, 0, 50, rt::PsShape::ellipse, rt::PsDistr::gaussian);
  rt::part_emitter_stream(sys, em, type, 4);
  rt::part_emitter_burst(sys, em, type, 30);
  for (int i = 0; i < 30; ++i) t.w.frame();
  return rt::part_particles_state(sys);
}

// Compares exactly and in order, with no tolerance: a repeated run has to give the same numbers,
// not just close ones.
bool same(const std::vector<rt::ParticleState>& a, const std::vector<rt::ParticleState>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].life != b[i].life || a[i].size != b[i].size)
      return false;
  return true;
}

TEST_F(FxTest, AFixedSeedGivesTheSameParticles) {
  auto a = run_scene(*this, 7);
  auto b = run_scene(*this, 7);
  auto c = run_scene(*this, 8);
  // Two empty lists would count as the same, so the comparison needs a scene with plenty of
  // particles in it.
  ASSERT_GT(a.size(), 50u);
  EXPECT_TRUE(same(a, b));
  EXPECT_FALSE(same(a, c));
}

// ---- types as resources, stale handles ---------------------------------------------

int g_dust_type = rt::noone;

// Makes a type when created and uses it for one last burst when destroyed. The type's handle lives
// in a global so that the test can still reach it once the instance is gone.
class obj_dusty : public rt::Instance {
  RT_OBJECT(obj_dusty, rt::Instance)
 public:
  int sys = rt::noone;
  int em = rt::noone;
  void on_create() override {
    g_dust_type = rt::part_type_create();
    rt::part_type_life(g_dust_type, 20, 20);
    rt::part_type_speed(g_dust_type, 1, 1, 0, 0);
  }
  void on_destroy() override {
    em = rt::part_emitter_create(sys);
    rt::part_emitter_region(sys, em, x - 5, x + 5, y - 5, y + 5, rt::PsShape::rectangle,
                            rt::PsDistr::linear);
    rt::part_emitter_burst(sys, em, g_dust_type, 20);
    // The emitter is needed only for the burst; particles already emitted live on without it.
    rt::part_emitter_destroy(sys, em);
  }
};

TEST_F(FxTest, ATypeOutlivesTheInstanceThatMadeIt) {
  int sys = rt::part_system_create();
  // Passes the system in through the constructor, so that sys is set by the time on_destroy needs
  // it.
  struct Made : obj_dusty {
    explicit Made(int s) { sys = s; }
  };
  auto* d = w.create<Made>(300, 300, 0, sys);
  // The id is copied while the instance is alive; d is not touched after the destroy.
  int id = d->id;
  frames(2);
  w.destroy(id);  // its last burst goes out as it dies
  EXPECT_TRUE(rt::part_type_exists(g_dust_type));
  // No frame runs in between, so the burst must have happened inside destroy itself.
  EXPECT_EQ(rt::part_particles_count(sys), 20);
  frames(20);
  EXPECT_EQ(rt::part_particles_count(sys), 20);
  // At speed 1 to the right for 20 frames the particle moves 20, give or take the 5 of the region
  // it started in.
  EXPECT_NEAR(rt::part_particles_state(sys)[0].x - 300, 20, 5 + 1e-9);
  frames(1);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
  // Nothing ties the type to its maker, so it has to be destroyed by hand.
  rt::part_type_destroy(g_dust_type);
}

TEST_F(FxTest, DestroyingATypeLetsItsParticlesFinishAndStopsItsStream) {
  int sys = rt::part_system_create();
  int em = rt::part_emitter_create(sys);
  int t = rt::part_type_create();
  rt::part_type_life(t, 5, 5);
  rt::part_type_colour2(t, 0x000000, 0x0000FF);
  rt::part_emitter_stream(sys, em, t, 2);
  frames(3);
  rt::part_type_destroy(t);
  EXPECT_FALSE(rt::part_type_exists(t));
  EXPECT_EQ(rt::part_particles_count(sys), 6);
  frames(1);  // no new ones; the old ones age with the type's settings
  EXPECT_EQ(rt::part_particles_count(sys), 6);
  // The last entry belongs to the pair made in frame 3. A streamed particle has age 1 at the end
  // of its first frame, so this one is now at age 2: 255 * 2 / 5 = 102 (0x66).
  EXPECT_EQ(rt::part_particles_state(sys).back().colour, 0x000066);  // 2 of 5 frames: 102 red
  frames(3);  // the first pair dies after its fifth frame, then the second
  // Seven frames have run: the pairs from frames 1 and 2 are gone, and the pair from frame 3 is in
  // its fifth and last.
  EXPECT_EQ(rt::part_particles_count(sys), 2);
  frames(1);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
}

TEST_F(FxTest, StaleHandlesAreHarmless) {
  int sys = rt::part_system_create();
  int other = rt::part_system_create();
  int t = rt::part_type_create();
  int em = rt::part_emitter_create(sys);
  rt::part_emitter_stream(sys, em, t, 1);
  // The system goes while its emitter still streams, and its emitter goes with it.
  rt::part_system_destroy(sys);
  rt::part_type_destroy(t);

  EXPECT_FALSE(rt::part_system_exists(sys));
  EXPECT_FALSE(rt::part_emitter_exists(sys, em));
  EXPECT_EQ(rt::part_emitter_create(sys), rt::noone);
  // These calls have no result to check here; they must simply return, and the counts below show
  // that they made nothing.
  rt::part_emitter_burst(sys, em, t, 10);
  rt::part_particles_create(sys, 0, 0, t, 10);
  rt::part_system_update(sys);
  rt::part_system_drawit(sys);
  rt::part_system_depth(sys, 5);
  rt::part_system_clear(sys);
  rt::part_type_life(t, 1, 1);
  rt::part_type_colour3(t, 1, 2, 3);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
  EXPECT_TRUE(rt::part_particles_state(sys).empty());

  // An emitter belongs to its own system only; a live system ignores a dead type.
  int em2 = rt::part_emitter_create(other);
  EXPECT_FALSE(rt::part_emitter_exists(sys, em2));
  // System and emitter are both live here, so the dead type is the one reason for nothing to
  // appear.
  rt::part_emitter_burst(other, em2, t, 10);
  rt::part_particles_create(other, 0, 0, t, 10);
  rt::part_particles_create(other, 0, 0, rt::noone, 10);
  EXPECT_EQ(rt::part_particles_count(other), 0);
  // Handles are never reused.
  EXPECT_NE(rt::part_type_create(), t);
  EXPECT_NE(rt::part_system_create(), sys);
}

TEST_F(FxTest, ClearingASystemRemovesParticlesAndEmittersButKeepsIt) {
  int sys = rt::part_system_create();
  int t = rt::part_type_create();
  int em = rt::part_emitter_create(sys);
  rt::part_emitter_stream(sys, em, t, 3);
  frames(2);
  // Removes the particles only. The stream survives this, unlike the full clear below, which takes
  // the emitter too.
  rt::part_particles_clear(sys);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
  EXPECT_TRUE(rt::part_emitter_exists(sys, em));
  rt::part_system_clear(sys);
  EXPECT_FALSE(rt::part_emitter_exists(sys, em));
  // A stream that had survived would have made 6 particles by now.
  frames(2);
  EXPECT_EQ(rt::part_particles_count(sys), 0);
  EXPECT_TRUE(rt::part_system_exists(sys));
}

// ---- updating and drawing in the frame loop -----------------------------------------

rt::Instance* drawer_of(rt::World& w, int depth) {
  // The drawer's kind is looked up by name and may be null, which both helpers treat as no
  // drawers.
  const rt::Kind* k = rt::kind_by_name("fx_particle_drawer");
  if (!k) return nullptr;
  for (rt::Instance* i : w.all(*k))
    if (i->depth == depth) return i;
  return nullptr;
}

int drawers(rt::World& w) {
  const rt::Kind* k = rt::kind_by_name("fx_particle_drawer");
  return k ? w.count(*k) : 0;
}

TEST_F(FxTest, AnAutomaticSystemDrawsAtItsDepthThroughAPersistentDrawer) {
  int sys = rt::part_system_create();
  rt::part_system_depth(sys, -18);
  rt::Instance* d = drawer_of(w, -18);
  // Found without running a frame, so setting the depth places the drawer at once. The ASSERT
  // guards the reads through d below.
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->persistent);
  EXPECT_TRUE(d->visible);
  EXPECT_EQ(d->sprite_index, rt::noone);
  EXPECT_EQ(rt::part_system_get_depth(sys), -18);

  w.room_goto(2);
  // The room change needs a frame to take effect. The drawer is then looked up afresh rather than
  // through the old pointer.
  frames(1);
  EXPECT_NE(drawer_of(w, -18), nullptr);  // it crosses rooms with the system

  rt::part_system_automatic_draw(sys, false);  // drawn on demand only
  EXPECT_EQ(drawers(w), 0);
  rt::part_system_automatic_draw(sys, true);
  EXPECT_EQ(drawers(w), 1);
  rt::part_system_destroy(sys);
  EXPECT_EQ(drawers(w), 0);
}

TEST_F(FxTest, ADrawerLostWithTheWorldsInstancesComesBack) {
  int sys = rt::part_system_create();
  rt::part_system_depth(sys, 3);
  // The base kind covers every instance, so even the persistent drawer goes, while the particle
  // system itself stays.
  w.destroy_all(rt::Instance::static_kind());
  EXPECT_EQ(drawers(w), 0);
  frames(1);
  EXPECT_NE(drawer_of(w, 3), nullptr);
  // Exactly one: the frame replaces the missing drawer and does not add a second.
  EXPECT_EQ(drawers(w), 1);
}

TEST_F(FxTest, WithoutAutomaticUpdateParticlesWaitForAnExplicitUpdate) {
  One o = one_particle([](int t) { rt::part_type_speed(t, 2, 2, 0, 0); });
  rt::part_system_automatic_update(o.sys, false);
  frames(5);
  // Neither place nor age moves on while the world's frames go by.
  EXPECT_EQ(only(o.sys).x, 100);
  EXPECT_EQ(only(o.sys).age, 0);
  rt::part_system_update(o.sys);
  EXPECT_EQ(only(o.sys).x, 102);
}

TEST_F(FxTest, ASpriteTypeGivesItsFramesByAnimationOrStretch) {
  One anim = one_particle([](int t) {
    // 77 is just a number to recognise when read back; the test makes no sprite for it. The first
    // flag asks for animation, the second for stretching over the life.
    rt::part_type_sprite(t, 77, true, false, false);
    rt::part_type_life(t, 10, 10);
  });
  One stretch = one_particle([](int t) {
    rt::part_type_sprite(t, 77, false, true, false);
    rt::part_type_life(t, 10, 10);
  });
  frames(4);
  EXPECT_EQ(only(anim.sys).sprite, 77);
  // Animation moves on one image per frame of age.
  EXPECT_EQ(only(anim.sys).frame, 4);
  EXPECT_FALSE(only(anim.sys).stretch);
  EXPECT_TRUE(only(stretch.sys).stretch);
  // Stretching goes by the share of life used: 4 of 10 frames.
  EXPECT_NEAR(only(stretch.sys).fraction, 0.4, 1e-12);
  // The particle is already alive, so its look is read from the type and not fixed at creation.
  rt::part_type_shape(anim.type, rt::PtShape::star);  // a shape again replaces the sprite
  EXPECT_EQ(only(anim.sys).sprite, rt::noone);
  EXPECT_EQ(only(anim.sys).shape, rt::PtShape::star);
}

}  // namespace
