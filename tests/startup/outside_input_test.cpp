// Outside input at start-up: numbers that do not fit, saved games that do not load,
// files that are pipes, devices or too large, a huge settings file, and temporary
// files that a cut-off save left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/settings.h"
#include "platform/io/map_store.h"
#include "platform/services/remote_config.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "startup_fixture.h"
#include "text/lang_state.h"

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

// A folder of the test's own outside the file area, removed at the end.
struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/pc-outside-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path + "/" + name, std::ios::binary) << text;
    return path + "/" + name;
  }
};

// Starts the game on the desk with its own remote configuration reading `file`, and
// runs until the fetch has been read.
std::unique_ptr<test::Harness> start_with_remote_file(const std::string& file) {
  auto h = std::make_unique<test::Harness>(test::HarnessOptions{
      .before_start =
          [file](rt::ServiceDoubles&) {
            rt::services().remote_config = std::make_unique<rt::DeskRemoteConfig>();
            rt::setting_set("remote_config_file", file);
          },
      .files = english});
  h->step(5);
  return h;
}

// Numbers where an integer belongs: only a whole number inside int's range is one;
// anything else counts as no value at all.
struct WholeCase {
  const char* json;
  std::optional<int> value;
};
const WholeCase whole_cases[] = {
    {"7", 7},
    {"0", 0},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"3.0", 3},
    {"1e300", std::nullopt},
    {"-1e300", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"2.5", std::nullopt},
    {"[4]", std::nullopt},
    {R"({"a":4})", std::nullopt},
    {R"("4")", std::nullopt},
    {"null", std::nullopt},
};

TEST(OutsideNumbers, ASwitchFromTheRemoteFileIsUsedOnlyAsAWholeNumber) {
  TempDir dir;
  for (const WholeCase& c : whole_cases) {
    SCOPED_TRACE(c.json);
    auto h = start_with_remote_file(
        dir.write("remote.json", std::string(R"({"inter_timeout":12.5,"level_save":)") + c.json + "}"));
    ASSERT_EQ(pc::remote_init, 1);
    EXPECT_EQ(pc::level_save, c.value.value_or(1));  // else the default stays
    EXPECT_EQ(pc::inter_timer, 12.5);                // seconds keep their fraction
  }
}

TEST(OutsideNumbers, SavedCountersAndFlagsAreUsedOnlyAsWholeNumbers) {
  for (const WholeCase& c : whole_cases) {
    SCOPED_TRACE(c.json);
    const std::string v = c.json;
    auto files = english;
    files["game.data"] =
        rt::secure_seal(R"({"start_counter":)" + v + R"(,"race_tutorial":)" + v + R"(,"level_save":)" + v + "}");
    test::Harness h({.files = files});
    // An entry that is no value is treated as absent: the default, saved at once.
    EXPECT_EQ(pc::race_tutorial, c.value.value_or(1));
    EXPECT_EQ(test::saved("race_tutorial").num(), c.value.value_or(1));
    EXPECT_EQ(test::saved("level_save").num(), c.value.value_or(1));
    EXPECT_EQ(test::saved("start_counter").num(), c.value ? *c.value + 1.0 : 1.0);
    EXPECT_FALSE(h.file_exists("game.data.bad"));  // it loaded
  }
}

// ---- saved games that do not load ----------------------------------------------

TEST(UnreadableSave, IsKeptAsBadBeforeANewMapTakesItsName) {
  const std::string other_key = [] {
    rt::setting_set("save_key", "another key");
    std::string f = rt::secure_seal(R"({"start_counter":40,"level_save":9})");
    rt::settings_clear();
    return f;
  }();
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"damaged", "PCMS\x01 not a sealed box at all"},
      {"sealed with another key", other_key},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto files = english;
    files["game.data"] = c.file;
    files["game.data.bad"] = "an older bad file";
    test::Harness h({.files = files});
    EXPECT_EQ(h.read_file("game.data.bad"), c.file);  // replaces the older one
    EXPECT_TRUE(h.logged("game.data does not load; kept as game.data.bad"));
    EXPECT_EQ(test::saved("start_counter").num(), 1);  // a new map
  }
}

TEST(UnreadableSave, AFolderOrAPipeNamedGameDataIsKeptAsWell) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    fs::file_type kept;
  } cases[] = {
      {"a folder",
       [](const std::string& area) {
         fs::create_directory(area + "/game.data");
         std::ofstream(area + "/game.data/inside") << "x";
         fs::create_directory(area + "/game.data.bad");  // an older one, a folder too
         std::ofstream(area + "/game.data.bad/older") << "y";
       },
       fs::file_type::directory},
      {"a pipe", [](const std::string& area) { ASSERT_EQ(mkfifo((area + "/game.data").c_str(), 0600), 0); },
       fs::file_type::fifo},
      {"a link to a device",
       [](const std::string& area) { fs::create_symlink("/dev/zero", area + "/game.data"); },
       fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h({.files = english, .prepare_area = c.make});
    EXPECT_EQ(fs::symlink_status(h.path("game.data.bad")).type(), c.kept);
    EXPECT_FALSE(h.file_exists("game.data.bad/older"));  // the older one is replaced
    EXPECT_EQ(h.file_exists("game.data.bad/inside"), c.kept == fs::file_type::directory);
    EXPECT_EQ(test::saved("start_counter").num(), 1);
  }
}

TEST(UnreadableSave, AMissingMapIsSimplyNewAndAFailedSaveIsReported) {
  test::Harness h({.files = english});
  EXPECT_FALSE(h.file_exists("game.data.bad"));
  EXPECT_EQ(test::saved("start_counter").num(), 1);
  EXPECT_FALSE(h.logged("ds_map_secure_save: could not write game.data"));

  // Something else takes the name: the next save cannot replace it.
  fs::remove(h.path("game.data"));
  fs::create_directory(h.path("game.data"));
  std::ofstream(h.path("game.data/inside")) << "x";
  pc::save_game();
  EXPECT_TRUE(h.logged("ds_map_secure_save: could not write game.data"));
}

// ---- files that would hang or flood the start --------------------------------

TEST(OutsideFiles, APipeADeviceOrAHugeFileGivesNoRemoteConfiguration) {
  TempDir dir;
  const std::string pipe = dir.path + "/pipe.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Valid JSON, but larger than any configuration file may be.
  const std::string huge = dir.write("huge.json", R"({"level_save":7})" + std::string((4 << 20) + 1, ' '));
  const std::string fine = dir.write("fine.json", R"({"level_save":7})");
  for (const std::string& file : {pipe, std::string("/dev/zero"), huge, dir.path, fine}) {
    SCOPED_TRACE(file);
    auto h = start_with_remote_file(file);
    const bool read = file == fine;
    EXPECT_EQ(pc::remote_init, read ? 1 : 0);
    EXPECT_EQ(h->logged("remote config file unreadable: " + file), !read);
    EXPECT_EQ(pc::level_save, read ? 7 : 1);
  }
}

TEST(OutsideFiles, ASettingsFileThatIsAPipeOrTooLargeGivesTheDefaults) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a pipe", {}, [](const std::string& area) { ASSERT_EQ(mkfifo((area + "/settings.ini").c_str(), 0600), 0); }},
      {"a link to a device", {}, [](const std::string& area) { fs::create_symlink("/dev/zero", area + "/settings.ini"); }},
      {"too large", {{"settings.ini", "[main]\nsound=0\nlang=en\n" + std::string((4 << 20) + 1, '\n')}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h({.files = c.files, .prepare_area = c.make});
    h.step(2);
    EXPECT_EQ(pc::sound, 1);
    EXPECT_EQ(pc::first_session, 1);  // no language stored: a first session
  }
}

// ---- a huge settings file ------------------------------------------------------

TEST(LargeSettings, AHundredThousandKeysAreReadAndKeptUnchanged) {
  std::string ini = "[main]\n";
  for (int i = 0; i < 100000; ++i) ini += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  ini += "sound=0\nmusic=1\nlang=en\n";
  test::Harness h({.files = {{"settings.ini", ini}}});
  h.step(2);
  EXPECT_EQ(pc::sound, 0);
  EXPECT_EQ(pc::music, 1);
  EXPECT_EQ(pc::current_mod, "en");
  EXPECT_EQ(h.read_file("settings.ini"), ini);  // read, never rewritten
}

// ---- leftovers of cut-off saves -----------------------------------------------

TEST(Leftovers, OnlyOurOwnTemporaryFilesAreRemovedAtStart) {
  const std::map<std::string, std::string> files = {
      {"settings.ini", "[main]\nlang=en\n"},
      {"game.data.tmp-AbC123", "half a save"},
      {"settings.ini.tmp-x1Y2z3", "half a write"},
      {"first_start.txt.tmp-000000", "half a marker"},
      // Not of that pattern: kept.
      {"notes.txt", "mine"},
      {"game.data.tmp-abc12", "five"},
      {"game.data.tmp-abc1234", "seven"},
      {"game.data.tmp-ab_d12", "not a letter"},
      {".tmp-abcdef", "no name before it"},
      {"game.data.tmp", "no random part"},
  };
  test::Harness h({.files = files, .prepare_area = [](const std::string& area) {
                     fs::create_directory(area + "/folder.tmp-abcdef");  // not a file
                     fs::create_directory(area + "/en");
                     std::ofstream(area + "/en/voice.ogg.tmp-abcdef") << "in a sub-folder";
                   }});
  for (const char* gone : {"game.data.tmp-AbC123", "settings.ini.tmp-x1Y2z3", "first_start.txt.tmp-000000"}) {
    EXPECT_FALSE(h.file_exists(gone)) << gone;
    EXPECT_TRUE(h.logged(std::string("removed ") + gone + ", left by a write that was cut off")) << gone;
  }
  for (const char* kept : {"notes.txt", "game.data.tmp-abc12", "game.data.tmp-abc1234", "game.data.tmp-ab_d12",
                           ".tmp-abcdef", "game.data.tmp", "folder.tmp-abcdef", "en/voice.ogg.tmp-abcdef"})
    EXPECT_TRUE(h.file_exists(kept)) << kept;
}

}  // namespace
