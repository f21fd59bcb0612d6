// Pausing the real race: the corner button and the back key, a resume that goes on
// from the same frame, restart, home, and a race held by a hint.
#include <cmath>

#include "pause_fixture.h"
#include "platform/core/view.h"
#include "platform/input/input.h"
#include "race/help.h"
#include "race/obj_help.h"
#include "race/obj_help_circle.h"
#include "race/obj_race_car.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"
#include "shell/sound.h"

namespace pause_test {
namespace {

// Where the race stands: the car and the camera.
struct RaceState {
  double car_x = 0, car_y = 0, car_angle = 0, view_x = 0, view_y = 0;
  double car_xstart = 0;
  long long gx = 0;
  int grounds = 0;
};

class RacePauseTest : public PauseTest {
 protected:
  void enter_race(int frames = 150) {
    pc::race_tutorial = 0;  // the plain race, without the tutorial's hints
    go(pc::rm_race);
    h.step(frames);
    ASSERT_NE(h.first<pc::obj_race_car>(), nullptr) << "the race has started";
  }
  // A tutorial hint's freeze as an obstacle makes it: the hand over a point ahead
  // of the car, its voice, then the freeze with its spotlight.
  void hold_by_hint() {
    auto* car = h.first<pc::obj_race_car>();
    pc::obj_race_control* rc = pc::race_control();
    h.world().run_handler(rc, [&](rt::Instance&) {
      pc::HintRequest r;
      r.target_x = r.end_x = car->x + 300;
      r.target_y = r.end_y = car->y;
      r.click = r.on_target = r.destroy = 1;
      r.hold = 1;
      hint = pc::help_set(r);
      rc->help_voice = pc::voice_play(1, rc->loaded_byaka_help);
      pc::scr_pause_for_help(car->x + 280, car->y);
    });
    ASSERT_EQ(rc->pause, 1);
    ASSERT_TRUE(h.world().exists(hint));
    ASSERT_EQ(h.count<pc::obj_help_circle>(), 1);
  }
  int hint = rt::noone;
};

// The frame of the return runs without its begin step (the room changes during
// the pause room's begin step), so the car's wheels see the ground one frame late
// once: the runs may part by a fraction of a pixel, never by a frame (3.7 pixels).
void expect_close(const RaceState& a, const RaceState& b, const char* what) {
  EXPECT_NEAR(a.car_x, b.car_x, 2) << what;
  EXPECT_NEAR(a.car_y, b.car_y, 2) << what;
  EXPECT_NEAR(a.car_angle, b.car_angle, 1) << what;
  EXPECT_NEAR(a.view_x, b.view_x, 2) << what;
  EXPECT_NEAR(a.view_y, b.view_y, 2) << what;
  EXPECT_NEAR(a.gx, b.gx, 2) << what;
  EXPECT_NEAR(a.grounds, b.grounds, 1) << what;
}

// A run paused for a while and resumed is the run without the pause: the frames in
// the pause room are cut out, the race neither jumps nor starts again.
RaceState race_run(bool with_pause) {
  test::Harness h(small_window());
  h.step(2);
  pc::race_tutorial = 0;
  h.world().room_goto(pc::rm_race);
  h.step();
  // The car alone: no robber sets off the chase.
  h.world().destroy_all<pc::obj_race_robber>();
  pc::race_control()->robber_create_counter = 1000000;
  pc::race_control()->create_robber = 0;
  h.step(150);
  if (with_pause) {
    auto* b = h.first<pc::obj_btnHome>();
    const int music_snd = h.world().find<pc::obj_sound>(pc::music_obj)->sound;
    h.press(0, b->x, b->y);
    h.step();  // the race's last frame before the pause
    const double car_at_pause = h.first<pc::obj_race_car>()->x;
    h.release(0, b->x, b->y);
    h.step();
    EXPECT_EQ(h.world().room(), pc::rm_pause);
    const double music_at_pause = rt::audio_sound_get_track_position(music_snd);
    h.step(45);
    auto* r = h.first<pc::obj_pause_resume>();
    h.tap(0, r->x, r->y);
    EXPECT_EQ(h.world().room(), pc::rm_race);
    EXPECT_NEAR(rt::audio_sound_get_track_position(music_snd), music_at_pause, 2.0 / 60);
    const double moved = h.first<pc::obj_race_car>()->x - car_at_pause;
    EXPECT_GT(moved, 0) << "one frame on";
    EXPECT_LT(moved, 8) << "one frame on";
  } else {
    h.step(2);
  }
  h.step(60);
  auto* car = h.first<pc::obj_race_car>();
  EXPECT_NE(car, nullptr);
  if (!car) return {};
  return {car->x, car->y, car->image_angle, rt::view_state().view_x, rt::view_state().view_y,
          car->xstart, pc::race_control()->gx, h.count<pc::obj_race_ground>()};
}

TEST(RaceResume, GoesOnFromTheSameFrame) {
  const RaceState plain = race_run(false);
  const RaceState paused = race_run(true);
  EXPECT_GT(plain.car_x, plain.car_xstart + 100) << "the car drove";
  expect_close(paused, plain, "after the resume");
}

TEST_F(RacePauseTest, TheCornerButtonStaysInItsScreenCornerAndTheBackKeyPausesToo) {
  enter_race();
  const pc::obj_btnHome* b = corner();
  EXPECT_NEAR(b->x - rt::view_state().view_x, pc::game_w - 42, 1) << "moved with the camera";
  h.key(rt::vk_back);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  EXPECT_EQ(pc::pause_room, pc::rm_race);
  h.key(rt::vk_back);
  ASSERT_EQ(h.world().room(), pc::rm_race);
  pause_by_corner();
  tap_first<pc::obj_pause_resume>();
  EXPECT_EQ(h.world().room(), pc::rm_race);
}

TEST_F(RacePauseTest, RestartStartsTheRaceAgainWithTheMusicFromItsBeginning) {
  enter_race(300);
  const int old_music_snd = mixer_sound(pc::music_obj);
  const double far = h.first<pc::obj_race_car>()->x;
  std::vector<int> old_sounds;
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>()) old_sounds.push_back(s->sound);
  pause_by_corner();
  tap_first<pc::obj_pause_restart>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(pc::restart, 0) << "cleared by the race controller";
  for (int s : old_sounds) EXPECT_FALSE(rt::audio_is_playing(s)) << s;
  const int music_snd = mixer_sound(pc::music_obj);
  ASSERT_GE(music_snd, 0);
  EXPECT_NE(music_snd, old_music_snd);
  EXPECT_LE(rt::audio_sound_get_track_position(music_snd), 2.0 / 60);
  auto* car = h.first<pc::obj_race_car>();
  ASSERT_NE(car, nullptr);
  EXPECT_LT(car->x, far - 500) << "back at the start";
  EXPECT_LT(rt::view_state().view_x, 200);
  h.step(120);
  EXPECT_EQ(h.world().room(), pc::rm_race);
  EXPECT_GT(h.first<pc::obj_race_car>()->x, car->xstart) << "and drives again";
}

TEST_F(RacePauseTest, HomeClearsTheRaceAndNoRaceSoundReachesTheMenu) {
  enter_race();
  auto* watch = h.world().create<obj_room_watch>(0, 0, 0);
  std::vector<int> race_sounds;
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>()) race_sounds.push_back(s->id);
  home_through_pause(*watch);
  ASSERT_EQ(watch->seen.size(), 2u);
  EXPECT_EQ(watch->seen[1].rm, pc::rm_race);
  for (int id : watch->seen[1].sounds)
    for (int old : race_sounds) EXPECT_NE(id, old);
  EXPECT_EQ(h.count<pc::obj_race_control>(), 0);
  EXPECT_EQ(h.count<pc::obj_race_car>(), 0);
  EXPECT_EQ(h.count<pc::obj_race_ground>(), 0);
  EXPECT_FALSE(h.world().room_frozen(pc::rm_race));
  EXPECT_EQ(pc::race_tutorial, 0);
}

TEST_F(RacePauseTest, ARaceHeldByAHintStaysHeldAndSilentThroughThePause) {
  enter_race();
  hold_by_hint();
  const int music_snd = mixer_sound(pc::music_obj);
  const int voice = pc::race_control()->help_voice;
  ASSERT_TRUE(h.world().exists(voice));
  pause_by_corner();
  tap_first<pc::obj_pause_resume>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(pc::race_control()->pause, 1);
  EXPECT_TRUE(h.world().exists(hint)) << "the hand is still there";
  EXPECT_EQ(h.count<pc::obj_help_circle>(), 1) << "and the spotlight";
  EXPECT_TRUE(rt::audio_is_paused(music_snd));
  const double pos = rt::audio_sound_get_track_position(music_snd);
  h.step(30);
  EXPECT_EQ(rt::audio_sound_get_track_position(music_snd), pos) << "silent until the hint's action";
  // Every sound but the hint's voice, which the child waits for.
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>()) {
    if (s->sound >= 0 && rt::audio_is_playing(s->sound)) {
      EXPECT_EQ(rt::audio_is_paused(s->sound), s->id != voice) << s->name;
    }
  }
}

TEST_F(RacePauseTest, ARestartWhileAHintHeldTheRaceLetsItGo) {
  enter_race();
  hold_by_hint();
  pause_by_corner();
  tap_first<pc::obj_pause_restart>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(pc::race_control()->pause, 0);
  EXPECT_FALSE(h.world().exists(hint));
  EXPECT_EQ(h.count<pc::obj_help>(), 0);
  EXPECT_EQ(h.count<pc::obj_help_circle>(), 0);
  const int music_snd = mixer_sound(pc::music_obj);
  ASSERT_GE(music_snd, 0);
  EXPECT_FALSE(rt::audio_is_paused(music_snd));
  const double pos = rt::audio_sound_get_track_position(music_snd);
  h.step(30);
  EXPECT_GT(rt::audio_sound_get_track_position(music_snd), pos);
}

}  // namespace
}  // namespace pause_test
