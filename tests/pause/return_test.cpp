// The way back from the pause room: resume, restart and home, with the music and
// voices, a touch held through the pause, and a hundred rounds without a leak.
#include "pause_fixture.h"
#include "platform/input/input.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"
#include "shell/pause.h"
#include "shell/sound.h"

namespace pause_test {
namespace {

constexpr double frame_s = 1.0 / 60;

TEST_F(PauseTest, ResumeContinuesTheMusicWhereItStoppedAndVoicesStillLowerIt) {
  enter_bare_race();
  h.step(30);
  // Two handles are followed: the obj_sound instance in music_obj and the playing sound
  // mixer_sound finds for it. Both must come back unchanged, since a track started anew would have
  // different ones.
  const int music = pc::music_obj;
  const int music_snd = mixer_sound(music);
  ASSERT_GE(music_snd, 0) << "the race music plays";

  pause_by_corner();
  EXPECT_EQ(pc::pause_room, pc::rm_race);
  EXPECT_TRUE(rt::audio_is_paused(music_snd));
  EXPECT_EQ(pc::music_obj, music) << "the pause room keeps the handle of the frozen room's music";
  const double at_pause = rt::audio_sound_get_track_position(music_snd);
  // Compared exactly, without a tolerance: a track still running would move about 0.67 s in these
  // 40 frames.
  h.step(40);
  EXPECT_EQ(rt::audio_sound_get_track_position(music_snd), at_pause) << "silent while paused";

  tap_first<pc::obj_pause_resume>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  EXPECT_FALSE(h.world().room_persistent(pc::rm_race));
  EXPECT_EQ(pc::music_obj, music) << "the same music goes on, not a new one";
  EXPECT_EQ(mixer_sound(music), music_snd);
  EXPECT_FALSE(rt::audio_is_paused(music_snd));
  EXPECT_NEAR(rt::audio_sound_get_track_position(music_snd), at_pause, 2 * frame_s);
  EXPECT_EQ(pc::pause_blur, rt::noone);
  h.step(20);
  EXPECT_EQ(h.count<pc::obj_sound>(), 1) << "the music alone, once the clicks are over";

  const int voice = pc::voice_play(0, "common/gc_inspiration_4");
  ASSERT_GE(voice, 0);
  // Read with no step after voice_play, so the music has to drop from 0.5 to 0.25 at once; it
  // returns to 0.5 once the voice's instance is gone.
  EXPECT_EQ(rt::audio_sound_get_gain(music_snd), 0.25);
  step_until_gone(voice);
  EXPECT_EQ(rt::audio_sound_get_gain(music_snd), 0.5);
}

TEST_F(PauseTest, RestartStopsEverySoundAndStartsTheMusicAnew) {
  enter_bare_race();
  // Read again after the restart, so the listener has to outlive the room change.
  auto* l = h.world().create<obj_listener>(0, 0, 0);
  const int old_music = pc::music_obj;
  const int old_music_snd = mixer_sound(old_music);
  const int voice = pc::voice_play(0, "common/gc_inspiration_4", 0, pc::SoundCallback::instance(l->id, 3));
  const int voice_snd = mixer_sound(voice);
  // A looping sound does not run out by itself, so its silence after the restart shows that it was
  // stopped.
  const int loop = pc::sound_play(0, "snd_click", 1);
  const int loop_snd = mixer_sound(loop);
  ASSERT_GE(voice_snd, 0);
  ASSERT_GE(loop_snd, 0);
  // Puts the old track about 0.33 s in, well past the two-frame limit below; a track that merely
  // went on would fail that check.
  h.step(20);

  pause_by_corner();
  tap_first<pc::obj_pause_restart>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  // Still 1 because the bare race has no race controller to clear it.
  EXPECT_EQ(pc::restart, 1);
  for (int s : {old_music_snd, voice_snd, loop_snd}) EXPECT_FALSE(rt::audio_is_playing(s)) << s;
  EXPECT_FALSE(h.world().exists(old_music)) << "no old music is left looping";
  EXPECT_FALSE(h.world().exists(voice));
  EXPECT_FALSE(h.world().exists(loop));
  ASSERT_NE(pc::music_obj, old_music);
  const int music_snd = mixer_sound(pc::music_obj);
  ASSERT_GE(music_snd, 0);
  EXPECT_LE(rt::audio_sound_get_track_position(music_snd), 2 * frame_s) << "from its beginning";
  EXPECT_EQ(rt::audio_sound_get_gain(music_snd), 0.5);
  // Two seconds leave time for a callback that is still pending to arrive and for the click sounds
  // to end, so that only the music is counted.
  h.step(120);
  EXPECT_EQ(l->heard, 0) << "a voice stopped by the restart calls nobody back";
  EXPECT_EQ(h.count<pc::obj_sound>(), 1);
}

TEST_F(PauseTest, HomeStopsEverySoundBeforeTheMenuStarts) {
  enter_bare_race();
  auto* watch = h.world().create<obj_room_watch>(0, 0, 0);
  const int race_music = pc::music_obj;
  const int race_music_snd = mixer_sound(race_music);
  const int voice = pc::voice_play(0, "common/gc_inspiration_4");
  const int voice_snd = mixer_sound(voice);
  ASSERT_GE(voice_snd, 0);
  h.step(10);
  home_through_pause(*watch);
  EXPECT_EQ(pc::after_pause_room, pc::rm_menu);
  EXPECT_FALSE(h.world().room_persistent(pc::rm_race));
  EXPECT_FALSE(h.world().room_frozen(pc::rm_race));
  // The frozen race is entered once more and left at once.
  ASSERT_EQ(watch->seen.size(), 2u);
  EXPECT_EQ(watch->seen[0].room, pc::rm_race);
  EXPECT_EQ(watch->seen[1].room, pc::rm_menu);
  EXPECT_EQ(watch->seen[1].rm, pc::rm_race);
  // These are instance ids, taken as the menu is entered; the sound handles are checked separately
  // below.
  for (int old : watch->seen[1].sounds)
    EXPECT_FALSE(old == race_music || old == voice) << "no race sound reaches the menu";
  for (int s : {race_music_snd, voice_snd}) EXPECT_FALSE(rt::audio_is_playing(s));
  pc::obj_sound* menu_music = snd(pc::music_obj);
  ASSERT_NE(menu_music, nullptr);
  EXPECT_EQ(menu_music->stream, pc::snd_music_6);
  EXPECT_EQ(h.first<pc::obj_btnHome>(), nullptr) << "the race room's objects went with it";
}

// A button held by another finger when the pause began is released on the return;
// the corner button gets no release, so it does not pause again.
TEST_F(PauseTest, AButtonHeldThroughThePauseIsReleasedOnTheReturn) {
  enter_bare_race();
  auto* held = h.world().create<obj_held_btn>(300, 300, -10);
  const int held_id = held->id;
  h.press(1, 300, 300);
  // The press is taken up during a step, so the state can be checked only after one.
  h.step();
  ASSERT_EQ(held->md, 1);

  pause_by_corner();
  tap_first<pc::obj_pause_resume>();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  // Looked up again by id, because the return must bring back this same instance; if it is gone,
  // the assert ends the test before the pointer is used.
  held = h.world().find<obj_held_btn>(held_id);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->md, 0) << "not left pressed";
  h.step();
  EXPECT_EQ(held->image_xscale, held->normal_scl);
  EXPECT_EQ(corner()->md, 0);
  // Counted after the return, so the comparison covers only what the late lift of finger 1 adds.
  const int clicks = held->clicks;
  h.release(1, 300, 300);
  h.step(3);
  EXPECT_EQ(held->clicks, clicks) << "the finger's own lift later clicks nothing more";
  EXPECT_EQ(h.world().room(), pc::rm_race);
}

struct KeyCase {
  const char* name;
  int key;
  int room;  // where the key leads
};

// The desk's room keys leave the pause room like its buttons, by way of the frozen
// room: nothing stays frozen behind with its sounds paused, to come back later in
// place of a new race.
TEST_F(PauseTest, ADeskRoomKeyInThePauseRoomGoesByWayOfTheFrozenRoom) {
  auto* watch = h.world().create<obj_room_watch>(0, 0, 0);
  for (KeyCase c : {KeyCase{"enter", rt::vk_enter, pc::rm_menu},
                    KeyCase{"numpad 5", rt::vk_numpad5, pc::rm_whats_new},
                    KeyCase{"numpad 6", rt::vk_numpad6, pc::rm_race}}) {
    enter_bare_race();
    // The id tells the resumed race from a new one, which would have a corner button of its own
    // with another id.
    const int corner_id = corner()->id;
    const int loop_snd = mixer_sound(pc::sound_play(0, "snd_click", 1));
    ASSERT_GE(loop_snd, 0) << c.name;
    pause_by_corner();
    // Drops the rooms entered on the way into the pause, so seen[0] is the first room entered
    // because of the key.
    watch->seen.clear();
    h.key(c.key);
    ASSERT_EQ(h.world().room(), c.room) << c.name;
    ASSERT_FALSE(watch->seen.empty()) << c.name;
    EXPECT_EQ(watch->seen[0].room, pc::rm_race) << c.name << ": through the frozen race";
    EXPECT_FALSE(h.world().room_frozen(pc::rm_race)) << c.name;
    EXPECT_FALSE(h.world().room_persistent(pc::rm_race)) << c.name;
    EXPECT_EQ(pc::pause_blur, rt::noone) << c.name;
    // The race key goes back to the race itself: a resume.
    const bool resumed = c.room == pc::rm_race;
    // For enter, resumed is false: the loop must be silent and the old corner button gone. For
    // numpad 6 it is true and both must survive.
    EXPECT_EQ(rt::audio_is_playing(loop_snd), resumed) << c.name;
    EXPECT_EQ(h.world().exists(corner_id), resumed) << c.name;
  }
}

struct RoundCase {
  const char* name;
  bool restart;
};

TEST_F(PauseTest, AHundredRoundsLeakNothing) {
  enter_bare_race();
  for (RoundCase c : {RoundCase{"resume", false}, RoundCase{"restart", true}}) {
    auto round = [&] {
      pause_by_corner();
      if (c.restart)
        tap_first<pc::obj_pause_restart>();
      else
        tap_first<pc::obj_pause_resume>();
      // A failed assert leaves only this lambda, not the test, so the remaining rounds still run.
      ASSERT_EQ(h.world().room(), pc::rm_race);
      pc::restart = 0;  // the race controller's part
    };
    round();  // the buttons' built-in pictures are loaded once and kept
    h.step(2);
    // Taken after the warm-up round and two settling steps, as the final count is, so both see the
    // race at the same point. One object leaked per round would show as a difference of 100.
    const Counts before = counts(h);
    for (int i = 0; i < 100; ++i) round();
    h.step(2);
    EXPECT_EQ(counts(h), before) << c.name;
  }
}

}  // namespace
}  // namespace pause_test
