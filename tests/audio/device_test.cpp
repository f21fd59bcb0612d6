// The SDL device (the dummy driver, which calls back in real time on its own
// thread) and the silent fallback when no device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio_fixture.h"
#include "platform/core/debug.h"

namespace {

using namespace audio_test;

class Device : public ::testing::Test {
 protected:
  void TearDown() override { rt::audio_shutdown(); }
};

// Every call from the game thread while SDL's thread mixes; under the sanitizers
// this is where a missing lock or a freed decoder shows.
TEST_F(Device, CallsRaceTheCallbackSafely) {
  rt::audio_init(false);
  ASSERT_TRUE(rt::audio_has_device()) << "SDL_AUDIODRIVER=dummy should open";
  EXPECT_GT(rt::audio_output_rate(), 0);
  int s = rt::audio_create_stream(fixture("long_44k"));
  int m = rt::audio_create_stream(fixture("mono_22k"));
  int music = rt::audio_play_sound(s, 10, true);
  for (int i = 0; i < 2000; ++i) {
    int snd = rt::audio_play_sound(i % 2 ? s : m, i % 7, i % 3 == 0);
    rt::audio_sound_gain(snd, 0.5, i % 50);
    if (i % 5 == 0) rt::audio_pause_sound(snd);
    if (i % 11 == 0) rt::audio_pause_all();
    if (i % 13 == 0) rt::audio_resume_all();
    (void)rt::audio_is_playing(snd);
    (void)rt::audio_sound_get_track_position(snd);
    if (i % 4 == 0) rt::audio_stop_sound(snd);
    if (i % 97 == 0) rt::audio_stop_all();
    if (i % 400 == 399) {
      rt::audio_destroy_stream(m);
      m = rt::audio_create_stream(fixture("mono_22k"));
    }
  }
  EXPECT_FALSE(rt::audio_is_playing(music)) << "stopped by stop all";
  music = rt::audio_play_sound(s, 10, true);
  EXPECT_TRUE(rt::audio_is_playing(music));
  // The device's clock drives the mixer: the frame clock does nothing now.
  rt::audio_capture(true);
  rt::audio_advance_frames(10, 60);
  EXPECT_TRUE(rt::audio_captured().empty());
  rt::audio_shutdown();
  EXPECT_FALSE(rt::audio_has_device());
  EXPECT_FALSE(rt::audio_is_playing(music));
}

TEST_F(Device, WithoutADeviceSoundsRunSilentlyOnTheFrameClock) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string saved = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  rt::debug_capture(true);
  rt::debug_clear();
  rt::audio_init(false);
  if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");

  EXPECT_FALSE(rt::audio_has_device());
  bool said = false;
  for (const std::string& l : rt::debug_lines()) said = said || l.find("audio: no audio device") == 0;
  EXPECT_TRUE(said);
  rt::debug_capture(false);

  int snd = rt::audio_play_sound(rt::audio_create_stream(fixture("stereo_44k")), 0, false);
  rt::audio_advance_frames(29, 60);
  EXPECT_TRUE(rt::audio_is_playing(snd));
  rt::audio_advance_frames(1, 60);
  EXPECT_FALSE(rt::audio_is_playing(snd));
}

}  // namespace
