// Playing sounds on the frame-driven mixer: ends, loops, positions, fades, pauses,
// the voice limit, stale handles, and what comes out.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio_fixture.h"
#include "platform/core/world.h"

namespace {

using namespace audio_test;

// A 0.5 s tone is 22050 output frames at 44.1 kHz: 30 frames at 60 fps, whatever
// the source rate.
TEST_F(Audio, ASoundEndsOnTheFrameItsLengthGives) {
  for (const Tone& t : tones) {
    SCOPED_TRACE(t.name);
    int s = rt::audio_create_stream(fixture(t.name));
    int snd = rt::audio_play_sound(s, 0, false);
    EXPECT_TRUE(rt::audio_is_playing(snd));
    // Checked on both sides of the boundary: 0.5 s x 60 is 30, so the sound must live through
    // frame 29 and be gone after frame 30. An end one frame early or late fails.
    frames(29);
    EXPECT_TRUE(rt::audio_is_playing(snd));
    frames(1);
    EXPECT_FALSE(rt::audio_is_playing(snd));
  }
}

TEST_F(Audio, TwoRunsGiveTheSameEndFrameAndTheSameSamples) {
  auto run = [](int& end_frame) {
    // Each run starts the mixer anew. That also leaves capture off, so it has to be turned on
    // again before the first frame.
    rt::audio_init(true);
    rt::audio_capture(true);
    int a = rt::audio_create_stream(fixture("mono_22k"));
    int b = rt::audio_create_stream(fixture("stereo_48k"));
    int sa = rt::audio_play_sound(a, 0, false);
    frames(7);
    rt::audio_play_sound(b, 0, true);
    rt::audio_sound_gain(sa, 0.3, 100);
    // frames_until_end counts from now, so the 7 frames already played are added: 7 + 23 = 30. The
    // gain change on sa must not alter its length.
    end_frame = 7 + frames_until_end(sa);
    frames(10);
    return rt::audio_captured();
  };
  int end1 = 0, end2 = 0;
  std::vector<float> first = run(end1);
  std::vector<float> second = run(end2);
  EXPECT_EQ(end1, 30);
  EXPECT_EQ(end1, end2);
  EXPECT_EQ(first, second);
}

TEST_F(Audio, OutputCarriesTheToneAtItsPitchThenSilence) {
  for (const Tone& t : tones) {
    SCOPED_TRACE(t.name);
    rt::audio_capture_clear();
    int snd = rt::audio_play_sound(rt::audio_create_stream(fixture(t.name)), 0, false);
    frames(40);
    ASSERT_FALSE(rt::audio_is_playing(snd));
    std::vector<float> out = rt::audio_captured();
    // The output is interleaved stereo: 40 x 735 x 2 = 58800 floats. This is an ASSERT because the
    // indexing below relies on the size.
    ASSERT_EQ(out.size(), size_t(40 * frame_samples * 2));
    // end counts sample pairs, not floats: 30 x 735 = 22050. Where it indexes the vector itself it
    // is doubled, so silence is checked from float 44100 on.
    const size_t end = 30 * frame_samples;
    EXPECT_GT(rms(out, 0, end), 0.2);  // a sine at -6 dB: about 0.35
    // A sine of f Hz crosses zero 2 f times a second: a wrong resampling step
    // would shift the pitch.
    EXPECT_NEAR(zero_crossings(out, 0, end), 2 * t.freq * 0.5, 3);
    EXPECT_TRUE(std::all_of(out.begin() + end * 2, out.end(), [](float v) { return v == 0.0f; }));
    if (t.channels == 1) {
      for (size_t i = 0; i < end; ++i) ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "mono plays on both sides";
    }
  }
}

TEST_F(Audio, ALoopingSoundKeepsPlayingAndWrapsItsPosition) {
  int snd = rt::audio_play_sound(rt::audio_create_stream(fixture("stereo_44k")), 0, true);
  frames(100);  // 1.667 s: three and a third passes
  EXPECT_TRUE(rt::audio_is_playing(snd));
  // 100 frames are 1.6667 s; three full passes of 0.5 s come off, leaving 0.1667 s. The position
  // is within the current pass, not the total time played.
  EXPECT_NEAR(rt::audio_sound_get_track_position(snd), 100.0 / 60 - 1.5, 1e-9);
  std::vector<float> out = rt::audio_captured();
  // Each window is one frame long. The passes join at frames 30, 60 and 90, and those are among
  // the windows tested, so a silent stretch right after a seam would pull the level down.
  for (int f = 0; f < 100; f += 10)  // no gap at the seams
    EXPECT_GT(rms(out, size_t(f) * frame_samples, size_t(f + 1) * frame_samples), 0.2) << "frame " << f;
  rt::audio_stop_sound(snd);
  EXPECT_FALSE(rt::audio_is_playing(snd));
}

TEST_F(Audio, TrackPositionFollowsTheFramesAtEverySourceRate) {
  for (const Tone& t : tones) {
    SCOPED_TRACE(t.name);
    int snd = rt::audio_play_sound(rt::audio_create_stream(fixture(t.name)), 0, false);
    EXPECT_DOUBLE_EQ(rt::audio_sound_get_track_position(snd), 0.0);
    // Twelve frames are 0.2 s for every tone. A position worked out with the wrong sample rate
    // would be off: 22050 Hz samples counted as 44100 Hz would read 0.1 s.
    frames(12);
    EXPECT_NEAR(rt::audio_sound_get_track_position(snd), 0.2, 1e-9);
    rt::audio_stop_sound(snd);
  }
}

TEST_F(Audio, OneStreamPlaysManyTimesAtOnce) {
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  int a = rt::audio_play_sound(s, 0, false);
  frames(10);
  int b = rt::audio_play_sound(s, 0, false);
  frames(6);
  EXPECT_NEAR(rt::audio_sound_get_track_position(a), 16.0 / 60, 1e-9);
  EXPECT_NEAR(rt::audio_sound_get_track_position(b), 6.0 / 60, 1e-9);
  // frames_until_end itself runs the mixer, so the order matters. a has played 16 of its 30 frames
  // and needs 14 more; by then b has played 20 and needs 10.
  EXPECT_EQ(frames_until_end(a), 14);
  EXPECT_TRUE(rt::audio_is_playing(b));
  EXPECT_EQ(frames_until_end(b), 10);
}

TEST_F(Audio, AFadeReachesItsGainInTheGivenTime) {
  int snd = rt::audio_play_sound(rt::audio_create_stream(fixture("stereo_44k")), 0, true);
  EXPECT_DOUBLE_EQ(rt::audio_sound_get_gain(snd), 1.0);
  rt::audio_sound_gain(snd, 0.0, 250);  // 15 frames
  frames(5);
  // The fade is linear: with 5 of 15 frames done, the gain is 1 - 5/15 = 2/3.
  EXPECT_NEAR(rt::audio_sound_get_gain(snd), 2.0 / 3, 1e-9);
  frames(10);
  EXPECT_EQ(rt::audio_sound_get_gain(snd), 0.0);
  rt::audio_capture_clear();
  frames(5);
  std::vector<float> out = rt::audio_captured();
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; })) << "faded out";
  EXPECT_TRUE(rt::audio_is_playing(snd));

  rt::audio_sound_gain(snd, 0.5, 0);  // at once
  EXPECT_EQ(rt::audio_sound_get_gain(snd), 0.5);
  rt::audio_sound_gain(snd, 1.0, 1000);  // back up, from where it is
  frames(30);
  // Half of the 60-frame fade from 0.5 to 1.0 is done: 0.5 + 0.5 x 30/60 = 0.75. A fade that began
  // at 0 would read 0.5 here.
  EXPECT_NEAR(rt::audio_sound_get_gain(snd), 0.75, 1e-9);
  frames(30);
  EXPECT_EQ(rt::audio_sound_get_gain(snd), 1.0);
  rt::audio_sound_gain(snd, -2, 0);
  EXPECT_EQ(rt::audio_sound_get_gain(snd), 0.0) << "no negative gain";
}

TEST_F(Audio, PauseAllHoldsEverySoundUntilResumeAll) {
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  int a = rt::audio_play_sound(s, 0, false);
  int b = rt::audio_play_sound(s, 0, true);
  // A 30-frame fade; the 6 frames before the pause take it to 1 - 6/30 = 0.8, the value it must
  // still have after the wait.
  rt::audio_sound_gain(a, 0.0, 500);
  frames(6);
  rt::audio_pause_all();
  EXPECT_TRUE(rt::audio_is_paused(a));
  EXPECT_TRUE(rt::audio_is_paused(b));
  EXPECT_TRUE(rt::audio_is_playing(a)) << "paused is still playing";
  rt::audio_capture_clear();
  // Sixty frames are twice the tone's length, so a would have ended long before if the pause did
  // not hold it.
  frames(60);
  EXPECT_NEAR(rt::audio_sound_get_track_position(a), 0.1, 1e-9);
  EXPECT_NEAR(rt::audio_sound_get_track_position(b), 0.1, 1e-9);
  EXPECT_NEAR(rt::audio_sound_get_gain(a), 0.8, 1e-9) << "the fade waits too";
  std::vector<float> out = rt::audio_captured();
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));

  // A sound started during the pause plays: a pause screen still clicks.
  int c = rt::audio_play_sound(s, 0, false);
  // pause_all acts on the sounds that exist when it is called; it sets no mode that later sounds
  // inherit.
  EXPECT_FALSE(rt::audio_is_paused(c));
  frames(3);
  EXPECT_NEAR(rt::audio_sound_get_track_position(c), 0.05, 1e-9);

  rt::audio_resume_all();
  EXPECT_FALSE(rt::audio_is_paused(a));
  EXPECT_FALSE(rt::audio_is_paused(b));
  frames(6);
  EXPECT_NEAR(rt::audio_sound_get_track_position(a), 0.2, 1e-9);
  EXPECT_EQ(frames_until_end(a), 18);
}

TEST_F(Audio, OneSoundPausesAloneAndResumeAllResumesItToo) {
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  int a = rt::audio_play_sound(s, 0, false);
  int b = rt::audio_play_sound(s, 0, false);
  rt::audio_pause_sound(a);
  frames(6);
  EXPECT_TRUE(rt::audio_is_paused(a));
  EXPECT_FALSE(rt::audio_is_paused(b));
  EXPECT_DOUBLE_EQ(rt::audio_sound_get_track_position(a), 0.0);
  EXPECT_NEAR(rt::audio_sound_get_track_position(b), 0.1, 1e-9);
  rt::audio_resume_sound(a);
  frames(6);
  EXPECT_NEAR(rt::audio_sound_get_track_position(a), 0.1, 1e-9);
  rt::audio_pause_sound(a);
  // resume_all makes no difference between a sound paused alone and one paused by pause_all.
  rt::audio_resume_all();
  EXPECT_FALSE(rt::audio_is_paused(a));
}

TEST_F(Audio, AFullMixerDropsTheLowestPriorityFirst) {
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  std::vector<int> snd;
  snd.push_back(rt::audio_play_sound(s, 9, true));  // the oldest, but high
  // Fills the mixer to its limit. snd[0] has priority 9 and the rest have 5, with snd[1] the
  // oldest of those.
  for (int i = 1; i < rt::audio_voice_limit; ++i) snd.push_back(rt::audio_play_sound(s, 5, true));
  auto playing = [&] { return std::count_if(snd.begin(), snd.end(), rt::audio_is_playing); };
  ASSERT_EQ(playing(), rt::audio_voice_limit);

  EXPECT_EQ(rt::audio_play_sound(s, 4, true), rt::noone) << "below every playing sound";
  EXPECT_EQ(playing(), rt::audio_voice_limit);

  int equal = rt::audio_play_sound(s, 5, true);  // replaces the oldest priority 5
  EXPECT_NE(equal, rt::noone);
  EXPECT_FALSE(rt::audio_is_playing(snd[1]));
  EXPECT_TRUE(rt::audio_is_playing(snd[0]));
  EXPECT_TRUE(rt::audio_is_playing(snd[2]));

  // The oldest priority 5 is now snd[2], since snd[1] is gone and the sound that replaced it is
  // the newest.
  int high = rt::audio_play_sound(s, 10, true);
  EXPECT_FALSE(rt::audio_is_playing(snd[2]));
  EXPECT_TRUE(rt::audio_is_playing(high));

  // Paused sounds hold their voice; stopping one frees it.
  rt::audio_pause_all();
  EXPECT_EQ(rt::audio_play_sound(s, 0, false), rt::noone);
  rt::audio_stop_sound(snd[5]);
  EXPECT_NE(rt::audio_play_sound(s, 0, false), rt::noone);
}

TEST_F(Audio, StaleHandlesAreHarmless) {
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  int ended = rt::audio_play_sound(s, 0, false);
  frames_until_end(ended);
  int stopped = rt::audio_play_sound(s, 0, false);
  rt::audio_stop_sound(stopped);
  int gone = rt::audio_create_stream(fixture("mono_22k"));
  rt::audio_destroy_stream(gone);
  // Started last, after the others were released, so that a stale handle wrongly matched to a
  // reused voice would hit this sound and show in the checks below.
  int live = rt::audio_play_sound(s, 0, true);

  for (int h : {rt::noone, 0, ended, stopped, gone, 987654}) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(rt::audio_is_playing(h));
    EXPECT_FALSE(rt::audio_is_paused(h));
    EXPECT_EQ(rt::audio_sound_get_track_position(h), 0.0);
    EXPECT_EQ(rt::audio_sound_length(h), 0.0);
    EXPECT_EQ(rt::audio_sound_get_gain(h), 0.0);
    rt::audio_stop_sound(h);
    rt::audio_pause_sound(h);
    rt::audio_resume_sound(h);
    rt::audio_sound_gain(h, 0.5, 100);
    rt::audio_destroy_stream(h);
  }
  EXPECT_TRUE(rt::audio_is_playing(live)) << "stale calls touched a live sound";
  EXPECT_EQ(rt::audio_sound_get_gain(live), 1.0);
  EXPECT_FALSE(rt::audio_is_paused(live));
}

TEST_F(Audio, PlayingAStreamThatIsGoneThrows) {
  int s = rt::audio_create_stream(fixture("stereo_44k"));
  rt::audio_destroy_stream(s);
  // Queries forgive a bad handle, but playing one throws, and the error's text must contain the
  // handle's number.
  for (int h : {s, rt::noone, 424242}) {
    try {
      rt::audio_play_sound(h, 0, false);
      ADD_FAILURE() << "no error for " << h;
    } catch (const rt::AudioError& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(h)), std::string::npos) << e.what();
    }
  }
}

TEST_F(Audio, DestroyingAStreamStopsOnlyItsSounds) {
  int a = rt::audio_create_stream(fixture("stereo_44k"));
  int b = rt::audio_create_stream(fixture("mono_22k"));
  int a1 = rt::audio_play_sound(a, 0, true), a2 = rt::audio_play_sound(a, 0, false);
  int b1 = rt::audio_play_sound(b, 0, true);
  frames(2);
  rt::audio_destroy_stream(a);
  EXPECT_FALSE(rt::audio_is_playing(a1));
  EXPECT_FALSE(rt::audio_is_playing(a2));
  EXPECT_TRUE(rt::audio_is_playing(b1));
  frames(2);
  EXPECT_NEAR(rt::audio_sound_get_track_position(b1), 4.0 / 60, 1e-9);
  rt::audio_stop_all();
  EXPECT_FALSE(rt::audio_is_playing(b1));
  EXPECT_NE(rt::audio_play_sound(b, 0, false), rt::noone) << "stop all keeps the streams";
}

TEST_F(Audio, FramesAtAnyRateAddUpExactly) {
  for (int fps : {60, 50, 11, 1}) {
    SCOPED_TRACE(fps);
    rt::audio_capture_clear();
    // One second in fps steps must give 44100 sample pairs. At 11 fps a step is 4009.09 pairs;
    // dropping the fraction would give 11 x 4009 = 44099, so the remainder has to carry over.
    for (int i = 0; i < fps; ++i) rt::audio_advance_frames(1, fps);
    EXPECT_EQ(rt::audio_captured().size(), size_t(rt::audio_output_rate()) * 2);
  }
  // Zero frames, a zero rate and a negative count produce no output; the zero rate must not end in
  // a division.
  rt::audio_capture_clear();
  rt::audio_advance_frames(0, 60);
  rt::audio_advance_frames(5, 0);
  rt::audio_advance_frames(-3, 60);
  EXPECT_TRUE(rt::audio_captured().empty());
}

TEST_F(Audio, CaptureIsOffUntilAskedFor) {
  rt::audio_init(true);
  frames(3);
  EXPECT_TRUE(rt::audio_captured().empty());
  rt::audio_capture(true);
  frames(3);
  EXPECT_EQ(rt::audio_captured().size(), size_t(3 * frame_samples * 2));
}

TEST_F(Audio, AnAttachedWorldDrivesTheMixerAtItsRoomSpeed) {
  rt::World w;
  rt::RoomDef room;
  room.number = 0;
  room.speed = 30;
  w.add_room(room);
  rt::audio_attach(w);
  w.start(0);
  int snd = rt::audio_play_sound(rt::audio_create_stream(fixture("stereo_44k")), 0, false);
  int n = 0;
  // The limit of 100 turns a sound that never ends into a failed check instead of a hang.
  while (rt::audio_is_playing(snd) && n < 100) {
    w.frame();
    ++n;
  }
  EXPECT_EQ(n, 15);  // 0.5 s at 30 frames per second
}

}  // namespace
