// Occlusion: with the depth pre-pass the window shows what it shows without it,
// pixel for pixel, on frames of opaque, translucent, tinted and additive images, a
// shader, a vertex buffer and text; an image's opaque interior is the largest
// rectangle of opaque pixels 1.5 texels in (of the pixels held, for an image kept
// smaller), and none for small images; a clear in
// the middle of the world turns the pre-pass off for that frame.
#include <functional>
#include <string>
#include <utility>

#include "gfx_fixture.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/text/font.h"

namespace gfxtest {
namespace {

Image window_pixels() {
  Image img;
  EXPECT_TRUE(rt::display_get_pixels(img.px, img.w, img.h));
  return img;
}

int sprite_of(const Image& img) { return rt::sprite_create_from_pixels(img.w, img.h, img.px.data(), 0, 0); }

// Opaque, with a 6-pixel transparent frame around a pattern that shows any shift.
Image framed(int side, Rgba c) {
  return make_image(side, side, [=](int x, int y) -> Rgba {
    if (x < 6 || y < 6 || x >= side - 6 || y >= side - 6) return {c.r, c.g, c.b, (x + y) % 3 ? 0 : 90};
    return {(c.r + 5 * x) % 256, (c.g + 3 * y) % 256, c.b, 255};
  });
}

class Occlusion : public GfxTest {
 protected:
  void TearDown() override {
    rt::gfx_set_occlusion(true);
    GfxTest::TearDown();
  }
  // The window after one frame of `world`, occlusion as given.
  Image frame(bool occlusion, const std::function<void()>& world, bool& ran) {
    rt::gfx_set_occlusion(occlusion);
    window_frame(world, [] {});
    ran = rt::gfx_occlusion_ran();
    return window_pixels();
  }
};

TEST_F(Occlusion, TheWindowShowsTheSamePixelsWithAndWithoutIt) {
  ASSERT_TRUE(rt::gfx_occlusion()) << "on by default";
  const int big = sprite_of(framed(64, {200, 40, 10, 255}));
  const int big2 = sprite_of(framed(80, {10, 180, 90, 255}));
  const int glass = sprite_of(make_image(60, 50, [](int x, int y) { return Rgba{40, 90, 250, 60 + (x * y) % 120}; }));
  const int quads = quadrant_sprite();
  const int shd = rt::shader_get("shd_mask_rectangle");
  ASSERT_NE(shd, -4);
  const int rect = rt::shader_get_uniform(shd, "v_rect");
  const int buf = rt::vertex_create_buffer();
  rt::vertex_begin(buf);
  rt::vertex_add(buf, 5, 40, rt::c_white, 1, 0, 0);
  rt::vertex_add(buf, 70, 35, rt::make_colour_rgb(255, 0, 0), 0.5, 1, 0);
  rt::vertex_add(buf, 5, 88, rt::c_white, 1, 0, 1);
  rt::vertex_add(buf, 80, 85, rt::make_colour_rgb(0, 255, 0), 0.8, 1, 1);
  rt::vertex_end(buf);
  auto world = [&] {
    rt::draw_clear(rt::make_colour_rgb(30, 30, 60));
    // Behind the occluders: every kind of draw.
    rt::draw_sprite_ext(glass, 0, 10, 5, 1.5, 1.2, 0, rt::c_white, 1);
    rt::draw_sprite_ext(big, 0, 40, 10, 1, 1, 0, rt::make_colour_rgb(120, 255, 200), 1);  // tinted
    rt::draw_sprite_ext(big, 0, 60, 0, 1, 1, 0, rt::c_white, 0.5);                          // translucent
    rt::gpu_set_blendmode(rt::Blend::add);
    rt::draw_sprite_ext(quads, 0, 70, 20, 4, 3, 0, rt::c_white, 0.7);
    rt::gpu_set_blendmode(rt::Blend::normal);
    rt::vertex_submit(buf, rt::Prim::triangle_strip, quads);
    rt::shader_set(shd);
    rt::shader_set_uniform_f4(rect, 0.02f, 0, 0.09f, 0.09f);
    rt::draw_sprite_stretched(big2, 0, 0, 50, 160, 30);
    rt::shader_reset();
    rt::draw_text(90, 60, "Hidden text");
    // The occluders, one turned, then more over them.
    rt::draw_sprite(big, 0, 20, 20);
    rt::draw_sprite_ext(big2, 0, 100, 10, 1, 1, 25, rt::c_white, 1);
    rt::draw_sprite_ext(big2, 0, 30, 40, 1.5, 0.8, 0, rt::c_white, 1);
    rt::draw_sprite_ext(big, 0, 110, 40, 1, 1, 0, rt::make_colour_rgb(90, 200, 255), 1);  // tinted
    rt::draw_sprite_ext(glass, 0, 50, 30, 1, 1, 0, rt::c_white, 1);
    rt::gpu_set_blendmode(rt::Blend::add);
    rt::draw_sprite_ext(quads, 0, 40, 50, 3, 2, 0, rt::c_white, 0.6);
    rt::gpu_set_blendmode(rt::Blend::normal);
    rt::draw_set_colour(rt::make_colour_rgb(255, 255, 0));
    rt::draw_text(25, 30, "On top");
    rt::draw_set_colour(rt::c_white);
  };
  bool ran_off = true, ran_on = false;
  const Image off = frame(false, world, ran_off);
  const Image on = frame(true, world, ran_on);
  EXPECT_FALSE(ran_off);
  EXPECT_TRUE(ran_on);
  ASSERT_EQ(off.w, on.w);
  EXPECT_TRUE(off.px == on.px);
  int lit = 0;
  for (size_t i = 0; i < on.px.size(); i += 4) lit += on.px[i] + on.px[i + 1] + on.px[i + 2] > 200;
  EXPECT_GT(lit, 1000);
  rt::vertex_delete_buffer(buf);
  for (int s : {big, big2, glass, quads}) rt::sprite_delete(s);
  rt::text_shutdown();  // no app here frees the fonts and faces the text loaded
}

TEST_F(Occlusion, AClearInTheMiddleOfTheWorldTurnsThePrePassOffForThatFrame) {
  const int big = sprite_of(framed(64, {200, 40, 10, 255}));
  auto world = [&](bool mid_clear) {
    return [=] {
      rt::draw_clear(rt::make_colour_rgb(30, 30, 60));
      rt::draw_sprite(big, 0, 10, 10);
      if (mid_clear) rt::draw_clear(rt::make_colour_rgb(0, 90, 0));
      rt::draw_sprite(big, 0, 60, 20);
    };
  };
  bool ran = false;
  frame(true, world(false), ran);
  EXPECT_TRUE(ran);
  bool ran_off = true;
  const Image off = frame(false, world(true), ran_off);
  const Image on = frame(true, world(true), ran);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(off.px == on.px);
  rt::sprite_delete(big);
}

struct InteriorCase {
  const char* name;
  int w, h;
  std::function<int(int, int)> alpha;
  bool opaque;
  int c0, r0, c1, r1;  // the opaque rectangle in pixels, end exclusive
};

TEST_F(Occlusion, AnImageHasTheLargestOpaqueRectangleOneAndAHalfTexelsInOrNone) {
  const InteriorCase cases[] = {
      {"fully opaque", 64, 50, [](int, int) { return 255; }, true, 0, 0, 64, 50},
      {"a transparent border", 60, 60,
       [](int x, int y) { return x < 4 || y < 7 || x >= 50 || y >= 58 ? 0 : 255; }, true, 4, 7, 50, 58},
      {"a nearly opaque border", 60, 60,
       [](int x, int y) { return x < 2 || y < 2 || x >= 58 || y >= 58 ? 254 : 255; }, true, 2, 2, 58, 58},
      {"a hole in the middle: the larger side of it", 100, 60,
       [](int x, int y) { return x >= 30 && x < 40 && y >= 20 && y < 40 ? 100 : 255; }, true, 40, 0, 100, 60},
      {"nothing opaque", 64, 64, [](int, int) { return 200; }, false, 0, 0, 0, 0},
      {"under 48 wide", 47, 100, [](int, int) { return 255; }, false, 0, 0, 0, 0},
      {"under 48 high", 100, 40, [](int, int) { return 255; }, false, 0, 0, 0, 0},
  };
  for (const InteriorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Image img = make_image(c.w, c.h, [&](int x, int y) { return Rgba{200, 100, 50, c.alpha(x, y)}; });
    const int spr = sprite_of(img);
    const rt::gfx::Texture* t = rt::gfx::sprite_texture(spr, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->opaque, c.opaque);
    if (c.opaque && t->opaque) {
      EXPECT_FLOAT_EQ(t->ox0, (c.c0 + 1.5f) / c.w);
      EXPECT_FLOAT_EQ(t->oy0, (c.r0 + 1.5f) / c.h);
      EXPECT_FLOAT_EQ(t->ox1, (c.c1 - 1.5f) / c.w);
      EXPECT_FLOAT_EQ(t->oy1, (c.r1 - 1.5f) / c.h);
    }
    rt::sprite_delete(spr);
  }
  // An image kept smaller than it is drawn has its interior from the pixels held.
  const std::string path = png_file("opaque.png", make_image(100, 100, [](int, int) { return Rgba{9, 9, 9, 255}; }));
  for (auto [scale, held] : {std::pair{0.6, 60}, std::pair{0.4, 0}}) {
    SCOPED_TRACE(scale);
    const int spr = rt::sprite_add_at_scale(path, scale, 0, 0);
    const rt::gfx::Texture* t = rt::gfx::sprite_texture(spr, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->w, 100);
    EXPECT_EQ(t->opaque, held > 0) << "none when the pixels held are under 48 a side";
    if (held && t->opaque) {
      EXPECT_FLOAT_EQ(t->ox0, 1.5f / held);
    }
    rt::sprite_delete(spr);
  }
}

}  // namespace
}  // namespace gfxtest
