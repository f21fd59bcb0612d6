// Surfaces: drawing into them (stacked targets), drawing them, copying, resizing,
// sprites made from them, unblended draws with alpha writes off, freeing a target.
#include "gfx_fixture.h"

namespace gfxtest {
namespace {

// Tests compare with these mostly at tolerance 0; clear has all four channels at zero, which is
// also what a new surface reads back as.
const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255}, clear{0, 0, 0, 0};

using Surfaces = GfxTest;

// The quadrant sprite is 16 x 16: red top-left, green top-right, blue bottom-left and white
// bottom-right, each 8 x 8. Knowing which surface pixels hold which colour is what makes the
// sample points below tell a shift or an upside-down copy from a right one.
TEST_F(Surfaces, ASpriteFromASurfaceRoundTrips) {
  int spr = quadrant_sprite();
  int a = rt::surface_create(16, 16);
  ASSERT_NE(a, rt::noone);
  EXPECT_EQ(rt::surface_get_width(a), 16);
  std::vector<unsigned char> px;
  ASSERT_TRUE(rt::surface_get_pixels(a, px));
  EXPECT_EQ(px, std::vector<unsigned char>(16 * 16 * 4, 0));  // made transparent
  ASSERT_TRUE(rt::surface_set_target(a));
  rt::draw_sprite(spr, 0, 0, 0);
  rt::surface_reset_target();

  int whole = rt::sprite_create_from_surface(a, 0, 0, 16, 16, 0, 0);
  int part = rt::sprite_create_from_surface(a, 8, 0, 8, 8, 4, 4);
  // The rectangle starts 4 pixels left of the surface and ends 4 rows below it. Only its columns
  // 4..7 and rows 0..3 meet the surface, at columns 0..3 and rows 12..15, which are blue. Drawn at
  // x 32 they show at (36, 0), with clear pixels to the left and below.
  int edge = rt::sprite_create_from_surface(a, -4, 12, 8, 8, 0, 0);  // beyond the corner
  // Freed before the sprites are drawn, so the checks hold only if each sprite has its own copy of
  // the pixels.
  rt::surface_free(a);
  ASSERT_NE(whole, rt::noone);
  EXPECT_EQ(rt::sprite_get_width(part), 8);
  EXPECT_DOUBLE_EQ(rt::sprite_get_xoffset(part), 4);
  Image img = render(48, 16, [&] {
    rt::draw_sprite(whole, 0, 0, 0);
    rt::draw_sprite(part, 0, 24, 4);  // origin (4, 4): top-left at (20, 0)
    rt::draw_sprite(edge, 0, 32, 0);
  });
  EXPECT_TRUE(near(img.at(0, 0), red, 0));  // the top stays on top
  EXPECT_TRUE(near(img.at(15, 15), white, 0));
  EXPECT_TRUE(near(img.at(4, 12), blue, 0));
  EXPECT_TRUE(near(img.at(20, 0), green, 0));
  EXPECT_TRUE(near(img.at(27, 7), green, 0));
  EXPECT_TRUE(near(img.at(19, 0), clear, 0));
  EXPECT_TRUE(near(img.at(32, 0), clear, 0));  // outside the surface: transparent
  EXPECT_TRUE(near(img.at(36, 0), blue, 0));
  EXPECT_TRUE(near(img.at(36, 4), clear, 0));
}

TEST_F(Surfaces, TargetsStackAndDrawInTheirOwnPixels) {
  // The view is far away; a surface has its own pixel space all the same.
  rt::view_set(5000, 5000, 10, 10);
  int a = rt::surface_create(8, 8), b = rt::surface_create(8, 8);
  ASSERT_TRUE(rt::surface_set_target(a));
  rt::draw_clear(rt::make_colour_rgb(255, 0, 0));
  // Set while a is still the target, so b goes on top of it; each surface_reset_target takes off
  // just one level, and the first one below returns to a.
  ASSERT_TRUE(rt::surface_set_target(b));
  rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
  rt::draw_rectangle(0, 0, 4, 4, false);
  rt::surface_reset_target();
  rt::draw_set_colour(rt::make_colour_rgb(0, 0, 255));
  rt::draw_rectangle(4, 4, 8, 8, false);  // back in a
  rt::surface_reset_target();
  rt::draw_set_colour(rt::c_white);
  std::vector<unsigned char> pa, pb;
  rt::surface_get_pixels(a, pa);
  rt::surface_get_pixels(b, pb);
  Image ia{8, 8, pa}, ib{8, 8, pb};
  EXPECT_TRUE(near(ia.at(0, 0), red, 0));
  // Blue at (6, 6) and red at (0, 0) show that a kept its clear and got the second rectangle but
  // not the green one; b stays clear at (6, 6), so a's clear did not reach it.
  EXPECT_TRUE(near(ia.at(6, 6), blue, 0));
  EXPECT_TRUE(near(ib.at(1, 1), green, 0));
  EXPECT_TRUE(near(ib.at(6, 6), clear, 0));
}

TEST_F(Surfaces, DrawnScaledTurnedCopiedAndResized) {
  int spr = quadrant_sprite();
  int a = rt::surface_create(16, 16);
  rt::surface_set_target(a);
  rt::draw_sprite(spr, 0, 0, 0);
  rt::surface_reset_target();
  Image img = render(64, 32, [&] {
    rt::draw_surface(a, 0, 0);
    // Twice as wide, same height: the red-green border at column 8 lands at 16 + 8 * 2 = 32. The
    // samples at x 28 and 36 keep 4 pixels away from it, where filtering could mix the colours.
    rt::draw_surface_stretched(a, 16, 0, 32, 16);
    // Half a turn about (64, 32) puts the surface on x 48..63, y 16..31: its red corner pixel ends
    // at (63, 31) and its white one at (48, 16).
    rt::draw_surface_ext(a, 64, 32, 1, 1, 180, rt::c_white, 1);  // turned about its top-left
    ASSERT_TRUE(rt::surface_set_target(a));
    rt::draw_surface(a, 4, 4);  // never into itself
    rt::surface_reset_target();
  });
  EXPECT_TRUE(near(img.at(0, 0), red, 0));
  EXPECT_TRUE(near(img.at(28, 0), red, 0));
  EXPECT_TRUE(near(img.at(36, 0), green, 0));
  EXPECT_TRUE(near(img.at(63, 31), red, 0));
  EXPECT_TRUE(near(img.at(48, 16), white, 0));

  // A copy replaces pixels, without blending.
  int b = rt::surface_create(24, 24);
  rt::surface_set_target(b);
  rt::draw_clear(rt::make_colour_rgb(0, 0, 255));
  rt::surface_reset_target();
  int half = rt::surface_create(4, 4);
  rt::surface_set_target(half);
  rt::draw_clear_alpha(rt::make_colour_rgb(255, 255, 255), 0.5);
  rt::surface_reset_target();
  // The 16 x 16 copy covers x 2..17 and y 3..18 of b, so (1, 3) is the blue just outside it and
  // (17, 18) is its last white pixel.
  rt::surface_copy(b, 2, 3, a);
  rt::surface_copy(b, 20, 20, half);
  std::vector<unsigned char> pb;
  rt::surface_get_pixels(b, pb);
  Image ib{24, 24, pb};
  EXPECT_TRUE(near(ib.at(1, 3), blue, 0));
  EXPECT_TRUE(near(ib.at(2, 3), red, 0));
  EXPECT_TRUE(near(ib.at(17, 18), white, 0));
  // Blending half-transparent white over the opaque blue would leave blue in the mix and another
  // alpha; a replaced pixel keeps 128. The tolerance of 1 is there because 0.5 * 255 is 127.5.
  EXPECT_TRUE(near(ib.at(21, 21), {255, 255, 255, 128}, 1));

  // Resized: the new size, cleared.
  ASSERT_TRUE(rt::surface_resize(b, 10, 6));
  EXPECT_EQ(rt::surface_get_width(b), 10);
  EXPECT_EQ(rt::surface_get_height(b), 6);
  // The same vector is read into again, and the comparison covers its length too: it must come
  // down from 24 * 24 * 4 = 2304 bytes to 240.
  rt::surface_get_pixels(b, pb);
  EXPECT_EQ(pb, std::vector<unsigned char>(10 * 6 * 4, 0));
  // Not while it is a target.
  rt::surface_set_target(b);
  EXPECT_FALSE(rt::surface_resize(b, 12, 12));
  rt::surface_reset_target();
}

// Two rectangles go onto an opaque white surface with alpha writes off: one unblended at a quarter
// alpha, one blended at full alpha. Both must end as opaque red.
TEST_F(Surfaces, UnblendedDrawsWithAlphaWritesOffKeepTheTargetOpaque) {
  int s = rt::surface_create(8, 8);
  rt::surface_set_target(s);
  rt::draw_clear(rt::c_white);
  // With ordinary blending the quarter-alpha red would mix with the white into pink. With blending
  // alone switched off, its alpha of 0.25 would replace the surface's 1, so both settings are
  // needed.
  rt::gpu_set_blendenable(false);
  rt::gpu_set_colorwriteenable(true, true, true, false);
  rt::draw_set_colour(rt::make_colour_rgb(255, 0, 0));
  rt::draw_set_alpha(0.25);
  rt::draw_rectangle(0, 0, 4, 8, false);
  rt::draw_set_alpha(1);
  rt::gpu_set_blendenable(true);
  rt::draw_rectangle(4, 0, 8, 8, false);
  // A clear fills alpha too, whatever the writes.
  int t = rt::surface_create(2, 2);
  rt::surface_set_target(t);
  // Alpha writes are still off here, and s is still the target underneath; t's alpha must come out
  // near 128 all the same.
  rt::draw_clear_alpha(0, 0.5);
  rt::surface_reset_target();
  // The write mask is put back before the last reset, so later draws write alpha again.
  rt::gpu_set_colorwriteenable(true, true, true, true);
  rt::surface_reset_target();
  std::vector<unsigned char> px;
  rt::surface_get_pixels(s, px);
  Image img{8, 8, px};
  EXPECT_TRUE(near(img.at(1, 1), {255, 0, 0, 255}, 0));  // not blended, alpha kept
  EXPECT_TRUE(near(img.at(6, 1), {255, 0, 0, 255}, 0));
  rt::surface_get_pixels(t, px);
  EXPECT_NEAR(px[3], 128, 1);
}

TEST_F(Surfaces, FreeingTheTargetDropsIt) {
  int s = rt::surface_create(8, 8);
  int outer = rt::surface_create(8, 8);
  rt::surface_set_target(outer);
  rt::surface_set_target(s);
  // Freed while it is the innermost target. Its place in the stack goes with it, so the single
  // reset below ends outer; a second one for s would be one too many.
  rt::surface_free(s);
  rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
  rt::draw_rectangle(0, 0, 8, 8, false);  // goes to the outer target now
  rt::surface_reset_target();
  rt::draw_set_colour(rt::c_white);
  std::vector<unsigned char> px;
  rt::surface_get_pixels(outer, px);
  EXPECT_TRUE(near(Image{8, 8, px}.at(3, 3), green, 0));
  EXPECT_FALSE(rt::surface_exists(s));
  // A zero side and an oversized one both give noone instead of a handle.
  EXPECT_EQ(rt::surface_create(0, 5), rt::noone);
  EXPECT_EQ(rt::surface_create(100000, 4), rt::noone);
}

TEST_F(Surfaces, TheApplicationSurfaceExistsAndStays) {
  int app = rt::application_surface();
  ASSERT_TRUE(rt::surface_exists(app));
  EXPECT_EQ(rt::surface_get_width(app), W);
  // Freeing the application surface is ignored, and surface_set_target refuses it; its size
  // changes through its own resize call.
  rt::surface_free(app);
  EXPECT_TRUE(rt::surface_exists(app));
  EXPECT_FALSE(rt::surface_set_target(app));
  rt::application_surface_resize(64, 36);
  EXPECT_EQ(rt::surface_get_width(app), 64);
  EXPECT_EQ(rt::surface_get_height(app), 36);
}

}  // namespace
}  // namespace gfxtest
