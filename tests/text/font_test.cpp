// The game font on the CPU: handles and drawing state, measuring, the placement of
// glyph quads (alignment, wrapping, separation, scale, rotation) and the atlas.
#include <algorithm>
#include <cmath>

#include "text_fixture.h"
#include <hb.h>

#include "platform/io/file_area.h"
#include "platform/text/atlas.h"

namespace text_test {
namespace {

using rt::text::TextQuad;

struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};

Box bounds(const std::vector<TextQuad>& qs) {
  Box b;
  for (auto& q : qs)
    for (int i = 0; i < 8; i += 2) {
      b.x0 = std::min(b.x0, q.xy[i]);
      b.x1 = std::max(b.x1, q.xy[i]);
      b.y0 = std::min(b.y0, q.xy[i + 1]);
      b.y1 = std::max(b.y1, q.xy[i + 1]);
    }
  return b;
}

class TextFont : public TextTest {
 protected:
  std::vector<TextQuad> quads(const std::string& s, int ha, int va, double x = 500, double y = 300,
                              double sep = -1, double w = -1, double xs = 1, double ys = 1,
                              double angle = 0) {
    std::vector<TextQuad> q;
    EXPECT_TRUE(rt::text::font_text_quads(rt::font_game(), x, y, s, sep, w, xs, ys, angle, ha, va, q));
    return q;
  }
};

TEST_F(TextFont, FontsAndDrawingState) {
  int game = rt::font_game(), capcha = rt::font_capcha_new();
  ASSERT_TRUE(rt::font_exists(game));
  ASSERT_TRUE(rt::font_exists(capcha));
  EXPECT_NE(game, capcha);
  EXPECT_EQ(rt::font_game(), game);  // made once
  EXPECT_EQ(rt::font_get_size(game), 20);
  EXPECT_EQ(rt::font_get_size(capcha), 40);
  EXPECT_EQ(rt::font_add("no-such-font.ttf", 20), -4);
  EXPECT_EQ(rt::font_add("Comfortaa-Regular.ttf", 0), -4);
  EXPECT_FALSE(rt::font_exists(-4));
  EXPECT_EQ(rt::font_get_size(-4), 0);

  // No font set, or a stale one: the game font.
  EXPECT_EQ(rt::draw_get_font(), game);
  rt::draw_set_font(capcha);
  EXPECT_EQ(rt::draw_get_font(), capcha);
  rt::draw_set_font(987654);
  EXPECT_EQ(rt::draw_get_font(), game);

  EXPECT_EQ(rt::draw_get_halign(), rt::fa_left);
  EXPECT_EQ(rt::draw_get_valign(), rt::fa_top);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_bottom);
  EXPECT_EQ(rt::draw_get_halign(), rt::fa_center);
  EXPECT_EQ(rt::draw_get_valign(), rt::fa_bottom);
  rt::text::text_release_cpu();
  EXPECT_EQ(rt::draw_get_halign(), rt::fa_left);
}

TEST_F(TextFont, TheGameFontCoversEveryFontLanguage) {
  for (const auto& p : phrases()) {
    std::string lang = p.lang;
    if (lang == "ar" || lang == "zh" || lang == "hi" || lang == "th" || lang == "fa" || lang == "vi")
      continue;  // drawn through text_sprite
    rt::text::Layout l;
    rt::text::LayoutOptions o;
    o.size_px = 20;
    rt::text::FaceChoice fc;
    fc.fallback.push_back(rt::text::face_load(rt::data_path("fonts/Comfortaa-Regular.ttf")));
    ASSERT_TRUE(rt::text::layout_text(p.text, fc, o, l));
    EXPECT_EQ(l.notdef, 0) << lang;
  }
}

TEST_F(TextFont, MeasuringFollowsLinesSeparationAndWrapping) {
  const double line = rt::string_height("M");
  EXPECT_GT(line, 20);  // Comfortaa's line is 1.115 em
  EXPECT_LT(line, 24);
  EXPECT_EQ(rt::string_width(""), 0);
  EXPECT_EQ(rt::string_height(""), line);
  EXPECT_EQ(rt::string_height("a\nb\nc"), 3 * line);
  EXPECT_EQ(rt::string_height_ext("a\nb", 30, -1), 60);
  const double w = rt::string_width("Police");
  EXPECT_GT(w, 40);
  EXPECT_EQ(rt::string_width("Police\nPo"), w);

  // Wrapping at a width between "one two" and "one two three".
  const double two = rt::string_width("one two"), three = rt::string_width("one two three");
  const double wrap = (two + three) / 2;
  EXPECT_EQ(rt::string_height_ext("one two three", -1, wrap), 2 * line);
  EXPECT_EQ(rt::string_width_ext("one two three", -1, wrap), two);
  EXPECT_EQ(rt::string_height_ext("one two three", -1, -1), line);
  // A word wider than the width is not split.
  EXPECT_EQ(rt::string_height_ext("unbreakable", -1, 10), line);

  // The capcha font is twice the size.
  rt::draw_set_font(rt::font_capcha_new());
  EXPECT_NEAR(rt::string_height("M"), 2 * line, 0.01);
  rt::draw_set_font(-4);

  EXPECT_EQ(rt::string_width("bad \xC3"), 0);
  EXPECT_EQ(rt::string_height("bad \xC3"), 0);
  std::vector<TextQuad> q;
  EXPECT_FALSE(rt::text::font_text_quads(rt::font_game(), 0, 0, "\xFF", -1, -1, 1, 1, 0, 0, 0, q));
  EXPECT_TRUE(q.empty());
}

TEST_F(TextFont, QuadsFollowTheAlignment) {
  const std::string s = "Police car";
  const double w = rt::string_width(s), h = rt::string_height(s);
  // Glyph quads carry a border and side bearings: a few pixels of give.
  const double tol = 4;
  struct Case {
    int ha, va;
    double left, top;  // expected text box corner relative to (500, 300)
  };
  const std::vector<Case> cases = {
      {rt::fa_left, rt::fa_top, 0, 0},           {rt::fa_center, rt::fa_top, -w / 2, 0},
      {rt::fa_right, rt::fa_top, -w, 0},         {rt::fa_left, rt::fa_middle, 0, -h / 2},
      {rt::fa_center, rt::fa_middle, -w / 2, -h / 2}, {rt::fa_right, rt::fa_bottom, -w, -h},
  };
  for (const auto& c : cases) {
    Box b = bounds(quads(s, c.ha, c.va));
    EXPECT_NEAR(b.x0, 500 + c.left, tol) << c.ha << "," << c.va;
    EXPECT_NEAR(b.x1, 500 + c.left + w, tol) << c.ha << "," << c.va;
    EXPECT_GE(b.y0, 300 + c.top - tol) << c.ha << "," << c.va;
    EXPECT_LE(b.y1, 300 + c.top + h + tol) << c.ha << "," << c.va;
    EXPECT_GT(b.y1 - b.y0, h * 0.6);
  }
  // One quad per visible glyph: the space draws nothing.
  EXPECT_EQ(quads(s, 0, 0).size(), 9u);
  EXPECT_TRUE(quads(" ", 0, 0).empty());
}

TEST_F(TextFont, LinesAreSeparatedAndEachIsAlignedOnItsOwn) {
  auto q = quads("Police\nGo", rt::fa_center, rt::fa_top, 500, 300, 40);
  ASSERT_EQ(q.size(), 8u);
  std::vector<TextQuad> first(q.begin(), q.begin() + 6), second(q.begin() + 6, q.end());
  Box a = bounds(first), b = bounds(second);
  EXPECT_NEAR(b.y0 - a.y0, 40, 8);  // "G" rises above "P" by a pixel or so
  EXPECT_NEAR((a.x0 + a.x1) / 2, 500, 3);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 500, 3);
  // Wrapped at the width: two lines.
  auto wrapped = quads("one two three", rt::fa_left, rt::fa_top, 0, 0, -1,
                       rt::string_width("one two") + 5);
  Box wb = bounds(wrapped);
  EXPECT_GT(wb.y1, rt::string_height("M") * 1.5);
}

TEST_F(TextFont, ScaleAndRotationTurnAboutTheAnchor) {
  const std::string s = "Hello";
  Box plain = bounds(quads(s, rt::fa_left, rt::fa_top, 100, 100));
  Box big = bounds(quads(s, rt::fa_left, rt::fa_top, 100, 100, -1, -1, 2, 3));
  EXPECT_NEAR(big.x1 - 100, 2 * (plain.x1 - 100), 0.01);
  EXPECT_NEAR(big.y1 - 100, 3 * (plain.y1 - 100), 0.01);
  // Mirrored: the text runs to the left of x.
  Box mirrored = bounds(quads(s, rt::fa_left, rt::fa_top, 100, 100, -1, -1, -1, 1));
  EXPECT_NEAR(mirrored.x0, 100 - (plain.x1 - 100), 0.01);

  // 90 degrees counter-clockwise with y down: the text runs up the screen from the
  // anchor, its tops facing left.
  auto up = quads(s, rt::fa_left, rt::fa_top, 100, 100, -1, -1, 1, 1, 90);
  Box u = bounds(up);
  EXPECT_NEAR(u.y1, 100 - (plain.x0 - 100), 0.01);
  EXPECT_NEAR(u.y0, 100 - (plain.x1 - 100), 0.01);
  EXPECT_NEAR(u.x0, 100 + (plain.y0 - 100), 0.01);
  EXPECT_NEAR(u.x1, 100 + (plain.y1 - 100), 0.01);
  EXPECT_LT(up.back().xy[1], up.front().xy[1]);  // "o" above "H"
  // The quads stay rectangles of the same size.
  for (size_t i = 0; i < up.size(); ++i) {
    auto qa = quads(s, rt::fa_left, rt::fa_top, 100, 100)[i];
    double wa = qa.xy[2] - qa.xy[0], ha = qa.xy[7] - qa.xy[1];
    double wu = std::hypot(up[i].xy[2] - up[i].xy[0], up[i].xy[3] - up[i].xy[1]);
    double hu = std::hypot(up[i].xy[6] - up[i].xy[0], up[i].xy[7] - up[i].xy[1]);
    EXPECT_NEAR(wu, wa, 1e-9);
    EXPECT_NEAR(hu, ha, 1e-9);
  }
}

TEST_F(TextFont, TheAtlasPacksEveryGlyphWithoutOverlapAndKeepsItsPixels) {
  int font = rt::font_game();
  rt::text::GlyphAtlas& atlas = *rt::text::font_atlas(font);
  const auto& face = atlas.face();
  EXPECT_EQ(atlas.px(), 48);
  // Every glyph of the face: more than one page's worth at 48 pixels.
  struct Placed {
    uint32_t id;
    rt::text::GlyphAtlas::Entry e;
  };
  std::vector<Placed> all;
  long glyphs = 0;
  for (uint32_t id = 1; id < 2000; ++id) {
    auto e = atlas.get(id);
    if (e.page >= 0) all.push_back({id, e});
    glyphs += e.page >= 0;
  }
  ASSERT_GT(glyphs, 300);
  EXPECT_GE(atlas.pages(), 2);
  const int P = rt::text::GlyphAtlas::page_size;
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& a = all[i].e;
    ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= P && a.y + a.h <= P) << all[i].id;
    for (size_t j = i + 1; j < all.size(); ++j) {
      const auto& b = all[j].e;
      bool apart = a.page != b.page || a.x + a.w <= b.x || b.x + b.w <= a.x ||
                   a.y + a.h <= b.y || b.y + b.h <= a.y;
      ASSERT_TRUE(apart) << all[i].id << " and " << all[j].id;
    }
  }
  // A glyph's cell holds the glyph as rendered alone, inside a clear border.
  hb_codepoint_t gid = 0;
  ASSERT_TRUE(hb_font_get_nominal_glyph(face.hb, 'R', &gid));
  auto e = atlas.get(gid);
  rt::text::GlyphImage img;
  ASSERT_TRUE(rt::text::render_glyph(face, gid, 48, 0, 0, img));
  ASSERT_EQ(e.w, img.w + 2);
  ASSERT_EQ(e.left, img.left - 1);
  const auto& page = atlas.page(e.page);
  for (int y = 0; y < e.h; ++y)
    for (int x = 0; x < e.w; ++x) {
      bool border = x == 0 || y == 0 || x == e.w - 1 || y == e.h - 1;
      int want = border ? 0 : img.a[size_t(y - 1) * img.w + size_t(x - 1)];
      ASSERT_EQ(page.at(e.x + x, e.y + y), want) << x << "," << y;
    }
  EXPECT_TRUE(atlas.dirty(e.page));
  atlas.mark_clean(e.page);
  EXPECT_FALSE(atlas.dirty(e.page));
}

}  // namespace
}  // namespace text_test
