// INI files: defaults for whatever is missing or malformed, writing and reading back,
// what is written to disk and when, and the one-open-at-a-time rule.
#include "io_fixture.h"
#include "platform/io/ini_text.h"
#include "platform/io/text_file.h"

namespace iotest {
namespace {

using Ini = IoTest;

// These tests drive the INI calls through their cycle: open parses the file into memory, reads and
// writes work on that copy, and close returns its text and saves it if something changed. The open
// document is shared state, so the order of calls matters, and opening a second file ends the
// first. This helper checks the state where [main] has neither lang nor sound; it works with or
// without an open INI, and its callers set up a different reason for the absence each time. The
// last test skips the files and runs the parser and formatter directly.
void expect_defaults() {
  EXPECT_EQ(rt::ini_read_string("main", "lang", "XX"), "XX");
  EXPECT_EQ(rt::ini_read_real("main", "sound", 1), 1);
  EXPECT_FALSE(rt::ini_key_exists("main", "sound"));
}

TEST_F(Ini, MissingFileSectionOrKeyGivesTheDefault) {
  {
    SCOPED_TRACE("no INI open");
    expect_defaults();
    // Closing with nothing open is harmless and gives an empty text.
    EXPECT_EQ(rt::ini_close(), "");
  }
  {
    SCOPED_TRACE("no file");
    ASSERT_TRUE(rt::ini_open("settings.ini"));
    expect_defaults();
    EXPECT_EQ(rt::ini_close(), "");
    EXPECT_FALSE(rt::file_exists("settings.ini"));  // nothing changed, nothing written
  }
  // Both keys exist here with values other than the defaults, so a lookup that ignored the section
  // would return 0 and "ru" and fail the helper.
  ASSERT_TRUE(rt::file_text_write_all("settings.ini", "[other]\nsound=0\nlang=ru\n"));
  {
    SCOPED_TRACE("no such section");
    ASSERT_TRUE(rt::ini_open("settings.ini"));
    expect_defaults();
    rt::ini_close();
  }
  // Now the section matches but holds another key.
  ASSERT_TRUE(rt::file_text_write_all("settings.ini", "[main]\nmusic=0\n"));
  {
    SCOPED_TRACE("no such key");
    ASSERT_TRUE(rt::ini_open("settings.ini"));
    expect_defaults();
    rt::ini_close();
  }
}

TEST_F(Ini, WrittenValuesReadBackAfterClosingAndOpeningAgain) {
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  EXPECT_TRUE(rt::ini_write_string("main", "sound", "0"));
  // A whole number is written without decimals, so 1 becomes "1", while 0.5 below becomes "0.50".
  EXPECT_TRUE(rt::ini_write_real("main", "music", 1));
  EXPECT_TRUE(rt::ini_write_string("main", "lang", "ru"));
  EXPECT_TRUE(rt::ini_write_real("stats", "ratio", 0.5));
  EXPECT_TRUE(rt::ini_write_string("stats", "name", "Полицейский 中文"));
  EXPECT_EQ(rt::ini_read_string("main", "sound", "1"), "0");  // visible before closing
  // Sections and keys appear in the order they were first written.
  const std::string text = "[main]\nsound=0\nmusic=1\nlang=ru\n[stats]\nratio=0.50\nname=Полицейский 中文\n";
  EXPECT_EQ(rt::ini_close(), text);
  EXPECT_EQ(rt::file_text_read_all("settings.ini"), text);

  ASSERT_TRUE(rt::ini_open("settings.ini"));
  EXPECT_EQ(rt::ini_read_string("main", "sound", "1"), "0");
  // Values are kept as text, so one written as a number can be read as a string, and "0" written
  // as a string reads as the number 0.
  EXPECT_EQ(rt::ini_read_string("main", "music", "0"), "1");
  EXPECT_EQ(rt::ini_read_real("main", "sound", 1), 0);
  EXPECT_EQ(rt::ini_read_real("main", "music", 0), 1);
  EXPECT_EQ(rt::ini_read_real("stats", "ratio", 0), 0.5);
  EXPECT_EQ(rt::ini_read_string("stats", "name", ""), "Полицейский 中文");
  EXPECT_TRUE(rt::ini_key_exists("main", "lang"));
  // lang exists in [main] only; a key belongs to its section.
  EXPECT_FALSE(rt::ini_key_exists("stats", "lang"));
  // One key changed: the others stay, in their places.
  rt::ini_write_string("main", "sound", "1");
  EXPECT_EQ(rt::ini_close(), "[main]\nsound=1\nmusic=1\nlang=ru\n[stats]\nratio=0.50\nname=Полицейский 中文\n");
}

TEST_F(Ini, FilesWrittenByHandReadAsExpected) {
  // Mixes what editors and people produce: a byte order mark, CRLF line ends, indentation, a colon
  // as separator, a comment after a value and a repeated key.
  const std::string by_hand =
      "\xEF\xBB\xBF; made by hand\r\n[main]\r\n  sound = 0 ; off\r\n"
      "music: 1\r\n# comment\r\nlang=en\r\nlang=vi\r\nvolume=abc\r\nhalf=0.5x\r\n";
  ASSERT_TRUE(rt::file_text_write_all("settings.ini", by_hand));
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  // Spaces around the value are trimmed, and " ; off" is dropped as a comment.
  EXPECT_EQ(rt::ini_read_string("main", "sound", ""), "0");
  EXPECT_EQ(rt::ini_read_real("main", "music", 0), 1);
  EXPECT_EQ(rt::ini_read_string("main", "lang", ""), "vi");  // the last one counts
  EXPECT_EQ(rt::ini_read_real("main", "volume", 7), 7);      // not a number
  EXPECT_EQ(rt::ini_read_real("main", "half", 7), 7);        // nor is a number with a tail
  // Writing a value it already has changes nothing, so the file keeps its comments
  // and line ends.
  rt::ini_write_string("main", "sound", "0");
  // The returned text is built from the parsed values, so comments are gone and lang appears once,
  // with its last value. The file keeps its own bytes because nothing was saved.
  EXPECT_EQ(rt::ini_close(), "[main]\nsound=0\nmusic=1\nlang=vi\nvolume=abc\nhalf=0.5x\n");
  EXPECT_EQ(rt::file_text_read_all("settings.ini"), by_hand);
}

TEST_F(Ini, MalformedFilesReadAsEmptyAndAreReplacedOnWrite) {
  const std::string files[] = {
      "[main\nsound=0\n",                       // section never closed
      "[main]\nsound=0\nthis line has no equals sign\n",
      std::string("[main]\nsound=0\n\0\xff\xfe", 19),
      "[main]\nsound=0\n  continued ; with a semicolon\n",
      "[main]\nsound=0\n=no key\n",
      "\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
      "[main]\nsound=" + std::string(300, '0') + "\n",  // longer than a line can be
  };
  // Each text is written, opened, read and then changed, so one pass covers both the empty reading
  // and the replacement.
  for (const std::string& f : files) {
    SCOPED_TRACE(testing::PrintToString(f));
    ASSERT_TRUE(rt::file_text_write_all("settings.ini", f));
    ASSERT_TRUE(rt::ini_open("settings.ini"));
    // Most of these texts hold a well-formed sound=0 before the bad line. Getting the default 1
    // shows that one bad line discards the whole file, not just the rest of it.
    EXPECT_EQ(rt::ini_read_real("main", "sound", 1), 1);
    EXPECT_FALSE(rt::ini_key_exists("main", "sound"));
    rt::ini_write_string("main", "music", "0");
    // Only the new key is left: nothing of the malformed text is merged in.
    EXPECT_EQ(rt::ini_close(), "[main]\nmusic=0\n");
    EXPECT_EQ(rt::file_text_read_all("settings.ini"), "[main]\nmusic=0\n");
  }
}

TEST_F(Ini, WritesThatWouldNotReadBackAreRefused) {
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  // The key and equals sign take two characters, so this value makes the line exactly kIniMaxLine
  // long; the row with one more "v" is refused.
  const std::string long_value(rt::kIniMaxLine - 2, 'v');  // "k=" + value fills a line
  // The order of the rows matters: those refused for key k in [main] come before the ones accepted
  // for it, because the loop expects a refused key to be absent. Section names are tried on both
  // sides of their limit, 49 accepted and 50 refused.
  struct Case {
    std::string section, key, value;
    bool ok;
  } cases[] = {
      {"main", "k", "two\nlines", false},   {"main", "k", "cr\rinside", false},
      {"main", "k", " padded", false},      {"main", "k", "a ; b", false},
      {"main", "a=b", "1", false},          {"main", "a:b", "1", false},
      {"main", "", "1", false},             {"main", "#k", "1", false},
      {"main", ";k", "1", false},           {"ma]in", "k", "1", false},
      {std::string(50, 's'), "k", "1", false},
      {"main", "k", long_value + "v", false},
      {"main", "k", long_value, true},      {std::string(49, 's'), "k", "x=y;z", true},
      {"", "top", "1", true},               {"main", "k", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + " / " + c.key + " / " + c.value);
    EXPECT_EQ(rt::ini_write_string(c.section, c.key, c.value), c.ok);
    EXPECT_EQ(rt::ini_key_exists(c.section, c.key), c.ok && !c.key.empty());
  }
  rt::ini_close();
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  // The last row replaced the long value with an empty one. Getting "" and not "?" shows that an
  // empty value still counts as present.
  EXPECT_EQ(rt::ini_read_string("main", "k", "?"), "");
  // Only the first equals sign separates, and a semicolon with no space before it is part of the
  // value, unlike in the refused "a ; b".
  EXPECT_EQ(rt::ini_read_string(std::string(49, 's'), "k", "?"), "x=y;z");
  // The empty section name stands for keys that come before any section header.
  EXPECT_EQ(rt::ini_read_string("", "top", "?"), "1");
  // Written again because the last row emptied it.
  rt::ini_write_string("main", "k", long_value);
  rt::ini_close();
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  EXPECT_EQ(rt::ini_read_string("main", "k", "?"), long_value);  // the longest line reads back whole
}

TEST_F(Ini, OpeningAnotherClosesAndSavesTheFirst) {
  ASSERT_TRUE(rt::ini_open("a.ini"));
  rt::ini_write_string("main", "lang", "de");
  ASSERT_TRUE(rt::ini_open("b.ini"));
  // Nothing carries over from a.ini, whose text is already on disk at this point.
  EXPECT_EQ(rt::ini_read_string("main", "lang", "XX"), "XX");
  EXPECT_EQ(rt::file_text_read_all("a.ini"), "[main]\nlang=de\n");
  // A refused open still closes b.ini, and since that was never changed, no file appears for it.
  EXPECT_FALSE(rt::ini_open("../a.ini"));
  EXPECT_FALSE(rt::ini_write_string("main", "lang", "fr"));  // the refused open left nothing open
  EXPECT_FALSE(rt::file_exists("b.ini"));
}

// Every open sees the file as it stands, whoever changed it since the last close.
TEST_F(Ini, EachOpenReadsTheFileAsItNowStands) {
  ASSERT_TRUE(rt::file_text_write_all("settings.ini", "[main]\nsound=0\n"));
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  EXPECT_EQ(rt::ini_read_string("main", "sound", ""), "0");
  rt::ini_close();
  ASSERT_TRUE(rt::file_text_write_all("settings.ini", "[main]\nsound=1\n"));  // by another hand
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  // A copy remembered from the first open would still say 0.
  EXPECT_EQ(rt::ini_read_string("main", "sound", ""), "1");
  rt::ini_write_string("main", "lang", "de");
  rt::ini_close();
  // Another file is opened in between, so the values read next must come from disk and not from
  // the last document held.
  ASSERT_TRUE(rt::ini_open("other.ini"));
  EXPECT_EQ(rt::ini_read_string("main", "lang", "XX"), "XX");
  rt::ini_close();
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  EXPECT_EQ(rt::ini_read_string("main", "lang", ""), "de");
  EXPECT_EQ(rt::ini_read_string("main", "sound", ""), "1");
  rt::ini_close();
  // With the file gone, the next open has to start empty even though lang was read from it a
  // moment ago.
  ASSERT_TRUE(rt::file_delete("settings.ini"));
  ASSERT_TRUE(rt::ini_open("settings.ini"));
  EXPECT_FALSE(rt::ini_key_exists("main", "lang"));
  rt::ini_close();
}

// What inih reads, our writer gives back: the text of a document parses to the same
// document, also for the edge cases of inih's syntax.
TEST(IniText, FormattedTextParsesToTheSameDocument) {
  // Covers a section that appears twice, an empty section name, spaces inside the brackets,
  // separators and comment signs within values, and an indented continuation line.
  const std::string texts[] = {
      "k=v\n[a]\nx=1\n[]\ny=2\n[a]\nz=3\n",
      "[ spaced ]\n  key  =  value with = and : inside  \n",
      "[s]\nk=;starts with a semicolon\nj=#hash\n",
      "first=1\n second line continues\n",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    auto doc = rt::ini_parse_text(t);
    ASSERT_TRUE(doc);
    auto again = rt::ini_parse_text(rt::ini_format(*doc));
    ASSERT_TRUE(again);
    // The documents are compared and not the texts, since formatting may change spacing without
    // changing the meaning.
    EXPECT_EQ(*again, *doc);
  }
}

}  // namespace
}  // namespace iotest
