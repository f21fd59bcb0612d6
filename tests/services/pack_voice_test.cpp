// Voices from a pack that the desk service installed: the pack's language picks the
// file, and a damaged file in a pack plays nothing, says why, and breaks nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "pack_probe.h"
#include "platform/audio/audio.h"
#include "platform/services/asset_packs.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"
#include "text/lang_state.h"

namespace {

using namespace pack_test;

class PackVoices : public PackSource {
 protected:
  void TearDown() override {
    pc::current_mod = "XX";
    PackSource::TearDown();
  }
  void install(const std::string& source, const std::string& code) {
    rt::setting_set("asset_packs", source);
    rt::DeskAssetPacks packs;
    ASSERT_NE(packs.download(code).find(R"("r":"start")"), std::string::npos);
    ASSERT_EQ(step_until_end(), "complete");
  }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(PackVoices, AVoiceInFrenchPlaysFromTheDownloadedFrenchPack) {
  install(std::string(PC_SOURCE_DIR) + "/packs", "fr");
  pc::sound = 1;
  pc::current_mod = "fr";
  rt::audio_capture(true);
  for (const char* voice : {"common/race_game_enter", "k37_race/race_enter"}) {
    SCOPED_TRACE(voice);
    std::string last = std::string(voice).substr(std::string(voice).rfind('/') + 1);
    EXPECT_EQ(pc::voice_file(voice), h.path("fr/" + last + ".ogg"));
    int inst = pc::voice_play(0, voice);
    ASSERT_GE(inst, 0);
    auto* s = h.world().find<pc::obj_sound>(inst);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, h.path("fr/" + last + ".ogg"));
    EXPECT_EQ(s->is_voice, 1);
    EXPECT_EQ(pc::audio_playing(inst), 1);
    rt::audio_capture_clear();
    h.step(20);
    float loudest = 0;
    for (float v : rt::audio_captured()) loudest = std::max(loudest, std::fabs(v));
    EXPECT_GT(loudest, 0.05f) << "the voice is heard";
    pc::audio_stop(inst);
    h.step(2);
  }
  rt::audio_capture(false);
  EXPECT_TRUE(h.debug_lines().empty());
}

TEST_F(PackVoices, ADamagedOggInAnInstalledPackPlaysNothingAndSaysWhy) {
  // A pack served from a folder without an index, so the damage arrives as it is.
  std::string good = read(std::string(PC_SOURCE_DIR) + "/packs/fr/race_enter.ogg");
  ASSERT_GT(good.size(), 4000u);
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
  write("fr/race_enter.ogg", good.substr(0, good.size() / 2));  // truncated
  write("fr/race_game_enter.ogg", flipped);                      // a page's checksum fails
  write("fr/good_bye_1.ogg", "<html>not found</html>");           // not Ogg at all
  write("fr/language_download.ogg", "");                          // empty
  install(src, "fr");

  pc::sound = 1;
  pc::current_mod = "fr";
  struct Case {
    const char* voice;
    const char* fault;
  };
  for (Case c : {Case{"k37_race/race_enter", "is truncated"}, Case{"common/race_game_enter", "is corrupt"},
                 Case{"common/good_bye_1", "is not an Ogg file"}, Case{"common/language_download", "is empty"}}) {
    SCOPED_TRACE(c.voice);
    h.clear_debug();
    std::string path = pc::voice_file(c.voice);
    EXPECT_EQ(pc::voice_play(0, c.voice), rt::noone);
    EXPECT_EQ(pc::sound_play(1, pc::voice_load(c.voice)), rt::noone);
    ASSERT_EQ(h.debug_lines().size(), 2u);  // one line for each opening
    EXPECT_EQ(h.debug_lines()[0].rfind("error: audio: '" + path + "' " + c.fault, 0), 0u) << h.debug_lines()[0];
    h.step(2);
    EXPECT_EQ(h.count<pc::obj_sound>(), 0);
  }
  // A voice the pack does not have is no fault of the file: no line.
  h.clear_debug();
  EXPECT_EQ(pc::voice_play(0, "common/gc_inspiration_1"), rt::noone);
  EXPECT_TRUE(h.debug_lines().empty());
}

}  // namespace
