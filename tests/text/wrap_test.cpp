// Wrapping: lines fit the width, nothing is lost, breaks fall where each script
// allows them, and right-to-left lines keep their order after the break.
#include <set>

#include "text_fixture.h"
#include "platform/text/line_break.h"

namespace text_test {
namespace {

using rt::text::Layout;

class TextWrap : public TextTest {
 protected:
  // Lines fit, follow each other without gaps and only white space lies between
  // one line's last drawn character and the next line's start.
  static void expect_sound(const Layout& l, double max_w, const std::string& what) {
    ASSERT_FALSE(l.lines.empty()) << what;
    EXPECT_EQ(l.lines.front().first, 0u) << what;
    EXPECT_EQ(l.lines.back().end, l.text.size()) << what;
    for (size_t i = 0; i < l.lines.size(); ++i) {
      const auto& line = l.lines[i];
      EXPECT_LE(line.width, max_w + 1e-6) << what << " line " << i;
      EXPECT_LT(line.first, line.end) << what << " line " << i;
      if (i > 0) {
        EXPECT_EQ(line.first, l.lines[i - 1].end) << what << " line " << i;
      }
      // Every non-space code point of the line is shown by some glyph's cluster.
      std::set<uint32_t> shown;
      for (auto& g : line.glyphs) {
        EXPECT_TRUE(g.cluster >= line.first && g.cluster < line.end) << what << " line " << i;
        shown.insert(g.cluster);
      }
      uint32_t cluster = uint32_t(line.first);
      for (size_t k = line.first; k < line.end; ++k) {
        if (shown.count(uint32_t(k))) cluster = uint32_t(k);
        if (!rt::text::is_break_space(l.text[k])) {
          EXPECT_TRUE(shown.count(cluster)) << what << " code point " << k;
        }
      }
    }
  }
};

TEST_F(TextWrap, LatinBreaksAfterSpacesWithinTheWidth) {
  const std::string s =
      "The police car chases the robbers through the tunnel and over the bridge, "
      "all the way back to the station.";
  for (double w : {120.0, 200.0, 333.0, 600.0}) {
    Layout l = lay(s, 24, w);
    expect_sound(l, w, "width " + std::to_string(w));
    EXPECT_GT(l.lines.size(), 1u);
    for (size_t i = 1; i < l.lines.size(); ++i)
      EXPECT_EQ(l.text[l.lines[i].first - 1], U' ') << "width " << w << " line " << i;
    // Greedy: each line with the next line's first word added would not fit.
    for (size_t i = 0; i + 1 < l.lines.size(); ++i) {
      size_t next_word_end = l.text.find(U' ', l.lines[i + 1].first);
      if (next_word_end == std::u32string::npos) next_word_end = l.text.size();
      std::string longer;
      for (size_t k = l.lines[i].first; k < next_word_end; ++k) longer += char(l.text[k]);
      EXPECT_GT(lay(longer, 24).width, w) << "width " << w << " line " << i;
    }
  }
  // Wider than the text: one line; no width: one line.
  EXPECT_EQ(lay(s, 24, 10000).lines.size(), 1u);
  EXPECT_EQ(lay(s, 24, -1).lines.size(), 1u);
}

TEST_F(TextWrap, ThaiBreaksBetweenWordsWithoutSpaces) {
  // ตำรวจ | จับ | ขโมย : police | catch | thief
  const std::string s = "ตำรวจจับขโมย";
  const std::set<size_t> word_starts = {0, 5, 8};
  Layout whole = lay(s, 32);
  Layout first_two = lay("ตำรวจจับ", 32);
  double w = first_two.width + 1;
  ASSERT_LT(w, whole.width);
  Layout l = lay(s, 32, w);
  expect_sound(l, w, "thai");
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[1].first, 8u);
  // Narrower: one word per line, still at word starts only.
  Layout narrow = lay(s, 32, lay("ตำรวจ", 32).width + 1);
  expect_sound(narrow, lay("ตำรวจ", 32).width + 1, "thai narrow");
  for (auto& line : narrow.lines) EXPECT_TRUE(word_starts.count(line.first)) << line.first;

  // A longer sentence at several widths: no line begins with a mark.
  const std::string para = "จับขโมยให้ได้ที่นี่แล้วพาไปที่สถานีตำรวจ";
  for (double pw : {80.0, 120.0, 200.0}) {
    Layout p = lay(para, 32, pw);
    expect_sound(p, pw, "thai paragraph");
    EXPECT_GT(p.lines.size(), 1u);
    for (auto& line : p.lines) {
      char32_t c = p.text[line.first];
      bool mark = (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
                  (c >= 0x0E47 && c <= 0x0E4E);
      EXPECT_FALSE(mark) << "line starts with mark U+" << std::hex << uint32_t(c);
    }
  }
}

TEST_F(TextWrap, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  const std::string s = "警察抓住了小偷，小偷跑不掉。警察真厉害！";
  double one = lay("警", 30).width;
  for (int chars : {2, 3, 4, 5, 7}) {
    double w = one * chars + 0.5;
    Layout l = lay(s, 30, w);
    expect_sound(l, w, std::to_string(chars) + " characters");
    EXPECT_GT(l.lines.size(), 1u);
    for (auto& line : l.lines) {
      char32_t c = l.text[line.first];
      EXPECT_TRUE(c != U'，' && c != U'。' && c != U'！') << "line starts with punctuation";
    }
  }
}

TEST_F(TextWrap, AWordWiderThanTheLineIsSplitForSpritesAndKeptForTheFont) {
  const std::string s = "Supercalifragilisticexpialidocious police";
  Layout split = lay(s, 24, 100);
  expect_sound(split, 100, "split");
  EXPECT_GT(split.lines.size(), 2u);

  rt::text::Layout whole;
  rt::text::LayoutOptions o;
  o.size_px = 24;
  o.max_width = 100;
  o.split_words = false;
  ASSERT_TRUE(rt::text::layout_text(s, rt::text::sprite_faces(4), o, whole));
  ASSERT_EQ(whole.lines.size(), 2u);
  EXPECT_EQ(whole.lines[0].end, 35u);  // the long word and its space
  EXPECT_GT(whole.lines[0].width, 100);

  // A single cluster wider than the line still goes on a line of its own.
  Layout tiny = lay("ab", 24, 1);
  EXPECT_EQ(tiny.lines.size(), 2u);
}

TEST_F(TextWrap, WrappedRightToLeftLinesStartWithTheFirstWordsAtTheRight) {
  const std::string s = "الشرطة تطارد اللصوص عبر النفق وفوق الجسر";
  Layout l = lay(s, 28, 160);
  expect_sound(l, 160, "arabic");
  ASSERT_GT(l.lines.size(), 1u);
  for (auto& line : l.lines) {
    EXPECT_TRUE(line.rtl);
    // Rightmost glyph: the line's first code point; leftmost: its last letter.
    EXPECT_EQ(line.glyphs.back().cluster, line.first);
    uint32_t max_cluster = 0;
    for (auto& g : line.glyphs) max_cluster = std::max(max_cluster, g.cluster);
    EXPECT_EQ(line.glyphs.front().cluster, max_cluster);
  }
}

TEST_F(TextWrap, LineBreakCharactersStartNewParagraphs) {
  EXPECT_EQ(lay("a\nb").lines.size(), 2u);
  EXPECT_EQ(lay("a\r\nb").lines.size(), 2u);
  Layout trailing = lay("a\n");
  ASSERT_EQ(trailing.lines.size(), 2u);
  EXPECT_TRUE(trailing.lines[1].glyphs.empty());
  // Each paragraph has its own direction.
  Layout mixed = lay("Police\nشرطة");
  ASSERT_EQ(mixed.lines.size(), 2u);
  EXPECT_FALSE(mixed.lines[0].rtl);
  EXPECT_TRUE(mixed.lines[1].rtl);
  EXPECT_EQ(mixed.lines[1].first, 7u);
}

}  // namespace
}  // namespace text_test
