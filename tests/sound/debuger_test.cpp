// The sound overlay in the headless game: what snd_debug lists, and the countdown
// that removes a finished sound 60 frames after its end, on the desk (where the
// emptied overlay ends) and on a phone (where nothing is drawn and the overlay
// waits for its room's end).
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "platform/core/world.h"
#include "platform/io/file_area.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/obj_sound_debuger.h"
#include "shell/sound.h"
#include "text/lang_state.h"

namespace {

const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};
constexpr const char* voice = "common/all_games_new_game";

TEST(SoundDebuger, WithSoundOffNothingIsListed) {
  test::Harness h({.files = english, .pixels = false});
  h.step(2);
  pc::sound = 0;
  pc::snd_debug(-4);
  EXPECT_EQ(h.count<pc::obj_sound_debuger>(), 0);
}

TEST(SoundDebuger, AFinishedSoundStaysSixtyFramesThenGoes) {
  for (rt::Os os : {rt::Os::desk, rt::Os::android}) {
    const char* on = os == rt::Os::desk ? "desk" : "android";
    test::Harness h({.os = os, .files = english, .pixels = false});
    for (int i = 0; i < 900 && h.world().room() != pc::rm_menu; ++i) h.step();
    ASSERT_EQ(h.world().room(), pc::rm_menu) << on;
    const int inst = pc::voice_play(0, voice, 1);
    auto* s = h.world().find<pc::obj_sound>(inst);
    ASSERT_NE(s, nullptr) << on;
    pc::snd_debug(inst);
    pc::snd_debug(-4);
    auto* d = h.first<pc::obj_sound_debuger>();
    ASSERT_NE(d, nullptr) << on;
    EXPECT_EQ(h.count<pc::obj_sound_debuger>(), 1) << on;
    EXPECT_EQ(d->depth, -3000);
    ASSERT_EQ(d->snd_list.size(), 2u) << on;
    const pc::obj_sound_debuger::Entry e = d->snd_list[0];
    EXPECT_EQ(e.snd, s->sound);
    EXPECT_EQ(e.name, "audio/voice/common/all_games_new_game.ogg");
    EXPECT_GT(e.length, 0);
    EXPECT_EQ(e.countdown, -1);
    const pc::obj_sound_debuger::Entry none = d->snd_list[1];
    EXPECT_EQ(none.snd, -1);
    EXPECT_EQ(none.length, -1);
    EXPECT_EQ(none.name, "-1");

    // The entry without a sound counts down from the first step; the looping
    // voice stays while it plays.
    h.step(30);
    ASSERT_EQ(d->snd_list.size(), 2u) << on;
    EXPECT_EQ(d->snd_list[0].countdown, -1) << on;
    EXPECT_EQ(d->line(0).find(e.name + ": -"), std::string::npos) << d->line(0);
    EXPECT_EQ(d->line(1), "-1: -/-1");
    h.step(30);  // 60 frames listed since it was found without a sound
    EXPECT_EQ(d->snd_list.size(), 2u) << on;
    h.step();
    ASSERT_EQ(d->snd_list.size(), 1u) << on;

    // The voice ends: its position turns to "-" for 60 frames.
    pc::audio_stop(inst);
    h.step();
    ASSERT_EQ(d->snd_list.size(), 1u) << on;
    EXPECT_EQ(d->snd_list[0].countdown, pc::sound_debuger_linger) << on;
    EXPECT_EQ(d->line(0).rfind(e.name + ": -/", 0), 0u) << d->line(0);
    h.step(59);  // 60 frames listed since it ended
    EXPECT_EQ(d->snd_list.size(), 1u) << on;
    h.step();
    // Emptied: the desk's overlay ends at its draw; elsewhere it waits for its room's end.
    if (os == rt::Os::desk) {
      EXPECT_EQ(h.count<pc::obj_sound_debuger>(), 0) << on;
    } else {
      ASSERT_EQ(h.count<pc::obj_sound_debuger>(), 1) << on;
      EXPECT_TRUE(d->snd_list.empty()) << on;
      h.world().room_goto(pc::rm_whats_new);
      h.step();
      EXPECT_EQ(h.count<pc::obj_sound_debuger>(), 0) << on;
    }
  }
}

}  // namespace

namespace {

// A developer's test voices lie in the file area's "test" folder: under the
// voice's own path in the built-in language, by its last part in the others.
TEST(SoundDebuger, TestVoicesOpenFromTheTestFolder) {
  const std::string built = rt::data_path("audio/voice/common/all_games_new_game.ogg");
  struct Case {
    const char* lang;
    const char* file;  // where the test voice lies in the file area
    bool opens;
  } cases[] = {
      {"en", "test/common/all_games_new_game.ogg", true},
      {"en", "test/all_games_new_game.ogg", false},
      {"de", "test/all_games_new_game.ogg", true},
      {"de", "test/common/all_games_new_game.ogg", false},
  };
  for (const Case& c : cases) {
    test::Harness h({.files = english,
                     .prepare_area =
                         [&](const std::string& area) {
                           std::filesystem::create_directories(std::filesystem::path(area + "/" + c.file).parent_path());
                           std::filesystem::copy_file(built, area + "/" + c.file);
                         },
                     .pixels = false});
    h.step();
    pc::current_mod = c.lang;
    const int stream = pc::voice_load_test(voice);
    EXPECT_EQ(stream >= 0, c.opens) << c.lang << " " << c.file;
    pc::stream_destroy(stream);
  }
}

}  // namespace

namespace {

// A picture of the overlay for a person to look at, with LOOK_SHOTS set to a
// folder: a playing voice, a finished one and an entry without a sound.
TEST(SoundDebugerShots, OverTheMenu) {
  if (test::shots_dir().empty()) GTEST_SKIP() << "set LOOK_SHOTS to a folder to write the picture";
  test::Harness h({.files = english});
  for (int i = 0; i < 900 && h.world().room() != pc::rm_menu; ++i) h.step();
  const int ended = pc::voice_play(0, voice);
  pc::snd_debug(ended);
  pc::audio_stop(ended);
  pc::snd_debug(pc::voice_play(0, voice, 1));
  pc::snd_debug(-4);
  h.step(40);
  EXPECT_TRUE(test::write_shot(h, "sound_debuger.png"));
}

}  // namespace
