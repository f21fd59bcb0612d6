// Text on the GPU, headless: text sprites as sprites (size, centre origin, white
// pixels that take a tint), the game font drawn through its atlas, and a picture of
// both for every language written to the build folder.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <functional>

#include "text_fixture.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"

namespace text_test {
namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA, top row first
  const unsigned char* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
  // Bounds of the pixels darker than half on a white picture: x0, y0, x1, y1.
  std::array<int, 4> dark_box() const {
    std::array<int, 4> b = {w, h, -1, -1};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (at(x, y)[1] < 128) {
          b[0] = std::min(b[0], x);
          b[1] = std::min(b[1], y);
          b[2] = std::max(b[2], x);
          b[3] = std::max(b[3], y);
        }
    return b;
  }
};

// The display opens once and stays open to the end of the process: closing it
// unloads Mesa's libraries, and LeakSanitizer could then no longer tell their
// lifetime allocations (suppressed by module name) from ours.
class TextDraw : public TextTest {
 protected:
  void SetUp() override {
    if (!rt::display_is_open()) {
      rt::DisplayOptions o;
      o.width = 320;
      o.height = 180;
      o.headless = true;
      ASSERT_TRUE(rt::display_open(o));
    }
    ASSERT_TRUE(rt::gfx_init());
  }
  void TearDown() override { rt::text_shutdown(); }
  // Draws into a w x h surface cleared to white and reads it back.
  static Picture render(int w, int h, const std::function<void()>& draw) {
    Picture p;
    int s = rt::surface_create(w, h);
    EXPECT_TRUE(s != -4 && rt::surface_set_target(s));
    rt::draw_clear_alpha(rt::c_white, 1);
    draw();
    rt::surface_reset_target();
    p.w = w;
    p.h = h;
    EXPECT_TRUE(rt::surface_get_pixels(s, p.px));
    rt::surface_free(s);
    return p;
  }
};

TEST_F(TextDraw, TextSpritesAreCentredWhiteSpritesOfTheMeasuredSize) {
  for (int tag : {4, 5, 6, 22}) {
    for (const auto& p : phrases()) {
      int spr = rt::text_sprite(p.text, 24, 300, tag);
      ASSERT_TRUE(rt::sprite_exists(spr)) << p.lang;
      rt::TextSpriteSize sz;
      ASSERT_TRUE(rt::text_sprite_measure(p.text, 24, 300, tag, sz));
      EXPECT_EQ(rt::sprite_get_width(spr), sz.width) << p.lang;
      EXPECT_EQ(rt::sprite_get_height(spr), sz.height) << p.lang;
      EXPECT_EQ(rt::sprite_get_xoffset(spr), sz.width / 2.0) << p.lang;
      EXPECT_EQ(rt::sprite_get_yoffset(spr), sz.height / 2.0) << p.lang;
      rt::sprite_delete(spr);
    }
  }
  EXPECT_EQ(rt::text_sprite("", 24, -1, 4), -4);
  EXPECT_EQ(rt::text_sprite("\xC3", 24, -1, 4), -4);
}

TEST_F(TextDraw, ATintedTextSpriteDrawsInItsTintAroundItsCentre) {
  int spr = rt::text_sprite("Police", 40, -1, 5);
  ASSERT_TRUE(rt::sprite_exists(spr));
  // Red on white, centred at (100, 50).
  Picture pic = render(200, 100, [&] { rt::draw_sprite_ext(spr, 0, 100, 50, 1, 1, 0, 0x0000FF, 1); });
  auto b = pic.dark_box();
  ASSERT_GE(b[2], b[0]);
  EXPECT_NEAR((b[0] + b[2]) / 2.0, 100, 3);
  EXPECT_NEAR((b[1] + b[3]) / 2.0, 50, 6);
  // The darkest pixels are the tint: red, no green or blue.
  int reds = 0;
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      const unsigned char* c = pic.at(x, y);
      if (c[1] < 10) {
        ++reds;
        EXPECT_GT(c[0], 245);
        EXPECT_LT(c[2], 10);
      }
    }
  EXPECT_GT(reds, 200);
  rt::sprite_delete(spr);
}

TEST_F(TextDraw, TheGameFontDrawsWhereItMeasuresInTheColourGiven) {
  const std::string s = "Police car";
  const double w = rt::string_width(s), h = rt::string_height(s);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  Picture pic = render(240, 80, [&] {
    rt::draw_text_ext_transformed_colour(120, 40, s, -1, -1, 1, 1, 0, rt::c_black, 1);
  });
  auto b = pic.dark_box();
  ASSERT_GE(b[2], b[0]);
  EXPECT_NEAR((b[0] + b[2] + 1) / 2.0, 120, 2);
  EXPECT_NEAR(b[2] + 1 - b[0], w, 4);
  EXPECT_GE(b[1], 40 - h / 2 - 1);
  EXPECT_LE(b[3], 40 + h / 2 + 1);

  // Twice the scale: twice as wide; the current colour and alpha are used by draw_text.
  Picture big = render(240, 80, [&] {
    rt::draw_set_colour(0xFF0000);  // blue
    rt::draw_text_transformed(120, 40, s, 2, 2, 0);
    rt::draw_set_colour(rt::c_white);
  });
  auto bb = big.dark_box();
  EXPECT_NEAR(bb[2] - bb[0], 2 * (b[2] - b[0]), 6);
  bool blue = false;
  for (int y = bb[1]; y <= bb[3]; ++y)
    for (int x = bb[0]; x <= bb[2]; ++x) {
      const unsigned char* c = big.at(x, y);
      blue = blue || (c[2] > 245 && c[0] < 10 && c[1] < 10);
    }
  EXPECT_TRUE(blue);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
}

// Every language as a tinted text sprite, the font languages also in the game font
// (with the capcha font's digits), on one picture: build-text/tests/text/text_draw.png.
TEST_F(TextDraw, PictureOfEveryLanguage) {
  const int W = 1000, row = 44;
  const int H = row * int(phrases().size()) + 120;
  Picture pic = render(W, H, [&] {
    int y = row / 2 + 4;
    rt::draw_set_valign(rt::fa_middle);
    for (const auto& p : phrases()) {
      int spr = rt::text_sprite(p.text, 26, -1, 4);
      rt::draw_sprite_ext(spr, 0, 250, y, 1, 1, 0, 0x602000, 1);
      rt::sprite_delete(spr);
      std::string lang = p.lang;
      bool font_lang = !(lang == "ar" || lang == "zh" || lang == "hi" || lang == "th" ||
                         lang == "fa" || lang == "vi");
      rt::draw_set_halign(rt::fa_left);
      rt::draw_text_ext_transformed_colour(10, y, lang, -1, -1, 1, 1, 0, 0x808080, 1);
      if (font_lang) {
        rt::draw_set_halign(rt::fa_center);
        rt::draw_text_ext_transformed_colour(750, y, p.text, -1, -1, 1.2, 1.2, 0, rt::c_black, 1);
      }
      y += row;
    }
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_font(rt::font_capcha_new());
    rt::draw_text_ext_transformed_colour(250, y + 20, "7 + 5 = 12", -1, -1, 1.4, 1.4, 0, 0x0000C0, 1);
    rt::draw_set_font(-4);
    rt::draw_text_ext_transformed_colour(750, y + 30, "Wrapped game font text,\ncentred", 22, 200,
                                         1, 1, 10, 0x006000, 1);
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_top);
  });
  const std::string out = std::string(TEXT_OUT_DIR) + "/text_draw.png";
  EXPECT_NE(stbi_write_png(out.c_str(), pic.w, pic.h, 4, pic.px.data(), pic.w * 4), 0) << out;
}

}  // namespace
}  // namespace text_test
