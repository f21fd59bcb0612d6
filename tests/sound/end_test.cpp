// The end of a sound: detection, the callback and its retry, fades at room end,
// frozen rooms, and instances that go before their end.
#include "harness.h"
#include "platform/audio/audio.h"
#include "platform/io/file_area.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

using pc::SoundCallback;
using Heard = std::vector<std::pair<long, int>>;

TEST_F(SoundWorld, TheCallbackRunsOnceInTheFrameAfterTheSoundHasStopped) {
  obj_test_listener* l = listener();
  long start = w_.frame_number();
  int inst = pc::sound_play(0, "blip", 0, SoundCallback::instance(l->id, 4));
  ASSERT_GE(inst, 0);
  int s = snd(inst)->sound;
  long stopped = -1;  // the first frame that begins with the sound stopped
  for (int i = 0; i < 100 && w_.exists(inst); ++i) {
    step();
    if (stopped < 0 && !rt::audio_is_playing(s)) stopped = w_.frame_number();
  }
  EXPECT_NEAR(stopped - start, blip_frames, 1) << "it played its whole length";
  EXPECT_EQ(l->heard, (Heard{{stopped, 4}}));
  EXPECT_FALSE(w_.exists(inst));
  step(20);
  EXPECT_EQ(l->heard.size(), 1u);
}

TEST_F(StillMixer, ATrackPositionUnchangedForTenFramesCountsAsTheEnd) {
  obj_test_listener* l = listener();
  long start = w_.frame_number();
  int inst = pc::sound_play(0, "blip", 0, SoundCallback::instance(l->id, 0));
  int looping = pc::sound_play(0, "blip", 1, SoundCallback::instance(l->id, 1));
  ASSERT_GE(inst, 0);
  step(9);
  EXPECT_TRUE(l->heard.empty());
  step();
  EXPECT_EQ(l->heard, (Heard{{start + 9, 0}}));
  EXPECT_FALSE(w_.exists(inst));
  step(50);
  EXPECT_TRUE(w_.exists(looping)) << "a looping sound is not watched";
  EXPECT_EQ(l->heard.size(), 1u);
}

// The callback's instance does not exist when the sound ends: the end handling is
// tried every second frame until it does; the stream is freed at the first try.
TEST_F(SoundWorld, AMissingCallbackInstanceIsWaitedForEverySecondFrame) {
  const rt::Kind& listeners = obj_test_listener::static_kind();
  int inst = pc::sound_play(0, "blip", 0, SoundCallback::object(listeners, 5));
  ASSERT_GE(inst, 0);
  int stream = snd(inst)->stream;
  for (int i = 0; i < 100 && snd(inst)->pause == 0; ++i) step();
  ASSERT_EQ(snd(inst)->pause, 1) << "the first end handling found nobody";
  EXPECT_FALSE(stream_alive(stream));
  std::vector<int> waits;
  for (int i = 0; i < 6; ++i) {
    step();
    waits.push_back(snd(inst)->pause);
  }
  EXPECT_EQ(waits, (std::vector<int>{0, 1, 0, 1, 0, 1})) << "a wait, a try, a wait, ...";

  // Two listeners of the kind appear just after a try: both hear, once, at the next.
  obj_test_listener* a = listener();
  obj_test_listener* b = listener();
  step();
  EXPECT_TRUE(a->heard.empty());
  step();
  ASSERT_EQ(a->heard.size(), 1u);
  EXPECT_EQ(a->heard, b->heard);
  EXPECT_EQ(a->heard[0].second, 5);
  EXPECT_FALSE(w_.exists(inst));
  step(10);
  EXPECT_EQ(a->heard.size(), 1u);
}

TEST_F(SoundWorld, ACallbackThatNeverComesEndsWithTheRoom) {
  int inst = pc::sound_play(0, "blip", 0, SoundCallback::object(obj_test_listener::static_kind(), 0));
  step(blip_frames * 3);
  ASSERT_TRUE(w_.exists(inst));
  go(pc::rm_menu);
  EXPECT_FALSE(w_.exists(inst));
}

// Leaving a room fades its sounds over 40 ms and notifies nobody; a stream opened
// from a path is freed once the fade is silent, a preloaded one stays.
TEST_F(SoundWorld, LeavingARoomFadesItsSoundsWithoutCallbacks) {
  obj_test_listener* l = listener();
  l->persistent = true;  // hears on in the next room
  int own_loop = pc::sound_play(0, "music/snd_music_7", 1, SoundCallback::instance(l->id, 1));
  int own = pc::voice_play(0, "k37_race/race_enter", 0, SoundCallback::instance(l->id, 2));
  int pre = pc::sound_play(1, pc::snd_music_6, 1, SoundCallback::instance(l->id, 3));
  step(5);
  std::vector<int> sounds = {snd(own_loop)->sound, snd(own)->sound, snd(pre)->sound};
  int own_loop_stream = snd(own_loop)->stream, own_stream = snd(own)->stream;

  go(pc::rm_menu);
  EXPECT_EQ(w_.count<pc::obj_sound>(), 0);
  EXPECT_TRUE(stream_alive(own_stream)) << "kept until the fade is over";
  step();
  for (int s : sounds) {
    EXPECT_GT(gain(s), 0.0);
    EXPECT_LT(gain(s), 1.0);
  }
  step(2);  // 40 ms lie within three frames
  for (int s : sounds) EXPECT_FALSE(rt::audio_is_playing(s));
  EXPECT_FALSE(stream_alive(own_loop_stream));
  EXPECT_FALSE(stream_alive(own_stream));
  EXPECT_TRUE(stream_alive(pc::snd_music_6));
  step(100);
  EXPECT_TRUE(l->heard.empty());
}

TEST_F(SoundWorld, ARoomFrozenForThePauseRoomKeepsItsSoundsAndThePauseRoomFadesNone) {
  obj_test_listener* l = listener();
  int inst = pc::voice_play(0, "k37_race/race_enter", 0, SoundCallback::instance(l->id, 6));
  int s = snd(inst)->sound;
  step(5);
  w_.room_set_persistent(rm_plain, true);
  go(pc::rm_pause);
  EXPECT_FALSE(w_.exists(inst)) << "frozen with its room";
  EXPECT_EQ(gain(s), 1.0);
  int click = pc::sound_play(1, pc::snd_click);
  int click_snd = snd(click)->sound;
  step();

  w_.room_set_persistent(rm_plain, false);
  go(rm_plain);
  ASSERT_TRUE(w_.exists(inst));
  EXPECT_EQ(gain(s), 1.0);
  EXPECT_EQ(gain(click_snd), 1.0) << "the pause room's sounds are not faded";
  EXPECT_TRUE(rt::audio_is_playing(click_snd));
  step_until_gone(inst);
  EXPECT_EQ(l->heard.size(), 1u);
}

// The pause room's buttons and the return from it mark every sound instance
// stopped and destroy it, then stop all audio; a frozen room may also be thrown
// away whole. The streams the instances opened go with them.
TEST_F(SoundWorld, AnInstanceThatGoesBeforeItsEndFreesTheStreamItOpened) {
  obj_test_listener* l = listener();
  int own = pc::sound_play(0, "music/snd_music_7", 1, SoundCallback::instance(l->id, 1));
  int pre = pc::sound_play(1, pc::snd_music_6, 1, SoundCallback::instance(l->id, 2));
  int own_stream = snd(own)->stream;
  step(3);
  for (pc::obj_sound* s : w_.all<pc::obj_sound>()) {
    s->stop = 1;
    w_.destroy(s->id);
  }
  rt::audio_stop_all();
  EXPECT_FALSE(stream_alive(own_stream));
  EXPECT_TRUE(stream_alive(pc::snd_music_6));
  EXPECT_FALSE(w_.exists(pre));

  int frozen = pc::voice_play(0, "common/race_game_enter", 0, SoundCallback::instance(l->id, 3));
  int frozen_stream = snd(frozen)->stream;
  w_.room_set_persistent(rm_plain, true);
  go(pc::rm_pause);
  EXPECT_TRUE(stream_alive(frozen_stream));
  EXPECT_TRUE(l->heard.empty());
  w_.clear();  // the app's restart
  EXPECT_FALSE(stream_alive(frozen_stream));
}

TEST_F(SoundWorld, HandlesOfEndedSoundsStayHarmless) {
  int a = pc::sound_play(0, "blip");
  step_until_gone(a);
  int b = pc::sound_play(0, "blip", 1);
  int b_snd = snd(b)->sound;
  // A newer sound never answers to the old handle.
  EXPECT_EQ(pc::audio_playing(a), 0);
  pc::audio_stop(a);
  pc::audio_gain(a, 0, 0);
  pc::audio_pause(a);
  EXPECT_EQ(pc::audio_paused(a), 0);
  EXPECT_TRUE(rt::audio_is_playing(b_snd));
  EXPECT_EQ(gain(b_snd), 1.0);
  EXPECT_FALSE(rt::audio_is_paused(b_snd));
  EXPECT_EQ(snd(b)->stop, 0);
}

// The game's own world lets faded streams go as well. (Between rooms that leave
// audio running: the age gate's room pauses it.)
TEST(SoundInTheApp, AFadedStreamIsFreedAfterTheRoomChange) {
  test::Harness h;
  rt::data_dir_set(fixture_data());
  int inst = pc::sound_play(0, "blip", 1);
  ASSERT_GE(inst, 0);
  int stream = h.world().find<pc::obj_sound>(inst)->stream;
  h.world().room_goto(h.world().room() == pc::rm_pc_new ? pc::rm_menu : pc::rm_pc_new);
  EXPECT_TRUE(rt::audio_sound_length(stream) > 0);
  h.step(5);
  EXPECT_EQ(rt::audio_sound_length(stream), 0.0);
  rt::data_dir_set("");
}

}  // namespace
}  // namespace sound_test
