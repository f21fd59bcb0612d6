// The text table, the width table and the language tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/io/file_area.h"
#include "platform/io/text_file.h"
#include "text/get_text.h"
#include "text/lang_state.h"
#include "text/text_widths.h"

namespace {

// Looks up texts, widths and language properties by key and language code, and checks which sound
// files count as present. Calls without a code use the global pc::current_mod, which several tests
// change. The language state is therefore reset before and after each test, so that none depends
// on the order they run in.
class Texts : public ::testing::Test {
 protected:
  void SetUp() override { pc::reset_lang_state(); }
  void TearDown() override { pc::reset_lang_state(); }
};

TEST_F(Texts, EveryKeyHasItsOwnTextInAllSeventeenLanguages) {
  const std::vector<std::string> shown = {"exit",    "play",        "upd_washing", "settings",  "sound",
                                          "music",   "privacy",     "terms",       "language",  "another_games",
                                          "no_internet", "resource_loading", "try_again", "play_en", "change_lang"};
  // A missing key gives a notice instead of an empty string, so a check for emptiness alone would
  // let a lost key through.
  for (const std::string& key : shown) EXPECT_NE(pc::get_text(key, "en"), "String name not finded!") << key;
  for (const std::string& key : pc::text_keys()) {
    const std::string& en = pc::get_text(key, "en");
    EXPECT_FALSE(en.empty()) << key;
    for (const std::string& code : pc::language_codes) {
      // English is the reference and would always equal itself.
      if (code == "en") continue;
      const std::string& t = pc::get_text(key, code);
      EXPECT_FALSE(t.empty()) << key << " " << code;
      // An entry equal to the English one would be a silent fallback.
      EXPECT_NE(t, en) << key << " " << code;
    }
  }
}

TEST_F(Texts, EnglishTextsAreTheOnesTheScreensShow) {
  struct Case {
    const char* key;
    const char* en;
  } cases[] = {{"exit", "Press again to exit"},
               {"play", "Play"},
               {"upd_washing", "Update: Washing mini-game"},
               {"settings", "Settings"},
               {"sound", "Sound"},
               {"music", "Music"},
               {"privacy", "Privacy Policy"},
               {"terms", "Terms of use"},
               {"language", "English"},
               {"another_games", "Other games"},
               {"no_internet", "Oops. No internet connection!"},
               {"resource_loading", "Downloading..."},
               {"try_again", "Retry"},
               {"play_en", "Play English"},
               {"change_lang", "Download other language"}};
  // Compares whole strings, so any change of wording or punctuation in the English table has to be
  // made here too.
  for (const Case& c : cases) EXPECT_EQ(pc::get_text(c.key, "en"), c.en);
}

TEST_F(Texts, CodesWithoutAnEntryTakeEnglishAndCodesAreCaseSensitive) {
  // "RU" gets English although "ru" has an entry: codes are matched exactly, and the empty code
  // falls back like any unknown one.
  for (const char* code : {"en", "XX", "RU", "", "english"}) EXPECT_EQ(pc::get_text("exit", code), "Press again to exit") << code;
  EXPECT_EQ(pc::get_text("language", "de"), "Deutsch");
  pc::current_mod = "XX";
  // Without a code the current language decides, and an unknown one falls back to English in the
  // same way.
  EXPECT_EQ(pc::get_text("sound"), "Sound");
  pc::current_mod = "ru";
  EXPECT_EQ(pc::get_text("sound"), "Звук");
  EXPECT_EQ(pc::get_text("language", "de"), "Deutsch");  // a tile's own language, whatever is current
  pc::current_mod = "fr";
  EXPECT_EQ(pc::get_text("sound"), "Son");  // nothing cached by language
}

TEST_F(Texts, AMissingKeySaysSoInEveryLanguage) {
  for (const char* key : {"", "no_such_key", "EXIT"}) {
    // Unlike an unknown code, an unknown key has no fallback text. Keys are case-sensitive too:
    // "exit" exists, "EXIT" doesn't.
    EXPECT_EQ(pc::get_text(key), "String name not finded!");
    EXPECT_EQ(pc::get_text(key, "ru"), "String name not finded!");
  }
}

TEST_F(Texts, WidthsAreTheMeasuredOnes) {
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(pc::get_text_w("privacy", "ru"), (std::vector<double>{1, -154, 153}));
  EXPECT_EQ(pc::get_text_w("terms", "vi"), (std::vector<double>{1, -84.5, 86.5}));
  // Widths don't borrow the English values: an unknown code or key yields 1, 0, 0, whereas a text
  // would fall back to English.
  EXPECT_EQ(pc::get_text_w("privacy", "XX"), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(pc::get_text_w("no_such_key"), (std::vector<double>{1, 0, 0}));
  pc::current_mod = "en";
  EXPECT_EQ(pc::get_text_w("terms"), (std::vector<double>{1, -57, 56}));
  for (const std::string& code : pc::language_codes) {
    // Exactly three numbers for every language, so code that reads indices 0 to 2 stays in range.
    EXPECT_EQ(pc::get_text_w("privacy", code).size(), 3u) << code;
    EXPECT_EQ(pc::get_text_w("terms", code).size(), 3u) << code;
  }
}

TEST_F(Texts, FontAndBuiltInLanguages) {
  for (const std::string& code : pc::language_codes) {
    // These six codes must give 0 and the rest of the list 1. An unknown code also gives 1, as
    // checked after the loop.
    bool renderer = code == "ar" || code == "zh" || code == "hi" || code == "th" || code == "fa" || code == "vi";
    EXPECT_EQ(pc::is_font_lang(code), renderer ? 0 : 1) << code;
  }
  EXPECT_EQ(pc::is_font_lang("XX"), 1);
  pc::current_mod = "th";
  EXPECT_EQ(pc::is_font_lang(), 0);
  EXPECT_EQ(pc::is_local_lng("en"), 1);
  // "en" and "EN" are both accepted but "En" is not, so this is no general case-insensitive match.
  EXPECT_EQ(pc::is_local_lng("EN"), 1);
  EXPECT_EQ(pc::is_local_lng("En"), 0);
  EXPECT_EQ(pc::is_local_lng("XX"), 0);
}

TEST_F(Texts, PackFilesArePresentOrNot) {
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char tmpl[] = "/tmp/pc-texts-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  ASSERT_TRUE(rt::file_area_set(tmpl));
  // English counts as loaded even though the new folder is empty, while another language needs its
  // files.
  EXPECT_EQ(pc::loaded("en", {"nothing.ogg"}), 1);
  // With no files asked for, nothing can be missing.
  EXPECT_EQ(pc::loaded("ru", {}), 1);
  EXPECT_EQ(pc::loaded("ru", {"hello.ogg"}), 0);
  // The language folder is made before the write below, which uses a path relative to the file
  // area set above.
  std::filesystem::create_directories(std::string(tmpl) + "/ru");
  ASSERT_TRUE(rt::file_text_write_all("ru/hello.ogg", "x"));
  EXPECT_EQ(pc::loaded("ru", {"hello.ogg"}), 1);
  // One absent file is enough to make the whole set count as not loaded.
  EXPECT_EQ(pc::loaded("ru", {"hello.ogg", "bye.ogg"}), 0);
  std::filesystem::remove_all(tmpl);
}

}  // namespace
