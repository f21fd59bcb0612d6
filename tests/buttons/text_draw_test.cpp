// draw_text_spec (sizes, wrapping, line spacing, alignment, outline, the drawing
// state it leaves), draw_outline's rings, draw_bezier and its number helpers,
// checked on pictures drawn into surfaces by the running app.
#include <array>
#include <functional>
#include <vector>

#include "buttons_fixture.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "shell/text_draw.h"

namespace buttons {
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
  int box_w() const { auto b = dark_box(); return b[2] - b[0] + 1; }
  int box_h() const { auto b = dark_box(); return b[3] - b[1] + 1; }
};

class DrawTest : public ButtonsTest {
 protected:
  void SetUp() override {
    ButtonsTest::SetUp();
    rt::draw_set_font(rt::font_game());
    rt::draw_set_colour(rt::c_black);
    rt::draw_set_alpha(1);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_middle);
  }
  // Draws into a w x h surface cleared to `clear` at `clear_alpha` and reads it back.
  static Picture render(int w, int h, const std::function<void()>& draw, int clear = rt::c_white,
                        double clear_alpha = 1) {
    Picture p;
    int s = rt::surface_create(w, h);
    EXPECT_TRUE(s != rt::noone && rt::surface_set_target(s));
    rt::draw_clear_alpha(clear, clear_alpha);
    draw();
    rt::surface_reset_target();
    p.w = w;
    p.h = h;
    EXPECT_TRUE(rt::surface_get_pixels(s, p.px));
    rt::surface_free(s);
    return p;
  }
  static Picture spec(const std::function<void()>& draw) { return render(400, 240, draw); }
};

const std::string words = "Catch the robbers with the police car";

TEST_F(DrawTest, SizesOfOneOrLessDrawAtTheFontsOwnSize) {
  auto at = [&](double size) {
    return spec([&] { pc::draw_text_spec(200, 120, "Police", size); });
  };
  const Picture own = at(-1), one = at(1), nominal = at(rt::font_get_size(rt::font_game()));
  const Picture twice = at(2 * rt::font_get_size(rt::font_game()));
  EXPECT_GT(own.box_w(), 20);
  EXPECT_EQ(one.dark_box(), own.dark_box());
  EXPECT_EQ(nominal.dark_box(), own.dark_box());
  EXPECT_NEAR(twice.box_w(), 2 * own.box_w(), 4);
  EXPECT_NEAR(twice.box_h(), 2 * own.box_h(), 4);
}

TEST_F(DrawTest, WrapsToTheWidthInDrawnUnitsWithTheLineSeparationInDrawnUnits) {
  // Without a width the whole phrase stands on one line (1440 font units).
  const Picture one_line = spec([&] { pc::draw_text_spec(200, 120, words); });
  EXPECT_LT(one_line.box_h(), 30);
  EXPECT_LT(one_line.box_w(), 400);

  rt::draw_set_font(rt::font_game());
  const int lines = int(rt::string_height_ext(words, 22, 100) / 22 + 0.5);
  ASSERT_GE(lines, 3);
  for (double size : {-1.0, 40.0}) {
    const double s = size > 1 ? size / rt::font_get_size(rt::font_game()) : 1;
    const Picture p22 = render(800, 400, [&] { pc::draw_text_spec(400, 200, words, size, 100 * s, 0, -1, -1, 0, 22); });
    const Picture p40 = render(800, 400, [&] { pc::draw_text_spec(400, 200, words, size, 100 * s, 0, -1, -1, 0, 40); });
    EXPECT_LE(p22.box_w(), 100 * s + 2) << size;
    // The same breaks at every size; each gap between lines grows by 40 - 22.
    EXPECT_NEAR(p40.box_h() - p22.box_h(), (lines - 1) * 18, 3) << size;
  }
}

TEST_F(DrawTest, AlignsAboutThePointAsTheCallerAndValignSay) {
  const Picture middle = spec([&] { pc::draw_text_spec(200, 120, "Police"); });
  auto b = middle.dark_box();
  EXPECT_NEAR((b[0] + b[2]) / 2.0, 200, 2);
  EXPECT_NEAR((b[1] + b[3]) / 2.0, 120, 6);
  const Picture top = spec([&] { pc::draw_text_spec(200, 120, "Police", -1, -1, 0, -1, -1, 0, 22, rt::fa_top); });
  EXPECT_GE(top.dark_box()[1], 120);
  const Picture bottom = spec([&] { pc::draw_text_spec(200, 120, "Police", -1, -1, 0, -1, -1, 0, 22, rt::fa_bottom); });
  EXPECT_LE(bottom.dark_box()[3], 120);
  rt::draw_set_halign(rt::fa_left);
  const Picture left = spec([&] { pc::draw_text_spec(200, 120, "Police"); });
  EXPECT_NEAR(left.dark_box()[0], 200, 3);
}

TEST_F(DrawTest, TheOutlineRingsLieOneUnitApartAroundTheText) {
  const Picture plain = spec([&] { pc::draw_text_spec(200, 120, "Police", -1, -1, 0, rt::c_black); });
  // White text on white: only the black rings show.
  const Picture ringed = spec([&] { pc::draw_text_spec(200, 120, "Police", -1, -1, 3, rt::c_white, rt::c_black); });
  auto p = plain.dark_box(), r = ringed.dark_box();
  EXPECT_NEAR(r[0], p[0] - 3, 1);
  EXPECT_NEAR(r[1], p[1] - 3, 1);
  EXPECT_NEAR(r[2], p[2] + 3, 1);
  EXPECT_NEAR(r[3], p[3] + 3, 1);
  // At a larger size the rings stay one room unit apart.
  const Picture big = spec([&] { pc::draw_text_spec(200, 120, "Police", 40, -1, 3, rt::c_white, rt::c_black); });
  const Picture big_plain = spec([&] { pc::draw_text_spec(200, 120, "Police", 40, -1, 0, rt::c_black); });
  EXPECT_NEAR(big.box_w(), big_plain.box_w() + 6, 2);
}

TEST_F(DrawTest, RingOpacitiesFallFromTheInsideOut) {
  using pc::text_draw_detail::text_spec_copies;
  struct Case {
    double alpha;
    std::array<double, 3> rings;
  };
  for (Case c : {Case{1, {5 / 6.0, 4 / 6.0, 0.5}}, Case{0.5, {0.25 + 1 / 3.0, 0.25 + 1 / 6.0, 0.25}}}) {
    auto copies = text_spec_copies(3, 0x111111, 0x222222, c.alpha);
    ASSERT_EQ(copies.size(), 25u);
    for (int i = 1; i <= 3; ++i)
      for (int k = 0; k < 8; ++k) {
        const auto& cp = copies[(i - 1) * 8 + k];
        EXPECT_NEAR(cp.alpha, c.rings[i - 1], 1e-9);
        EXPECT_EQ(cp.colour, 0x222222);
        EXPECT_EQ(std::max(std::abs(cp.dx), std::abs(cp.dy)), i);  // ring i, i units out
      }
    EXPECT_EQ(copies.back().dx, 0);
    EXPECT_EQ(copies.back().dy, 0);
    EXPECT_EQ(copies.back().colour, 0x111111);
    EXPECT_EQ(copies.back().alpha, c.alpha);
  }
  EXPECT_EQ(text_spec_copies(0, 1, 2, 1).size(), 1u);
}

TEST_F(DrawTest, RestoresFontAndColourKeepsOpacityAndLeavesItsValign) {
  rt::draw_set_font(rt::font_capcha_new());
  rt::draw_set_colour(0x0000FF);
  rt::draw_set_alpha(0.7);
  rt::draw_set_valign(rt::fa_top);
  // Black text, no outline: drawn black while red stays current.
  const Picture p = spec([&] { pc::draw_text_spec(200, 120, "Police", -1, -1, 0, rt::c_black); });
  auto b = p.dark_box();
  ASSERT_GE(b[2], b[0]);
  EXPECT_EQ(rt::draw_get_font(), rt::font_capcha_new());
  EXPECT_EQ(rt::draw_get_colour(), 0x0000FF);
  EXPECT_DOUBLE_EQ(rt::draw_get_alpha(), 0.7);
  EXPECT_EQ(rt::draw_get_valign(), rt::fa_middle);
  spec([&] { pc::draw_text_spec(200, 120, "Police", -1, -1, 0, -1, -1, 0, 22, rt::fa_bottom); });
  EXPECT_EQ(rt::draw_get_valign(), rt::fa_bottom);
  rt::draw_set_alpha(1);
}

// A 1 x 1 white sprite stamped into a transparent picture: each pixel of the
// rings is covered by one copy only, so its alpha is that ring's opacity.
class OutlineTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    const unsigned char white[4] = {255, 255, 255, 255};
    dot = rt::sprite_create_from_pixels(1, 1, white, 0, 0);
  }
  void TearDown() override {
    rt::sprite_delete(dot);
    DrawTest::TearDown();
  }
  Picture stamp(int width, double alpha) {
    return render(16, 16, [&] { pc::draw_outline(dot, 0, 8, 8, width, 1, 1, 0, 0x0000FF, alpha); },
                  rt::c_black, 0);
  }
  int dot = rt::noone;
};

TEST_F(OutlineTest, RingsFadeLinearlyFromTheSilhouetteOutwards) {
  const Picture p = stamp(3, 1);
  EXPECT_NEAR(p.at(8, 8)[3], 255, 2);
  EXPECT_NEAR(p.at(8, 8)[0], 255, 2);  // red: the colour, not the sprite's white
  EXPECT_NEAR(p.at(8, 8)[2], 0, 2);
  for (auto [x, y, a] : {std::array<int, 3>{9, 8, 170}, {7, 8, 170}, {8, 6, 85}, {10, 10, 85},
                         {6, 10, 85}, {11, 8, 0}, {9, 10, 0}, {10, 9, 0}})
    EXPECT_NEAR(p.at(x, y)[3], a, 2) << x << "," << y;
  EXPECT_EQ(rt::shader_current(), rt::noone);
}

TEST_F(OutlineTest, FollowsTheObjectsOpacityAndAWidthOfZeroIsOne) {
  // Ring 1 at half the object's opacity (ring 0 is eight stamps on one spot).
  EXPECT_NEAR(stamp(3, 0.5).at(9, 8)[3], 85, 2);
  EXPECT_NEAR(stamp(3, 0.5).at(10, 8)[3], 43, 2);
  const Picture one = stamp(0, 1);
  EXPECT_NEAR(one.at(8, 8)[3], 255, 2);
  EXPECT_EQ(one.at(9, 8)[3], 0);
  const Picture none = render(16, 16, [&] { pc::draw_outline(rt::noone, 0, 8, 8, 3, 1, 1, 0, 0, 1); },
                              rt::c_black, 0);
  for (size_t i = 3; i < none.px.size(); i += 4) ASSERT_EQ(none.px[i], 0);
}

TEST_F(DrawTest, TheBezierStripOfTwoPointsIsAStraightBand) {
  const Picture p = render(100, 40, [&] {
    rt::draw_set_colour(0x0000FF);
    pc::draw_bezier({10, 90}, {20, 20}, 4, 6, rt::c_black, 1);
  });
  for (int x : {30, 50, 70}) {
    EXPECT_LT(p.at(x, 20)[1], 64) << x;
    EXPECT_EQ(p.at(x, 30)[1], 255) << x;
    EXPECT_EQ(p.at(x, 10)[1], 255) << x;
  }
  EXPECT_EQ(rt::draw_get_colour(), rt::c_white);
  EXPECT_EQ(rt::draw_get_alpha(), 1);
}

TEST(BezierMath, FactorialAndBernsteinValues) {
  EXPECT_EQ(pc::math_factorial(0), 1);
  EXPECT_EQ(pc::math_factorial(1), 1);
  EXPECT_EQ(pc::math_factorial(5), 120);
  for (double t : {0.0, 0.3, 1.0}) {
    EXPECT_EQ(pc::math_bernstain(0, 0, t), 1);
    double sum = 0;
    for (int j = 0; j <= 4; ++j) sum += pc::math_bernstain(j, 4, t);
    EXPECT_NEAR(sum, 1, 1e-12);
  }
  EXPECT_DOUBLE_EQ(pc::math_bernstain(1, 2, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(pc::math_bernstain(3, 3, 1), 1);
}

}  // namespace
}  // namespace buttons
