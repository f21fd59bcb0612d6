// Shaping and bidi ordering of single lines: every language's script is covered,
// Arabic and Persian join and run right to left, mixed directions keep their order.
#include <algorithm>

#include "text_fixture.h"

namespace text_test {
namespace {

using rt::text::Layout;

// The index of `sub` in the code points of `s`.
uint32_t cp_index(const std::u32string& s, const std::u32string& sub) {
  auto at = s.find(sub);
  EXPECT_NE(at, std::u32string::npos);
  return uint32_t(at);
}

class TextLayout : public TextTest {};

TEST_F(TextLayout, EveryLanguageShapesWithoutNotdefInBothWeights) {
  for (int tag : {rt::text_tag_plain, rt::text_tag_bold}) {
    for (const auto& p : phrases()) {
      Layout l = lay(p.text, 32, -1, tag);
      ASSERT_EQ(l.lines.size(), 1u) << p.lang;
      EXPECT_EQ(l.notdef, 0) << p.lang << " tag " << tag;
      EXPECT_FALSE(l.lines[0].glyphs.empty()) << p.lang;
      for (auto& g : l.lines[0].glyphs) EXPECT_NE(g.id, 0u) << p.lang << " cluster " << g.cluster;
      EXPECT_GT(l.width, 0) << p.lang;
    }
  }
}

TEST_F(TextLayout, ArabicRunsRightToLeftAndJoins) {
  const std::string word = "السلام";  // alef lam seen lam alef meem
  Layout l = lay(word);
  const auto& line = l.lines[0];
  EXPECT_TRUE(line.rtl);
  // Lam followed by alef becomes one ligature glyph.
  EXPECT_LT(line.glyphs.size(), l.text.size());
  // Visual order: the last logical letter (meem) is drawn leftmost, the first rightmost.
  EXPECT_EQ(line.glyphs.front().cluster, l.text.size() - 1);
  EXPECT_EQ(line.glyphs.back().cluster, 0u);
  for (size_t i = 1; i < line.glyphs.size(); ++i)
    EXPECT_LE(line.glyphs[i].cluster, line.glyphs[i - 1].cluster);

  // Joined letters take their contextual forms: seen in the middle of a word is not
  // the seen that stands alone.
  auto alone = lay("س").lines[0].glyphs;
  auto inside = lay("بسم").lines[0].glyphs;
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_NE(inside[1].id, alone[0].id);
}

TEST_F(TextLayout, PersianZwnjBreaksTheJoinAndDigitsReadLeftToRight) {
  // With ZWNJ the yeh ends its part of the word (final form), as in "می" alone;
  // without it the yeh joins on (medial form).
  Layout with = lay("می‌خواهم");
  Layout without = lay("میخواهم");
  Layout alone = lay("می");
  // The letter's glyph of a cluster (an invisible ZWNJ may share it, with no advance).
  auto glyph_of = [](const Layout& l, uint32_t cluster) {
    uint32_t id = 0;
    double adv = -1;
    for (auto& g : l.lines[0].glyphs)
      if (g.cluster == cluster && g.advance > adv) {
        id = g.id;
        adv = g.advance;
      }
    return id;
  };
  EXPECT_EQ(glyph_of(with, 1), glyph_of(alone, 1));
  EXPECT_NE(glyph_of(without, 1), glyph_of(alone, 1));

  // Extended Arabic-Indic digits inside a right-to-left line keep their own order.
  Layout price = lay("قیمت ۱۲۰۰ تومان");
  const auto& line = price.lines[0];
  EXPECT_TRUE(line.rtl);
  uint32_t d0 = cp_index(price.text, U"۱۲۰۰");
  std::vector<uint32_t> digits;
  for (auto& g : line.glyphs)
    if (g.cluster >= d0 && g.cluster < d0 + 4) digits.push_back(g.cluster);
  EXPECT_EQ(digits, (std::vector<uint32_t>{d0, d0 + 1, d0 + 2, d0 + 3}));
  // The first word is at the right end.
  EXPECT_EQ(line.glyphs.back().cluster, 0u);
}

TEST_F(TextLayout, LeftToRightLineKeepsAnEmbeddedRightToLeftWordInPlace) {
  Layout l = lay("Hello سلام world");
  const auto& line = l.lines[0];
  EXPECT_FALSE(line.rtl);
  auto c = clusters(line);
  const uint32_t a0 = cp_index(l.text, U"سلام"), w0 = cp_index(l.text, U"world");
  // "Hello " first, left to right, one glyph each.
  ASSERT_GT(c.size(), a0 + 6);
  for (uint32_t i = 0; i < a0; ++i) EXPECT_EQ(c[i], i);
  // " world" last, left to right.
  std::vector<uint32_t> tail(c.end() - 6, c.end());
  EXPECT_EQ(tail, (std::vector<uint32_t>{w0 - 1, w0, w0 + 1, w0 + 2, w0 + 3, w0 + 4}));
  // Between them the Arabic word, right to left: its last letter leftmost.
  std::vector<uint32_t> arabic(c.begin() + a0, c.end() - 6);
  ASSERT_FALSE(arabic.empty());
  EXPECT_EQ(arabic.front(), a0 + 3);
  EXPECT_EQ(arabic.back(), a0);
  EXPECT_TRUE(std::is_sorted(arabic.rbegin(), arabic.rend()));

  // And the other way round: a right-to-left line with an English word in it.
  Layout r = lay("أحب Police كثيرا");
  auto rc = clusters(r.lines[0]);
  const uint32_t p0 = cp_index(r.text, U"Police");
  auto at = std::find(rc.begin(), rc.end(), p0);
  ASSERT_NE(at, rc.end());
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(at[k], p0 + k);
  EXPECT_EQ(rc.back(), 0u);
}

TEST_F(TextLayout, ComplexScriptClustersShapeTogether) {
  // Devanagari: ka + virama + ssa is one conjunct glyph.
  Layout ksa = lay("क्ष");
  EXPECT_EQ(ksa.lines[0].glyphs.size(), 1u);
  // Devanagari: the short i sign is drawn before the consonant it follows, and
  // both are one cluster.
  Layout ka = lay("क");
  Layout ki = lay("कि");
  ASSERT_EQ(ki.lines[0].glyphs.size(), 2u);
  EXPECT_NE(ki.lines[0].glyphs[0].id, ka.lines[0].glyphs[0].id);
  EXPECT_EQ(ki.lines[0].glyphs[1].id, ka.lines[0].glyphs[0].id);
  EXPECT_EQ(ki.lines[0].glyphs[0].cluster, ki.lines[0].glyphs[1].cluster);

  // Thai: tone mark and vowel sign are marks with no advance of their own.
  Layout thai = lay("ที่");
  ASSERT_EQ(thai.lines[0].glyphs.size(), 3u);
  EXPECT_GT(thai.lines[0].glyphs[0].advance, 0);
  EXPECT_EQ(thai.lines[0].glyphs[1].advance, 0);
  EXPECT_EQ(thai.lines[0].glyphs[2].advance, 0);

  // Vietnamese: a letter with two diacritics is one glyph even when decomposed.
  Layout composed = lay("ệ");
  Layout decomposed = lay("e\xCC\xA3\xCC\x82");  // e, dot below, circumflex
  EXPECT_EQ(decomposed.notdef, 0);
  EXPECT_NEAR(decomposed.width, composed.width, 0.5);
}

TEST_F(TextLayout, CharactersMissingFromTheirScriptFaceComeFromAnother) {
  // Latin digits in Chinese text are not in the Chinese subset: Noto Sans has them.
  Layout l = lay("小偷123人");
  EXPECT_EQ(l.notdef, 0);
  const auto& g = l.lines[0].glyphs;
  ASSERT_EQ(g.size(), 6u);
  EXPECT_EQ(g[0].face, rt::text::sprite_faces(4).by_role[int(rt::text::Role::han)]);
  EXPECT_EQ(g[2].face, rt::text::sprite_faces(4).by_role[int(rt::text::Role::latin)]);
  // A character no face has shows as .notdef and is counted.
  Layout none = lay("a\U0001F600b");
  EXPECT_EQ(none.notdef, 1);
}

// A script's face is read when a text first needs it: English reads the Latin face
// alone; Arabic, then a character only the Chinese face has, bring theirs; a
// character no face has tries them all before it is given up.
TEST_F(TextLayout, ScriptFacesLoadWhenATextFirstNeedsThem) {
  using rt::text::Role;
  rt::text::sprite_faces_release();
  auto loaded = [](Role r) { return rt::text::sprite_faces(rt::text_tag_plain).by_role[int(r)] != nullptr; };
  EXPECT_EQ(lay("Police chase!", 20, 0).notdef, 0);
  EXPECT_TRUE(loaded(Role::latin));
  for (Role r : {Role::arabic, Role::devanagari, Role::thai, Role::han}) EXPECT_FALSE(loaded(r)) << int(r);
  EXPECT_EQ(lay("\u0634\u0631\u0637\u0629", 20, 0).notdef, 0);  // Arabic
  EXPECT_TRUE(loaded(Role::arabic));
  EXPECT_FALSE(loaded(Role::han));
  EXPECT_EQ(lay("a\U0001F600b", 20, 0).notdef, 1);
  for (Role r : {Role::devanagari, Role::thai, Role::han}) EXPECT_TRUE(loaded(r)) << int(r);
}

TEST_F(TextLayout, LineMetricsComeFromTheFacesUsed) {
  Layout latin = lay("Police", 40);
  Layout mixed = lay("Police ठीक", 40);
  EXPECT_GT(latin.ascent, 0.9 * 40);
  EXPECT_GT(latin.descent, 0.2 * 40);
  EXPECT_GE(mixed.ascent + mixed.descent, latin.ascent + latin.descent);
  // Twice the size, twice everything.
  Layout big = lay("Police", 80);
  EXPECT_NEAR(big.width, 2 * latin.width, 0.01);
  EXPECT_NEAR(big.ascent, 2 * latin.ascent, 0.01);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool ok;
  std::u32string cps;
};

TEST_F(TextLayout, Utf8DecodingIsStrict) {
  const std::vector<Utf8Case> cases = {
      {"ascii", "ab", true, U"ab"},
      {"two three four", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true, U"é中\U0001F600"},
      {"empty", "", true, U""},
      {"stray continuation", "a\x80", false, U""},
      {"overlong slash", "\xC0\xAF", false, U""},
      {"overlong three", "\xE0\x80\xAF", false, U""},
      {"surrogate", "\xED\xA0\x80", false, U""},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false, U""},
      {"cut off", "\xE4\xB8", false, U""},
      {"bad continuation", "\xE4\x41\x41", false, U""},
  };
  for (const auto& c : cases) {
    std::u32string out;
    EXPECT_EQ(rt::text::decode_utf8(c.bytes, out), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(out, c.cps) << c.name;
    }
    rt::text::Layout l;
    EXPECT_EQ(rt::text::layout_text(c.bytes, rt::text::sprite_faces(4), {}, l), c.ok) << c.name;
  }
}

}  // namespace
}  // namespace text_test
