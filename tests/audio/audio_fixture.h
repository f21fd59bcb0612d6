// audio_fixture.h: the headless audio layer for a test, the tone files and helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace audio_test {

// Every tone lasts 0.5 s, except long_44k (3 s).
struct Tone {
  const char* name;
  int rate;      // source frames per second
  int channels;
  double freq;   // Hz
};
inline const Tone tones[] = {
    {"stereo_44k", 44100, 2, 440},
    {"mono_22k", 22050, 1, 330},
    {"stereo_48k", 48000, 2, 550},
};

inline std::string fixture(const std::string& name) {
  return std::string(AUDIO_FIXTURES) + "/" + name + ".ogg";
}

// Headless, frame-driven at 60 frames per second, capturing what it mixes.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::audio_init(true);
    rt::audio_capture(true);
  }
  void TearDown() override { rt::audio_shutdown(); }

  static void frames(int n) { rt::audio_advance_frames(n, 60); }
  // Game frames until the sound stops playing, at most `limit`.
  static int frames_until_end(int snd, int limit = 1000) {
    int n = 0;
    while (rt::audio_is_playing(snd) && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
};

constexpr int frame_samples = 44100 / 60;  // output frames per game frame

// Root mean square of the left channel over output frames [from, to).
inline double rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[2 * i]) * s[2 * i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Sign changes of the left channel over output frames [from, to).
inline int zero_crossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[2 * i - 2] < 0) != (s[2 * i] < 0)) ++n;
  return n;
}

}  // namespace audio_test
