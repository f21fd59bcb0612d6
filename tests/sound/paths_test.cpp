// File paths of effects and voices, per language.
#include "platform/audio/audio.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"
#include "sound_fixture.h"
#include "text/lang_state.h"

namespace sound_test {
namespace {

// Three shapes of answer are told apart: the built-in language keeps the voice's folders under the
// data folder, another code drops them and looks in its own folder of the file area, and a string
// that is no code gives an empty path. For "common/race_game_enter" under "ru" that is area_ +
// "/ru/race_game_enter.ogg".
TEST_F(SoundWorld, VoicePathsFollowTheCurrentLanguage) {
  install_pack("ru");
  install_pack("de");
  install_pack("ru", "XX");  // a folder named like a code that is none
  install_pack("ru", "En");
  const std::string data = fixture_data(), area = area_;
  struct Case {
    const char* lang;
    const char* voice;
    std::string file;  // "" for none
    bool plays;
  };
  // The path is worked out without looking at the disk: "fr" has no folder, yet voice_file still
  // names a file there, and only opening it fails. "EN" counts as the built-in language while "En"
  // counts as none, even though a folder "En" was installed.
  const Case cases[] = {
      {"en", "common/race_game_enter", data + "/audio/voice/common/race_game_enter.ogg", true},
      {"en", "k37_race/race_enter", data + "/audio/voice/k37_race/race_enter.ogg", true},
      {"EN", "k37_race/race_enter", data + "/audio/voice/k37_race/race_enter.ogg", true},
      {"ru", "common/race_game_enter", area + "/ru/race_game_enter.ogg", true},
      {"de", "k37_race/race_enter", area + "/de/race_enter.ogg", true},
      {"fr", "common/race_game_enter", area + "/fr/race_game_enter.ogg", false},  // no pack
      {"ru", "common/no_such", area + "/ru/no_such.ogg", false},
      {"XX", "common/race_game_enter", "", false},
      {"En", "common/race_game_enter", "", false},
      {"", "common/race_game_enter", "", false},
      {"../ru", "common/race_game_enter", "", false},
      {"ru/..", "common/race_game_enter", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.voice);
    pc::current_mod = c.lang;
    EXPECT_EQ(pc::voice_file(c.voice), c.file);
    int inst = pc::voice_play(0, c.voice);
    // This stream is separate from the one voice_play opened, and no sound frees it, so the loop
    // destroys it below.
    int loaded = pc::voice_load(c.voice);
    if (c.plays) {
      ASSERT_GE(inst, 0);
      EXPECT_EQ(snd(inst)->name, c.file);
      EXPECT_EQ(snd(inst)->is_voice, 1);
      EXPECT_GE(loaded, 0);
    } else {
      EXPECT_EQ(inst, rt::noone);
      EXPECT_EQ(loaded, rt::noone);
    }
    pc::stream_destroy(loaded);
    // No frame runs in this loop, so instances, including those of voices that could not play,
    // would pile up from case to case.
    w_.destroy_all<pc::obj_sound>();
  }
}

TEST_F(SoundWorld, EffectPathsLieInTheDataFolderWhateverTheLanguage) {
  EXPECT_EQ(pc::sound_file("music/snd_music_7"), fixture_data() + "/audio/snd/music/snd_music_7.ogg");
  EXPECT_EQ(pc::sound_file("k37_race/snd_race_repair"), fixture_data() + "/audio/snd/k37_race/snd_race_repair.ogg");
  pc::current_mod = "ru";
  int inst = pc::sound_play(0, "blip");
  ASSERT_GE(inst, 0);
  EXPECT_EQ(snd(inst)->name, fixture_data() + "/audio/snd/blip.ogg");
  EXPECT_EQ(snd(inst)->is_voice, 0);
  // A file that does not exist is an ordinary answer here: neither the failed load nor destroying
  // rt::noone may write a debug line.
  EXPECT_EQ(pc::sound_load("no_such"), rt::noone);
  pc::stream_destroy(rt::noone);
  EXPECT_TRUE(debug_lines().empty());
}

}  // namespace
}  // namespace sound_test
