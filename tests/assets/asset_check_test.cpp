// Every asset the game loads by path or by name, from the one manifest the asset
// pipeline builds from: it exists and loads through the runtime that will use it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "harness.h"
#include "platform/audio/audio.h"
#include "platform/fx/animcurve.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "platform/services/pack_index.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text/font.h"
#include "shell/fonts.h"
#include "shell/sound.h"

namespace {

using json = nlohmann::json;

// With exceptions turned off in the parser, a missing or malformed file gives a discarded value
// instead of a throw; the fixture's SetUp tests for that.
json manifest() {
  std::ifstream in(std::string(PC_SOURCE_DIR) + "/assets/manifest.json");
  json m = json::parse(in, nullptr, false);
  return m;
}

// Copies the matching entries in manifest order. An entry without a kind reads as an empty one
// instead of throwing. The list must exist: indexing a const json with a missing key is undefined,
// which is why SetUp checks for "assets" first.
std::vector<json> of_kind(const json& m, const std::string& kind) {
  std::vector<json> out;
  for (const json& a : m["assets"])
    if (a.value("kind", "") == kind) out.push_back(a);
  return out;
}

// Has no behaviour of its own; the skeleton calls need an instance to work on.
class obj_asset_probe : public rt::Instance {
  RT_OBJECT(obj_asset_probe, rt::Instance)
};

// Reads the manifest again for each test and keeps a bare harness running around it. A failed
// ASSERT in SetUp keeps the test body from running, so the tests can index the manifest without
// checking it again.
class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    m = manifest();
    ASSERT_FALSE(m.is_discarded()) << "assets/manifest.json is not JSON";
    ASSERT_TRUE(m.contains("assets"));
  }
  json m;
  test::Harness h{{.bare = true}};
};

TEST_F(Assets, EveryImageDecodesAtItsSize) {
  for (const json& a : of_kind(m, "png")) {
    std::string path = a["path"];
    int spr = rt::sprite_add(rt::data_path(path), 0, 0);
    EXPECT_NE(spr, rt::noone) << path;
    // Moves on to the next image, so one run reports every broken file.
    if (spr == rt::noone) continue;
    EXPECT_GT(rt::sprite_get_width(spr), 0) << path;
    EXPECT_GT(rt::sprite_get_height(spr), 0) << path;
    rt::sprite_delete(spr);
  }
}

TEST_F(Assets, EveryBuiltInSpriteIsFoundByNameWithAllItsFrames) {
  for (const json& a : of_kind(m, "builtin-sprite")) {
    std::string name = a["name"];
    int spr = rt::sprite_builtin(name);
    EXPECT_NE(spr, rt::noone) << name;
    if (spr != rt::noone) {
      // The manifest lists the frames one by one, so an entry with three of them demands a sprite
      // of three frames.
      EXPECT_EQ(rt::sprite_get_number(spr), static_cast<int>(a["frames"].size())) << name;
    }
  }
}

TEST_F(Assets, EverySkeletonLoadsWithTheNamesTheGameUses) {
  for (const json& a : of_kind(m, "skeleton")) {
    std::string path = a["path"];
    int spr = rt::skeleton_sprite_add(rt::data_path(path));
    ASSERT_NE(spr, rt::noone) << path;
    auto* inst = h.world().create<obj_asset_probe>(0, 0, 0);
    // The animation, skin, bone and attachment calls below find the skeleton through the
    // instance's sprite, so this must come before them.
    inst->sprite_index = spr;
    for (const std::string anim : a["animations"]) {
      EXPECT_TRUE(rt::skeleton_animation_set(*inst, anim, false)) << path << " animation " << anim;
      EXPECT_GT(rt::skeleton_animation_get_frames(*inst, anim), 0) << path << " " << anim;
    }
    for (const std::string skin : a["skins"]) EXPECT_TRUE(rt::skeleton_skin_set(*inst, skin)) << path << " skin " << skin;
    for (const std::string bone : a["bones"]) {
      // Filled in by the call but not looked at; only the answer that the bone exists matters.
      double x, y, angle;
      EXPECT_TRUE(rt::skeleton_bone_world(*inst, bone, x, y, angle)) << path << " bone " << bone;
    }
    const json& slots = a["slots"];
    const json& atts = a["attachments"];
    // The two lists run in parallel: slots[i] is tried with attachments[i], as far as the shorter
    // list goes.
    for (size_t i = 0; i < slots.size() && i < atts.size(); ++i)
      EXPECT_TRUE(rt::skeleton_attachment_set(*inst, slots[i], atts[i])) << path << " slot " << slots[i];
    // The instance goes first, so that none is left holding the sprite when it is deleted.
    h.world().destroy(inst);
    rt::skeleton_sprite_delete(spr);
  }
}

// A looping curve (the spotlight's pulse) must meet itself where it wraps.
TEST_F(Assets, EveryCurveLoadsWithItsChannelsAndTheLoopsCloseSmoothly) {
  // Without this, a manifest with no curves would pass, since the loop would have nothing to
  // check.
  ASSERT_FALSE(of_kind(m, "curve").empty());
  for (const json& a : of_kind(m, "curve")) {
    std::string path = a["path"];
    int c = rt::animcurve_load(rt::data_path(path));
    ASSERT_NE(c, rt::noone) << path;
    for (const std::string ch : a["channels"]) {
      int i = rt::animcurve_channel_index(c, ch);
      ASSERT_GE(i, 0) << path << " channel " << ch;
      // Positions run from 0 to 1, so these are the two ends that meet when the curve loops.
      const double v0 = rt::animcurve_channel_evaluate(c, i, 0), v1 = rt::animcurve_channel_evaluate(c, i, 1);
      EXPECT_NEAR(v0, v1, 1e-9) << path << " " << ch;
      // No corner at the wrap: the first and last steps of 1/50 are small.
      EXPECT_LT(std::abs(rt::animcurve_channel_evaluate(c, i, 0.02) - v0), 0.01) << path << " " << ch;
      // A change below 0.01 over a step of 0.02 keeps the average slope there under 0.5, on this
      // side of the wrap as on the other.
      EXPECT_LT(std::abs(rt::animcurve_channel_evaluate(c, i, 0.98) - v1), 0.01) << path << " " << ch;
    }
    rt::animcurve_destroy(c);
  }
}

TEST_F(Assets, EverySoundOpensAndHasALength) {
  for (const json& a : of_kind(m, "ogg")) {
    std::string path = a["path"];
    try {
      int s = rt::audio_create_stream(rt::data_path(path));
      EXPECT_GT(rt::audio_sound_length(s), 0) << path;
      rt::audio_destroy_stream(s);
    } catch (const rt::AudioError& e) {
      // Opening a stream reports failure by throwing. Caught inside the loop, it becomes a failure
      // for this file and the remaining sounds are still tried.
      ADD_FAILURE() << path << ": " << e.what();
    }
  }
}

TEST_F(Assets, EveryVoiceExistsBuiltInAndInEveryPack) {
  std::vector<std::string> packs = m["pack_languages"];
  // A fixed number, so adding or dropping a pack language means changing it here too.
  EXPECT_EQ(packs.size(), 16u);
  for (const json& a : of_kind(m, "voice")) {
    // Starts with the built-in recording and adds one file per language, so 16 packs make 17 files
    // for each voice.
    std::vector<std::string> files = {rt::data_path(a["path"])};
    for (const std::string& code : packs)
      files.push_back(std::string(PC_SOURCE_DIR) + "/packs/" + code + "/" + a["pack_file"].get<std::string>());
    for (const std::string& f : files) {
      try {
        int s = rt::audio_create_stream(f);
        EXPECT_GT(rt::audio_sound_length(s), 0.2) << f;
        rt::audio_destroy_stream(s);
      } catch (const rt::AudioError& e) {
        ADD_FAILURE() << f << ": " << e.what();
      }
    }
  }
}

// A voice pack is taken only when its index lists these files: they are the
// manifest's voices, and every built pack has them.
TEST_F(Assets, EveryPackIndexListsTheVoicesADownloadRequires) {
  std::set<std::string> voices;
  for (const json& a : of_kind(m, "voice")) voices.insert(a["pack_file"].get<std::string>());
  const std::vector<std::string> required = pc::voice_pack_files();
  EXPECT_EQ(std::set<std::string>(required.begin(), required.end()), voices);
  // Equal sets do not rule out a repeated name: a list with one voice twice gives the same set but
  // is one longer.
  EXPECT_EQ(required.size(), voices.size());
  for (const std::string code : m["pack_languages"]) {
    std::ifstream in(std::string(PC_SOURCE_DIR) + "/packs/" + code + "/pack.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file is read as empty text, so it has to be caught by the check on the result
    // below.
    auto index = rt::pack_index_parse(text);
    ASSERT_TRUE(index) << code;
    std::set<std::string> listed;
    for (const rt::PackFile& f : index->files) listed.insert(f.path);
    // Checked in one direction only: an index may list more files than are required.
    for (const std::string& r : required) EXPECT_TRUE(listed.count(r)) << code << " lacks " << r;
  }
}

// Fonts the game names: the face loads at the listed size, and the game's own
// handle of that name is that font.
TEST_F(Assets, EveryNamedFontLoadsAtItsSize) {
  // Holds functions rather than handles, so each font is asked for inside the loop, while the
  // harness is running.
  const std::map<std::string, int (*)()> game_fonts = {{"font0", pc::font0}, {"fnt_age", pc::fnt_age}};
  ASSERT_FALSE(of_kind(m, "font").empty());
  for (const json& a : of_kind(m, "font")) {
    const std::string name = a["name"];
    int f = rt::font_add(rt::data_path(a["path"].get<std::string>()), a["size"].get<double>());
    EXPECT_TRUE(rt::font_exists(f)) << name;
    auto game = game_fonts.find(name);
    // A font added to the manifest needs an entry in the map above, or the test stops here.
    ASSERT_NE(game, game_fonts.end()) << name << " has no font in the game";
    EXPECT_TRUE(rt::font_exists(game->second())) << name;
    EXPECT_EQ(rt::font_get_size(game->second()), a["size"].get<double>()) << name;
  }
}

}  // namespace

namespace {

// Every file path and sound name written in the game's code is in the manifest, so
// a new reference cannot be forgotten by the pipeline and this check.
TEST(AssetReferences, EveryPathAndSoundNameInTheGameCodeIsInTheManifest) {
  // Works on the source text alone and needs no harness. It collects the known names by kind, then
  // searches the game's folders for literals that are not among them.
  json m = manifest();
  std::set<std::string> paths, sounds, voices, builtins;
  for (const json& a : m["assets"]) {
    std::string kind = a.value("kind", "");
    // Taken from entries of any kind, since a path in the code may belong to an image, a skeleton
    // or a curve.
    if (a.contains("path")) paths.insert(a["path"]);
    if (kind == "ogg") sounds.insert(a["sound"]);
    if (kind == "voice") voices.insert(a["voice"]);
    if (kind == "builtin-sprite") builtins.insert(a["name"]);
  }
  const std::regex file_ref(R"re("((?:game_misc|new_mnt|builtin)/[^"]+\.(?:png|json))")re");
  // Group 1 is the quoted name. An optional leading 0 argument is allowed, so both sound_play("x")
  // and sound_play(0, "x") give x. Names put together at run time do not match and are not
  // checked.
  const std::regex sound_ref(R"re(sound_(?:play|load)\(\s*(?:0\s*,\s*)?"([^"]+)")re");
  const std::regex voice_ref(R"re(voice_(?:play|load)\(\s*(?:0\s*,\s*)?"([^"]+)")re");
  const std::regex builtin_ref(R"re(sprite_builtin\(\s*"([^"]+)")re");
  int files = 0;
  for (const char* dir : {"shell", "race", "text", "services"}) {
    std::filesystem::path root = std::filesystem::path(PC_SOURCE_DIR) / dir;
    // An absent folder is skipped; the count at the end fails the test if no source file was found
    // at all.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      ++files;
      std::ifstream in(e.path());
      std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto check = [&](const std::regex& re, const std::set<std::string>& known, const char* what) {
        // A default-made iterator marks the end of the matches. Each match is checked separately,
        // so one file can report several unknown names.
        for (std::sregex_iterator it(src.begin(), src.end(), re), end; it != end; ++it)
          EXPECT_TRUE(known.count((*it)[1])) << what << " \"" << (*it)[1] << "\" in " << e.path().filename()
                                             << " is not in assets/manifest.json";
      };
      check(file_ref, paths, "file");
      check(sound_ref, sounds, "sound");
      check(voice_ref, voices, "voice");
      check(builtin_ref, builtins, "built-in sprite");
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
