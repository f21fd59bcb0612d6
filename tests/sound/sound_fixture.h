// sound_fixture.h: a world of its own for the sound tests, with the real mixer
// frame-driven, the game's room numbers (without their creation code), a data
// folder of short tones and a temporary file area for installed voice packs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/instance.h"
#include "platform/core/world.h"
#include "shell/obj_sound.h"

namespace sound_test {

// Lengths of the fixture tones, in frames at 60 per second.
constexpr int blip_frames = 15;        // "blip", 0.25 s
constexpr int voice_short_frames = 30; // "common/race_game_enter", 0.5 s
constexpr int voice_long_frames = 60;  // "k37_race/race_enter", 1 s

// Hears callbacks: the frame and number of each user event it gets.
class obj_test_listener : public rt::Instance {
  RT_OBJECT(obj_test_listener, rt::Instance)
 public:
  std::vector<std::pair<long, int>> heard;
  void on_user(int n) override { heard.push_back({rt::world().frame_number(), n}); }
};

constexpr int rm_plain = 2;  // a room with no music

class SoundWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // False: the mixer stands still, so every track position stays at 0.
  virtual bool mixer_runs() const { return true; }

  void step(int frames = 1);
  // Steps until the instance is gone; the frames stepped (limit + 1 if it stays).
  int step_until_gone(int inst, int limit = 600);
  // A room change from outside any handler: it happens at once.
  void go(int room);
  // Puts the fixture pack of `code` into the file area under the folder `as`.
  void install_pack(const std::string& code, const std::string& as = "");

  pc::obj_sound* snd(int inst) { return w_.find<pc::obj_sound>(inst); }
  obj_test_listener* listener() { return w_.create<obj_test_listener>(0, 0, 0); }
  static bool stream_alive(int stream);
  static double gain(int snd);
  static const std::vector<std::string>& debug_lines();

  rt::World w_;
  std::string area_;
};

class StillMixer : public SoundWorld {
 protected:
  bool mixer_runs() const override { return false; }
};

// A copy of the fixture `rel` (under the data folder) with 80 pages of a broken
// packet after its headers: it opens, but decoding fails once it plays. Written
// into `dir`; returns the full path.
std::string write_undecodable_ogg(const std::string& rel, const std::string& dir);

std::string fixture_data();  // the fixture data folder

}  // namespace sound_test
