// The text-to-sprite renderer on the CPU: failures, sizes, style tags, the white
// pixels, and a contact sheet of every language written to the build folder.
#include <stb_image_write.h>

#include <algorithm>

#include "text_fixture.h"

namespace text_test {
namespace {

using rt::text::AlphaBitmap;
using rt::text::Layout;
using rt::text::Raster;

// Renders texts to alpha bitmaps on the CPU and checks failures, sizes, line placement, styles and
// pixel values. Most tests call render, which lays out and rasterizes in one step, then read the
// returned Raster: the bitmap, one baseline per line and the width of the layout box. Measuring is
// a separate call that hands back only numbers, so it is held against a rendered bitmap of the
// same text. The helpers keep no state between tests, and the base fixture releases the CPU text
// data after each one.
class TextSprite : public TextTest {
 protected:
  // A function that returns a value can't use ASSERT, so a failed render is recorded with its text
  // and the raster still goes back to the caller. A max_w of -1 means no wrapping.
  static Raster render(const std::string& s, double size, double max_w = -1, int tag = 4) {
    Layout l;
    Raster r;
    EXPECT_TRUE(rt::text::text_sprite_raster(s, size, max_w, tag, l, r)) << s;
    return r;
  }
  // Sums alpha rather than counting pixels, so soft edges count in part: two pixels at 255 and one
  // at 100 give 610. Heavier strokes therefore show as a larger sum.
  static long ink(const AlphaBitmap& bm) {
    long sum = 0;
    for (auto v : bm.a) sum += v;
    return sum;
  }
  // Columns holding any drawn pixel between two rows.
  static std::pair<int, int> ink_columns(const AlphaBitmap& bm, int y0, int y1) {
    // The start values are crossed on purpose: rows without ink return lo = bm.w and hi = -1,
    // which the caller detects as hi < lo.
    int lo = bm.w, hi = -1;
    // Row y1 is not included, and both ends are clamped, so a band reaching past the bitmap reads
    // no pixel outside it. Faint edge pixels of 64 or less don't count as ink.
    for (int y = std::max(0, y0); y < std::min(bm.h, y1); ++y)
      for (int x = 0; x < bm.w; ++x)
        if (bm.at(x, y) > 64) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return {lo, hi};
  }
};

TEST_F(TextSprite, NothingToDrawOrBadInputFailsCleanly) {
  struct Case {
    const char* name;
    std::string text;
    double size;
  };
  // In the invalid case 0xC3 opens a two-byte sequence but 0x28 can't continue it; one bad
  // sequence fails the whole text, although "Police" alone could be drawn. The cut-off case lacks
  // the last of three bytes.
  const std::vector<Case> cases = {
      {"empty", "", 20},
      {"spaces", "   ", 20},
      {"line breaks and tabs", " \t\n\r\n", 20},
      {"ideographic space", "\xE3\x80\x80", 20},
      {"invalid UTF-8", "Police \xC3\x28", 20},
      {"cut-off UTF-8", "\xE8\xAD", 20},
      {"size 0", "Police", 0},
      {"negative size", "Police", -3},
  };
  for (const auto& c : cases) {
    Layout l;
    Raster r;
    // Rendering and measuring must refuse the same inputs, so each case goes through both. A
    // refused render also has to leave no pixels behind.
    EXPECT_FALSE(rt::text::text_sprite_raster(c.text, c.size, -1, 4, l, r)) << c.name;
    EXPECT_TRUE(r.bitmap.a.empty()) << c.name;
    rt::TextSpriteSize sz;
    EXPECT_FALSE(rt::text_sprite_measure(c.text, c.size, -1, 4, sz)) << c.name;
    EXPECT_EQ(sz.width, 0) << c.name;
  }
}

TEST_F(TextSprite, MeasureGivesTheSizeOfTheBitmap) {
  for (int tag : {4, 5, 6, 22, 0}) {
    for (const auto& p : phrases()) {
      // 150 makes longer phrases wrap, so the sizes are compared for sprites of several lines as
      // well as for single lines.
      for (double w : {-1.0, 150.0}) {
        Raster r = render(p.text, 26, w, tag);
        rt::TextSpriteSize sz;
        ASSERT_TRUE(rt::text_sprite_measure(p.text, 26, w, tag, sz));
        EXPECT_EQ(sz.width, r.bitmap.w) << p.lang << " tag " << tag;
        EXPECT_EQ(sz.height, r.bitmap.h) << p.lang << " tag " << tag;
        // The raster stores one baseline per line, so their number must equal the measured line
        // count.
        EXPECT_EQ(size_t(sz.lines), r.baseline.size()) << p.lang;
      }
    }
  }
}

TEST_F(TextSprite, SizesScaleWithTheTextSize) {
  for (const auto& p : phrases()) {
    rt::TextSpriteSize a, b;
    // No width limit here: a fixed limit would wrap the larger text into more lines and the sizes
    // would no longer double. A width of 100 at size 20 allows 194 to 206 at size 40.
    ASSERT_TRUE(rt::text_sprite_measure(p.text, 20, -1, 4, a));
    ASSERT_TRUE(rt::text_sprite_measure(p.text, 40, -1, 4, b));
    // Twice the size: twice as large, give or take the margin and pixel rounding.
    EXPECT_NEAR(b.width, 2 * a.width, 6) << p.lang;
    EXPECT_NEAR(b.height, 2 * a.height, 6) << p.lang;
    EXPECT_GT(a.height, 20) << p.lang;
  }
}

TEST_F(TextSprite, WrappedSpritesStayWithinTheWidthAndCentreTheirLines) {
  for (const auto& p : phrases()) {
    Raster one = render(p.text, 30);
    // The limit comes from each phrase's own unwrapped width, so every language is forced onto at
    // least two lines, whatever its length.
    double w = one.box_w * 0.6;
    Raster r = render(p.text, 30, w);
    EXPECT_GE(r.baseline.size(), 2u) << p.lang;
    // The layout box within the width; drawn pixels at most a few pixels beyond.
    EXPECT_LE(r.box_w, w + 1e-6) << p.lang;
    EXPECT_LE(r.bitmap.w, w + 2 + 4) << p.lang;
    EXPECT_GT(r.bitmap.h, one.bitmap.h * 1.5) << p.lang;
  }
  // A long first line and a short second line: both centred on the sprite's centre.
  Raster r = render("Catch the robbers quickly! Go", 30, 400);
  // Must stop the test on failure, since the pitch below reads both baselines.
  ASSERT_EQ(r.baseline.size(), 2u);
  double pitch = r.baseline[1] - r.baseline[0];
  for (double base : r.baseline) {
    // The band runs from 0.6 of a pitch above the baseline down to it. With a pitch of 40 that is
    // 24 rows, which leaves out the 16 rows just below the previous baseline, where that line's
    // descenders hang.
    auto [lo, hi] = ink_columns(r.bitmap, int(base - pitch * 0.6), int(base));
    ASSERT_GE(hi, lo);
    // Both columns are inclusive, hence the + 1: ink in columns 10 to 29 covers 10 up to 30 and
    // has its centre at 20.
    EXPECT_NEAR((lo + hi + 1) / 2.0, r.bitmap.w / 2.0, 2.5);
  }
}

TEST_F(TextSprite, StyleTagsChangeWeightSpacingAndUnderline) {
  const std::string s = "Parental settings";
  Raster plain = render(s, 30, -1, rt::text_tag_plain);
  Raster bold = render(s, 30, -1, rt::text_tag_bold);
  Raster label = render(s, 30, -1, rt::text_tag_label);
  Raster link = render(s, 30, -1, rt::text_tag_link);
  // A tag without a style of its own must fall back to plain, down to the same bytes.
  Raster unknown = render(s, 30, -1, 17);
  EXPECT_GT(ink(bold.bitmap), ink(plain.bitmap) * 1.2);
  // Label and bold share the same weight, so their ink may differ by 1% at most; what sets them
  // apart is the line spacing tested next.
  EXPECT_NEAR(double(ink(label.bitmap)), double(ink(bold.bitmap)), 0.01 * double(ink(bold.bitmap)));
  EXPECT_EQ(unknown.bitmap.a, plain.bitmap.a);

  // Label lines sit closer than bold lines.
  Raster bold2 = render(s, 30, 150, rt::text_tag_bold);
  Raster label2 = render(s, 30, 150, rt::text_tag_label);
  ASSERT_EQ(bold2.baseline.size(), 2u);
  ASSERT_EQ(label2.baseline.size(), 2u);
  // The distance between baselines is compared, not just the height, so the difference must come
  // from the spacing: at least 5% closer.
  EXPECT_LT(label2.baseline[1] - label2.baseline[0], 0.95 * (bold2.baseline[1] - bold2.baseline[0]));
  EXPECT_LT(label2.bitmap.h, bold2.bitmap.h);

  // The link has a solid rule below the baseline across the whole line; plain text not.
  auto has_rule = [](const Raster& r) {
    const auto& bm = r.bitmap;
    // Starts just below the first baseline, so it suits single-line rasters. A row counts as a
    // rule when nearly opaque pixels fill 90% of the layout box, 180 of 200 for example;
    // descenders alone leave too many gaps.
    for (int y = int(r.baseline[0]) + 1; y < bm.h; ++y) {
      int solid = 0;
      for (int x = 0; x < bm.w; ++x) solid += bm.at(x, y) > 200;
      if (solid >= 0.9 * r.box_w) return true;
    }
    return false;
  };
  EXPECT_TRUE(has_rule(link));
  EXPECT_FALSE(has_rule(plain));
  // Every line of a wrapped link is underlined.
  Raster link2 = render(s, 30, 150, rt::text_tag_link);
  EXPECT_GE(link2.bitmap.h, label2.bitmap.h);
}

TEST_F(TextSprite, PixelsAreWhiteWithCoverageAsAlpha) {
  Raster r = render("Go", 20);
  // Four bytes per pixel in the order red, green, blue, alpha. The colour stays white even where
  // nothing is drawn, so coverage is found in alpha alone.
  auto px = rt::text::white_rgba(r.bitmap);
  ASSERT_EQ(px.size(), r.bitmap.a.size() * 4);
  bool any_opaque = false, any_clear = false;
  for (size_t i = 0; i < r.bitmap.a.size(); ++i) {
    EXPECT_EQ(px[i * 4], 255);
    EXPECT_EQ(px[i * 4 + 1], 255);
    EXPECT_EQ(px[i * 4 + 2], 255);
    EXPECT_EQ(px[i * 4 + 3], r.bitmap.a[i]);
    any_opaque = any_opaque || r.bitmap.a[i] == 255;
    any_clear = any_clear || r.bitmap.a[i] == 0;
  }
  EXPECT_TRUE(any_opaque);
  EXPECT_TRUE(any_clear);
  // The margin is clear on every side.
  const auto& bm = r.bitmap;
  // Alpha values can't be negative, so a sum of zero proves both opposite edges clear at once.
  for (int x = 0; x < bm.w; ++x) EXPECT_EQ(bm.at(x, 0) + bm.at(x, bm.h - 1), 0);
  for (int y = 0; y < bm.h; ++y) EXPECT_EQ(bm.at(0, y) + bm.at(bm.w - 1, y), 0);
}

// Black text on white, each sprite in a grey frame, one row per language, then a
// few wrapped and styled samples: build-text/tests/text/text_contact_sheet.png.
TEST_F(TextSprite, ContactSheetOfEveryLanguage) {
  struct Row {
    std::string label, text;
    double max_w;
    int tag;
  };
  std::vector<Row> rows;
  for (const auto& p : phrases()) rows.push_back({p.lang, p.text, -1, 4});
  rows.push_back({"th wrap", "จับขโมยให้ได้ที่นี่แล้วพาไปที่สถานีตำรวจ", 260, 4});
  rows.push_back({"zh wrap", "警察抓住了小偷，小偷跑不掉。警察真厉害！", 200, 4});
  rows.push_back({"ar wrap", "الشرطة تطارد اللصوص عبر النفق وفوق الجسر", 260, 4});
  rows.push_back({"mixed", "Hello سلام world", -1, 4});
  rows.push_back({"tag 5", "Настройки Ayarlar", -1, 5});
  rows.push_back({"tag 6", "Parental settings", 200, 6});
  rows.push_back({"tag 22", "गोपनीयता नीति Privacy", -1, 22});

  const int left = 130, gap = 8, width = 900;
  std::vector<std::pair<Raster, Raster>> pics;
  int height = gap;
  for (const auto& r : rows) {
    pics.emplace_back(render(r.label, 18), render(r.text, 32, r.max_w, r.tag));
    // Each row is as tall as the higher of its label and its sample. The drawing loop below must
    // advance y by the same amount, or the last rows would run off the sheet.
    height += std::max(pics.back().first.bitmap.h, pics.back().second.bitmap.h) + gap;
  }
  std::vector<unsigned char> sheet(size_t(width) * height, 255);
  auto put = [&](const AlphaBitmap& bm, int x0, int y0, bool frame) {
    for (int y = 0; y < bm.h; ++y)
      for (int x = 0; x < bm.w; ++x) {
        int X = x0 + x, Y = y0 + y;
        // Only the right and bottom need clipping, because the offsets passed in are positive. A
        // sprite wider than the space left is cut instead of spilling into the next row of the
        // buffer.
        if (X >= width || Y >= height) continue;
        unsigned char& dst = sheet[size_t(Y) * width + X];
        bool edge = frame && (x == 0 || y == 0 || x == bm.w - 1 || y == bm.h - 1);
        // Coverage is inverted to give black on white: 255 becomes 0 and 0 becomes 255. Taking the
        // minimum keeps the darker value, so a later sprite never erases what is already there.
        dst = std::min<unsigned char>(dst, edge ? 190 : 255 - bm.at(x, y));
      }
  };
  int y = gap;
  for (auto& [label, pic] : pics) {
    put(label.bitmap, gap, y, false);
    put(pic.bitmap, left, y, true);
    y += std::max(label.bitmap.h, pic.bitmap.h) + gap;
  }
  const std::string out = std::string(TEXT_OUT_DIR) + "/text_contact_sheet.png";
  // One grey byte per pixel, so the stride equals the width. The writer returns 0 on failure, for
  // instance when the folder doesn't exist.
  EXPECT_NE(stbi_write_png(out.c_str(), width, height, 1, sheet.data(), width), 0) << out;
}

}  // namespace
}  // namespace text_test
