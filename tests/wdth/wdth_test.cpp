// The measuring tool obj_text_wdth: the file it writes, its frame rhythm, its
// measurements by alignment and line count, and where it exists at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <set>
#include <sstream>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/text/font.h"
#include "text/get_text.h"
#include "text/lang_state.h"
#include "text/obj_text_wdth.h"
#include "text/text_widths.h"

namespace {

using pc::obj_text_wdth;

test::HarnessOptions small(rt::Os os = rt::Os::desk, bool bare = true) {
  test::HarnessOptions o;
  o.os = os;
  o.bare = bare;
  o.window_w = 256;
  o.window_h = 144;
  return o;
}

obj_text_wdth* make_tool(test::Harness& h) {
  h.world().create<obj_text_wdth>(0, 0, 0);
  return h.first<obj_text_wdth>();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// One key's block, read back with its format checked line by line.
struct Block {
  std::string key;
  std::map<std::string, std::vector<double>> arr;  // code -> [n, l1, r1, ...]
};

// A number as the tool writes it: a whole number, or one ending in ".5".
bool number_form(const std::string& t, bool whole_only) {
  size_t i = t.size() > 1 && t[0] == '-' ? 1 : 0;
  const size_t digits_from = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == digits_from) return false;
  if (i == t.size()) return true;
  return !whole_only && t.compare(i, std::string::npos, ".5") == 0;
}

// "case \"xx\": arr=[n,l,r,...]; break;" after four tabs, for `code`; the numbers
// into v. False for any other form.
bool language_line(const std::string& line, const std::string& code, std::vector<double>& v) {
  const std::string head = "\t\t\t\tcase \"" + code + "\": arr=[", tail = "]; break;";
  if (line.size() < head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  std::istringstream body(line.substr(head.size(), line.size() - head.size() - tail.size()));
  v.clear();
  for (std::string t; std::getline(body, t, ',');) {
    if (!number_form(t, v.empty())) return false;
    v.push_back(std::stod(t));
  }
  return v.size() % 2 == 1 && v[0] >= 1;
}

// Parses a whole file; any line out of place fails the calling test.
std::vector<Block> parse(const std::string& text) {
  std::vector<Block> blocks;
  EXPECT_FALSE(text.empty());
  if (text.empty()) return blocks;
  EXPECT_EQ(text.back(), '\n');
  const auto ls = lines_of(text);
  EXPECT_GE(ls.size(), 2u);
  if (ls.size() < 2) return blocks;
  EXPECT_EQ(ls.front(), "\tswitch (text_name){");
  EXPECT_EQ(ls.back(), "\t}");
  const std::string case_head = "\t\tcase \"";
  size_t i = 1;
  while (i + 1 < ls.size()) {
    const std::string& c = ls[i];
    if (c.size() < case_head.size() + 2 || c.compare(0, case_head.size(), case_head) != 0 ||
        c.compare(c.size() - 2, 2, "\":") != 0) {
      ADD_FAILURE() << "line " << i << ": " << c;
      return blocks;
    }
    Block b;
    b.key = c.substr(case_head.size(), c.size() - case_head.size() - 2);
    EXPECT_EQ(ls.at(i + 1), "\t\t\tswitch (lang){");
    i += 2;
    for (const std::string& code : pc::language_codes) {
      std::vector<double> v;
      if (i >= ls.size() || !language_line(ls[i], code, v)) {
        ADD_FAILURE() << "line " << i << " (expected " << code << "): " << (i < ls.size() ? ls[i] : "");
        return blocks;
      }
      b.arr[code] = v;
      ++i;
    }
    if (i + 1 >= ls.size()) {
      ADD_FAILURE() << "the block of " << b.key << " is not closed";
      return blocks;
    }
    EXPECT_EQ(ls[i], "\t\t\t}");
    EXPECT_EQ(ls[i + 1], "\t\tbreak;");
    i += 2;
    blocks.push_back(b);
  }
  return blocks;
}

// Drawn width of a text in the game font at a text size, pixels.
double font_width(const std::string& text, double size) {
  rt::draw_set_font(rt::font_game());
  return rt::string_width(text) * size / rt::font_get_size(rt::font_game());
}

// ---- the file of an empty list ----------------------------------------------

TEST(Wdth, WithNothingToMeasureTheFileHoldsTheFirstAndLastLineOnly) {
  test::Harness h(small());
  obj_text_wdth* t = make_tool(h);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->lst.empty());
  EXPECT_EQ(t->lang_lst, pc::language_codes);
  EXPECT_EQ(t->start, 0);
  h.step(3);
  EXPECT_FALSE(h.file_exists("text_wdth.txt"));  // nothing before the key

  h.key(rt::vk_down);
  const std::string two_lines = "\tswitch (text_name){\n\t}\n";
  EXPECT_EQ(h.read_file("text_wdth.txt"), two_lines);
  EXPECT_EQ(h.first<obj_text_wdth>()->start, 0);

  // Pressing again starts a new file rather than adding to the old one.
  h.step(2);
  h.key(rt::vk_down);
  EXPECT_EQ(h.read_file("text_wdth.txt"), two_lines);
}

// ---- one run over several entries, shared by the tests below ------------------

struct RunResult {
  std::vector<Block> blocks;
  std::vector<long> frames_to_drop;  // frames after the key press until each entry left lst
  long frames_to_close = 0;          // ... until the file was written
  bool file_before_close = false;
  std::map<std::string, double> privacy_width;  // game-font width at size 15, by code
};

const std::vector<obj_text_wdth::Entry> run_entries = {
    {"privacy", 15, 350, 1},  // centred, one line
    {"privacy", 15, 350, 0},  // left-aligned
    {"privacy", 15, 350, 2},  // right-aligned
    {"privacy", 15, 80, 1},   // narrow: two lines in the game font
};

class WdthRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new RunResult;
    test::Harness h(small());
    obj_text_wdth* t = make_tool(h);
    ASSERT_NE(t, nullptr);
    t->lst = run_entries;
    h.key(rt::vk_down);
    size_t left = run_entries.size();
    for (long f = 1; f < 40 * 5; ++f) {
      t = h.first<obj_text_wdth>();
      if (t->lst.size() < left) {
        run_->frames_to_drop.push_back(f);
        left = t->lst.size();
      }
      if (t->start == 0) {
        run_->frames_to_close = f;
        break;
      }
      if (h.file_exists("text_wdth.txt")) run_->file_before_close = true;
      h.step();
    }
    if (h.file_exists("text_wdth.txt")) run_->blocks = parse(h.read_file("text_wdth.txt"));
    // While the app (and so its fonts) is still up.
    for (const std::string& code : pc::language_codes)
      run_->privacy_width[code] = font_width(pc::get_text("privacy", code), 15);
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const Block& block(size_t i) { return run_->blocks.at(i); }
  static RunResult* run_;
};
RunResult* WdthRun::run_ = nullptr;

TEST_F(WdthRun, EachKeyTakesThirtyFiveFramesAndTheFileComesOutWhole) {
  EXPECT_EQ(run_->frames_to_drop, (std::vector<long>{35, 70, 105, 140}));
  EXPECT_EQ(run_->frames_to_close, 141);
  EXPECT_FALSE(run_->file_before_close);
  ASSERT_EQ(run_->blocks.size(), run_entries.size());
  bool any_half = false;
  for (const Block& b : run_->blocks) {
    EXPECT_EQ(b.key, "privacy");
    EXPECT_EQ(b.arr.size(), 17u);
    for (const auto& [code, v] : b.arr)
      for (double d : v) any_half = any_half || d != std::floor(d);
  }
  // Odd sprite widths give halves, which the format above only takes as ".5".
  EXPECT_TRUE(any_half);
}

TEST_F(WdthRun, ACentredSingleLineIsMeasuredAroundTheCentre) {
  ASSERT_EQ(run_->blocks.size(), run_entries.size());
  for (const auto& [code, v] : block(0).arr) {
    SCOPED_TRACE(code);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], 1);
    EXPECT_LT(v[1], 0);
    EXPECT_GT(v[2], 0);
    EXPECT_LE(std::fabs(v[1] + v[2]), 4) << "not symmetric: " << v[1] << ", " << v[2];
    if (pc::is_font_lang(code)) {  // the ink spans the text's drawn width
      EXPECT_NEAR(v[2] - v[1], run_->privacy_width.at(code), 4);
    }
  }
}

TEST_F(WdthRun, AlignedFontTextsAreMeasuredFromTheirAnchorEdge) {
  ASSERT_EQ(run_->blocks.size(), run_entries.size());
  for (const auto& [code, c] : block(0).arr) {
    SCOPED_TRACE(code);
    const auto& l = block(1).arr.at(code);
    const auto& r = block(2).arr.at(code);
    ASSERT_EQ(l.size(), 3u);
    ASSERT_EQ(r.size(), 3u);
    if (pc::is_font_lang(code)) {
      const double width = c[2] - c[1];
      EXPECT_GE(l[1], 0);
      EXPECT_LE(l[1], 3);
      EXPECT_NEAR(l[2] - l[1], width, 2);
      EXPECT_LE(r[2], 0);
      EXPECT_GE(r[2], -3);
      EXPECT_NEAR(r[2] - r[1], width, 2);
    } else {  // a renderer sprite is centred whatever the alignment
      EXPECT_EQ(l, c);
      EXPECT_EQ(r, c);
    }
  }
}

TEST_F(WdthRun, AWrappedTextCountsTwoLinesEachMeasuredOnItsOwn) {
  ASSERT_EQ(run_->blocks.size(), run_entries.size());
  for (const std::string code : {"en", "id", "tr", "uk"}) {
    SCOPED_TRACE(code);
    const auto& v = block(3).arr.at(code);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], 2);
    for (int i = 1; i < 5; ++i) EXPECT_LE(std::fabs(v[i]), 40);  // inside the 80-pixel box
    EXPECT_LT(v[1], 0);
    EXPECT_GT(v[2], 0);
    EXPECT_LT(v[3], 0);
    EXPECT_GT(v[4], 0);
  }
  // A single word wider than the box stays one line, clipped to the box.
  EXPECT_EQ(block(3).arr.at("de"), (std::vector<double>{1, -40, 40}));
  // "Privacy" over "Policy": the two lines differ.
  const auto& en = block(3).arr.at("en");
  EXPECT_NE(std::vector<double>(en.begin() + 1, en.begin() + 3),
            std::vector<double>(en.begin() + 3, en.end()));
}

// ---- where the tool exists -------------------------------------------------

TEST(Wdth, OtherSystemsRemoveTheToolAtCreation) {
  for (rt::Os os : {rt::Os::android, rt::Os::ios}) {
    SCOPED_TRACE(rt::os_name(os));
    test::Harness h(small(os));
    h.world().create<obj_text_wdth>(0, 0, 0);
    EXPECT_EQ(h.count<obj_text_wdth>(), 0);
    h.key(rt::vk_down);
    EXPECT_FALSE(h.file_exists("text_wdth.txt"));
  }
}

TEST(Wdth, TheStartRoomMakesTheToolOnlyWhenAskedAndOnlyOnTheDesk) {
  {
    test::Harness h(small(rt::Os::desk, false));
    EXPECT_EQ(h.count<obj_text_wdth>(), 0);
  }
  {
    rt::setting_set("measure_texts", "1");
    test::Harness h(small(rt::Os::android, false));
    EXPECT_EQ(h.count<obj_text_wdth>(), 0);
  }
  rt::setting_set("measure_texts", "1");
  test::Harness h(small(rt::Os::desk, false));
  ASSERT_EQ(h.count<obj_text_wdth>(), 1);
  obj_text_wdth* t = h.first<obj_text_wdth>();
  EXPECT_TRUE(t->persistent);
  std::set<std::string> keys;
  for (const auto& e : t->lst) {
    keys.insert(e.key);
    EXPECT_GT(e.size, 0);
    EXPECT_GT(e.width, 0);
  }
  EXPECT_EQ(t->lst.size(), 15u);
  const std::set<std::string> screen_keys = {
      "exit",  "play",          "upd_washing", "settings",         "sound",     "music",   "privacy",    "terms",
      "language", "another_games", "no_internet", "resource_loading", "try_again", "play_en", "change_lang"};
  EXPECT_EQ(keys, screen_keys);
  h.step(120);  // it stays through the room changes of the start-up
  EXPECT_EQ(h.count<obj_text_wdth>(), 1);
}

}  // namespace
