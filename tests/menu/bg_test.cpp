// The background: its picture per room, the riders' loops, the tracked vehicles and
// their car sounds (one at a time), and how a pause leaves it untouched while
// leaving a room for good stops every sound.
#include "menu_fixture.h"
#include "platform/skeleton/skeleton.h"
#include "shell/obj_block_make.h"

namespace menu_test {
namespace {

class Background : public MenuTest {
 protected:
  // Steps until every bone of `bones` stands inside the visible area (at most
  // 20 seconds).
  void until_on_screen(std::initializer_list<int> bones) {
    auto inside = [&] {
      for (int i : bones)
        if (bg()->trax[i] < 60 || bg()->trax[i] > 964 || bg()->tray[i] == 0) return false;
      return true;
    };
    for (int i = 0; i < 1200 && !inside(); ++i) h->step();
    ASSERT_TRUE(inside());
  }
  void tap_vehicle(int bone) { h->tap(0, bg()->trax[bone], bg()->tray[bone] - 40); }
  pc::obj_sound* car_sound() {
    for (pc::obj_sound* s : playing())
      for (int st : bg()->loaded_cars)
        if (s->stream == st) return s;
    return nullptr;
  }
};

TEST_F(Background, InTheMenuTheSkeletonPlaysAtTheRoomCentre) {
  pc::obj_bg* b = bg();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->visible);
  EXPECT_EQ(b->depth, 10);
  EXPECT_EQ(b->mt_global, 1);
  EXPECT_EQ(b->sprite_index, b->new_menu_bg);
  EXPECT_TRUE(rt::skeleton_is_sprite(b->new_menu_bg));
  EXPECT_EQ(rt::skeleton_animation_get(*b), "idle");
  EXPECT_EQ(b->image_speed, 1);
  EXPECT_EQ(b->x, 512);
  EXPECT_EQ(b->y, 288);
  EXPECT_EQ(b->image_xscale, 1);
  double start = b->image_index;
  h->step(10);
  EXPECT_GT(b->image_index, start);
}

TEST_F(Background, OtherRoomsShowTheStillDefaultPictureAndTheParentalRoomItsOwn) {
  pc::obj_bg* b = bg();
  go(pc::rm_whats_new);
  EXPECT_EQ(b->sprite_index, b->default_bg);
  EXPECT_TRUE(rt::sprite_exists(b->default_bg));
  EXPECT_EQ(b->image_speed, 0);
  EXPECT_EQ(b->image_xscale, 1);  // 1440 wide, wider than the visible area

  go(pc::rm_pc_new);
  const int picture = b->loaded_sprite;
  EXPECT_TRUE(rt::sprite_exists(picture));
  EXPECT_EQ(b->sprite_index, picture);
  EXPECT_EQ(b->image_speed, 0);
  // Without its picture the room falls back to the default one.
  b->loaded_sprite = rt::noone;
  w().user_event(b->id, 0);
  EXPECT_EQ(b->sprite_index, b->default_bg);
  b->loaded_sprite = picture;

  go(pc::rm_menu);
  EXPECT_EQ(b->loaded_sprite, rt::noone);
  EXPECT_FALSE(rt::sprite_exists(picture));  // freed when the room was left
  EXPECT_EQ(b->sprite_index, b->new_menu_bg);
}

TEST_F(Background, OnAVeryWideDisplayAStillPictureIsStretchedButTheMenuNever) {
  start({.window_w = 300, .window_h = 100, .files = english()});
  ASSERT_GT(pc::game_w, 1440);
  EXPECT_EQ(bg()->image_xscale, 1);
  go(pc::rm_whats_new);
  EXPECT_DOUBLE_EQ(bg()->image_xscale, pc::game_w / 1438);
  EXPECT_DOUBLE_EQ(bg()->image_yscale, pc::game_w / 1438);
}

TEST_F(Background, TheRidersLoopsFadeInAndEndWithTheMenu) {
  auto& riders = bg()->loaded_riders;
  std::vector<int> streams(riders.begin(), riders.end());
  for (int s : streams) ASSERT_GE(s, 0);
  std::vector<int> sounds;
  for (pc::obj_sound* s : playing())
    for (int st : streams)
      if (s->stream == st) {
        EXPECT_EQ(s->loop, 1);
        sounds.push_back(s->sound);
      }
  // Five loops, two of them from the same stream.
  ASSERT_EQ(sounds.size(), 5u);
  EXPECT_LT(rt::audio_sound_get_gain(sounds[0]), 0.05);
  h->step(30);
  EXPECT_NEAR(rt::audio_sound_get_gain(sounds[0]), 0.25, 0.03);
  h->step(35);
  for (int snd : sounds) EXPECT_DOUBLE_EQ(rt::audio_sound_get_gain(snd), 0.5);
  go(pc::rm_whats_new);
  for (int snd : sounds) EXPECT_FALSE(rt::audio_is_playing(snd));
  // Only the what's-new screen's own voice plays there.
  for (pc::obj_sound* s : playing()) EXPECT_EQ(s->is_voice, 1) << s->name;
}

TEST_F(Background, ItTracksTheFourVehiclesButNeverTheSnowbowler) {
  h->step(300);
  pc::obj_bg* b = bg();
  for (int i = 0; i < pc::bg_tracked_bones; ++i) {
    double x, y, angle;
    ASSERT_TRUE(rt::skeleton_bone_world(*b, pc::bg_bone_names[i], x, y, angle));
    // The step read the pose of the frame before.
    EXPECT_NEAR(b->trax[i], x, 8) << pc::bg_bone_names[i];
    EXPECT_NEAR(b->tray[i], y, 8) << pc::bg_bone_names[i];
    EXPECT_NE(b->tray[i], 0);
  }
  EXPECT_EQ(b->trax[4], 0);
  EXPECT_EQ(b->tray[4], 0);
}

TEST_F(Background, ATapOnAVehiclePlaysItsSoundOnceAndOnlyOneCarSoundPlaysAtATime) {
  until_on_screen({0, 1});  // the police car and the ambulance
  pc::obj_bg* b = bg();
  tap_vehicle(0);
  pc::obj_sound* s = car_sound();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->stream, b->loaded_cars[0]);
  EXPECT_EQ(s->loop, 0);
  EXPECT_EQ(b->menu_snd, s->id);
  EXPECT_DOUBLE_EQ(rt::audio_sound_get_gain(s->sound), 0.5);
  // While it plays, neither vehicle sounds again.
  tap_vehicle(1);
  tap_vehicle(0);
  EXPECT_EQ(car_sounds(), 1);
  EXPECT_EQ(car_sound(), s);
  // Once it has ended the next tap sounds.
  for (int i = 0; i < 600 && pc::audio_playing(b->menu_snd) == 1; ++i) h->step();
  ASSERT_EQ(car_sounds(), 0);
  tap_vehicle(1);
  ASSERT_NE(car_sound(), nullptr);
  EXPECT_EQ(car_sound()->stream, b->loaded_cars[1]);
  // A tap 40 units or more from a vehicle's point is no tap on it.
  for (int i = 0; i < 600 && pc::audio_playing(b->menu_snd) == 1; ++i) h->step();
  h->tap(0, b->trax[1] + 40, b->tray[1] - 40);
  EXPECT_EQ(car_sounds(), 0);
}

TEST_F(Background, OfTwoVehiclesUnderOneTapTheFirstInOrderSounds) {
  pc::obj_bg* b = bg();
  h->step();
  b->trax.fill(0);
  b->tray.fill(0);
  b->trax[2] = b->trax[3] = 500;
  b->tray[2] = b->tray[3] = 400;
  h->press(0, 505, 360);
  h->step();
  ASSERT_EQ(car_sounds(), 1);
  EXPECT_EQ(car_sound()->stream, b->loaded_cars[2]);
  h->release(0, 505, 360);
  h->step();
}

TEST_F(Background, TheSnowbowlerNeverSounds) {
  pc::obj_bg* b = bg();
  // Wait for a frame where it is on screen and no tracked vehicle is near it.
  auto alone = [&](double& sx, double& sy) {
    double angle;
    if (!rt::skeleton_bone_world(*b, pc::bg_bone_names[4], sx, sy, angle)) return false;
    if (sx < 60 || sx > 964) return false;
    for (int i = 0; i < pc::bg_tracked_bones; ++i)
      if (std::hypot(sx - b->trax[i], sy - b->tray[i]) < 120) return false;
    return true;
  };
  double sx = 0, sy = 0;
  for (int i = 0; i < 1200 && !alone(sx, sy); ++i) h->step();
  ASSERT_TRUE(alone(sx, sy));
  h->tap(0, sx, sy - 40);
  h->tap(0, sx, sy - 20);
  EXPECT_EQ(car_sounds(), 0);
}

TEST_F(Background, TapsUnderADimmerAreIgnored) {
  until_on_screen({0});
  pc::make_block(512, 288, -97, true);
  h->press(0, bg()->trax[0], bg()->tray[0] - 40);
  h->step();
  EXPECT_EQ(car_sounds(), 0);
  h->release(0, bg()->trax[0], bg()->tray[0] - 40);  // closes the dimmer
  h->step();
  // The race button under the dimmer took nothing either.
  pc::make_block(512, 288, -97, true);
  h->tap(0, 512, 288);
  EXPECT_EQ(w().room(), pc::rm_menu);
  EXPECT_EQ(race_button()->md, 0);
}

TEST(BackgroundSoundOff, WithSoundOffTheMenuIsSilent) {
  test::Harness h(small(english("sound=0\n")));
  h.step(200);
  auto* b = h.first<pc::obj_bg>();
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < pc::bg_tracked_bones; ++i) h.tap(0, b->trax[i], b->tray[i] - 40);
  int audible = 0;
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>()) audible += pc::audio_playing(s->id);
  EXPECT_EQ(audible, 0);
}

// The pause room is entered from a frozen room and always leads back to it; the
// controller clears the frozen flag on the way back, before the background's own
// room start runs.
class BackgroundPause : public Background {
 protected:
  void SetUp() override {
    Background::SetUp();
    go(pc::rm_pc_new);
    picture = bg()->loaded_sprite;
    ASSERT_TRUE(rt::sprite_exists(picture));
    pc::obj_sound* s = w().find<pc::obj_sound>(pc::sound_play(0, "menu/snd_riders_left", 1));
    ASSERT_NE(s, nullptr);
    loop = s->sound;
  }
  void pause() {
    w().room_set_persistent(pc::rm_pc_new, true);
    go(pc::rm_pause);
  }
  int picture = -4;
  int loop = -4;  // the mixer's sound of a loop that plays in the frozen room
};

TEST_F(BackgroundPause, ThePauseAndTheReturnLeaveTheBackgroundAndItsSoundsAlone) {
  pause();
  EXPECT_EQ(bg()->sprite_index, picture);
  EXPECT_EQ(bg()->loaded_sprite, picture);
  EXPECT_TRUE(rt::audio_is_playing(loop));
  go(pc::rm_pc_new);
  EXPECT_FALSE(w().room_persistent(pc::rm_pc_new));
  EXPECT_EQ(bg()->loaded_sprite, picture);  // not freed and loaded again
  EXPECT_TRUE(rt::sprite_exists(picture));
  EXPECT_EQ(bg()->sprite_index, picture);
  EXPECT_TRUE(rt::audio_is_playing(loop));
  // Left for good later, the room's sounds stop and its picture goes.
  go(pc::rm_whats_new);
  EXPECT_FALSE(rt::audio_is_playing(loop));
  EXPECT_FALSE(rt::sprite_exists(picture));
}

TEST_F(BackgroundPause, ExitingThroughTheFrozenRoomToTheMenuStopsItsSoundsAndBuildsTheMenu) {
  pause();
  pc::after_pause_room = pc::rm_menu;
  go(pc::rm_pc_new);
  ASSERT_EQ(w().room(), pc::rm_menu);
  pc::after_pause_room = rt::noone;
  EXPECT_FALSE(rt::audio_is_playing(loop));
  EXPECT_FALSE(rt::sprite_exists(picture));
  EXPECT_EQ(bg()->sprite_index, bg()->new_menu_bg);
  auto& riders = bg()->loaded_riders;
  EXPECT_EQ(playing_from({riders.begin(), riders.end()}), 5);
}

TEST_F(Background, LeavingARoomForTheMenuStopsItsSoundsBeforeTheMenuStartsItsOwn) {
  go(pc::rm_whats_new);
  pc::obj_sound* s = w().find<pc::obj_sound>(pc::sound_play(0, "menu/snd_riders_left", 1));
  ASSERT_NE(s, nullptr);
  const int snd = s->sound;
  go(pc::rm_menu);
  EXPECT_FALSE(rt::audio_is_playing(snd));
  auto& riders = bg()->loaded_riders;
  EXPECT_EQ(playing_from({riders.begin(), riders.end()}), 5);
}

}  // namespace
}  // namespace menu_test
