// The blurred snapshot of the last drawn frame: its size on displays of several
// shapes, and that it is an opaque, blurred, upright copy of the frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pause_fixture.h"
#include "shell/pause.h"

namespace pause_test {
namespace {

struct ShapeCase {
  int w, h;    // display (window) pixels
  int snap_h;  // 128 across, the height after the display's shape
};

TEST(Snapshot, Is128WideWithTheDisplaysShapeAndNeedsNoWorkSurfaceAfterwards) {
  for (ShapeCase c : {ShapeCase{256, 144, 72}, ShapeCase{320, 240, 96}, ShapeCase{288, 133, 59},
                      ShapeCase{360, 144, 51}, ShapeCase{200, 200, 128}}) {
    test::Harness h(small_window(c.w, c.h));
    h.step(3);
    const int surfaces = rt::gfx_surface_count();
    const int spr = pc::get_blur_back(128);
    ASSERT_TRUE(rt::sprite_exists(spr)) << c.w << "x" << c.h;
    EXPECT_EQ(rt::sprite_get_width(spr), 128) << c.w << "x" << c.h;
    EXPECT_EQ(rt::sprite_get_height(spr), c.snap_h) << c.w << "x" << c.h;
    EXPECT_EQ(rt::gfx_surface_count(), surfaces) << "both work surfaces are freed";
    EXPECT_EQ(pc::blur_surf_1, -1);
    EXPECT_EQ(pc::blur_surf_2, -1);
    rt::sprite_delete(spr);
  }
}

// RGBA of a sprite, drawn unblended into a surface of its size.
std::vector<unsigned char> pixels_of(int spr) {
  const int w = rt::sprite_get_width(spr), hgt = rt::sprite_get_height(spr);
  const int surf = rt::surface_create(w, hgt);
  rt::surface_set_target(surf);
  rt::draw_clear_alpha(rt::c_black, 0);
  rt::gpu_set_blendenable(false);
  rt::draw_sprite(spr, 0, 0, 0);
  rt::gpu_set_blendenable(true);
  rt::surface_reset_target();
  std::vector<unsigned char> px;
  rt::surface_get_pixels(surf, px);
  rt::surface_free(surf);
  return px;
}

// A frame that is transparent black on the left, and white on the right in its top
// half and blue in its bottom half, put into the application surface.
void put_frame(int w, int hgt) {
  const int surf = rt::surface_create(w, hgt);
  rt::surface_set_target(surf);
  rt::draw_clear_alpha(rt::c_black, 0);
  rt::draw_set_alpha(1);
  rt::draw_set_colour(rt::c_white);
  rt::draw_rectangle(w / 2, 0, w, hgt / 2, false);
  rt::draw_set_colour(rt::make_colour_rgb(0, 0, 255));
  rt::draw_rectangle(w / 2, hgt / 2, w, hgt, false);
  rt::draw_set_colour(rt::c_white);
  rt::surface_reset_target();
  rt::surface_copy(rt::application_surface(), 0, 0, surf);
  rt::surface_free(surf);
}

TEST_F(PauseTest, TheSnapshotIsAnOpaqueBlurredUprightCopyOfTheFrame) {
  enter_bare_race();
  h.step();
  put_frame(256, 144);
  const int spr = pc::get_blur_back(128);
  ASSERT_TRUE(rt::sprite_exists(spr));
  const std::vector<unsigned char> px = pixels_of(spr);
  ASSERT_EQ(px.size(), 128u * 72 * 4);
  auto at = [&](int x, int y, int ch) { return int(px[(size_t(y) * 128 + x) * 4 + ch]); };

  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 128; ++x) ASSERT_EQ(at(x, y, 3), 255) << "opaque at " << x << "," << y;
  // Far from the edges each part keeps its colour; the top stays on top.
  EXPECT_LE(at(10, 10, 0), 2);
  EXPECT_GE(at(120, 10, 0), 253);
  EXPECT_GE(at(120, 10, 2), 253);
  EXPECT_LE(at(120, 62, 0), 2);
  EXPECT_GE(at(120, 62, 2), 253);
  // How far an edge spreads: the sum over a line of each value's distance from
  // the nearer of black and white (0 for a sharp edge).
  auto spread = [](auto&& value, int from, int to) {
    int sum = 0;
    for (int n = from; n < to; ++n) sum += std::min(value(n), 255 - value(n));
    return sum;
  };
  // Across the vertical edge at x 64 the white part bleeds over several pixels.
  const int across = spread([&](int x) { return at(x, 10, 1); }, 50, 78);
  EXPECT_GE(across, 200) << "blurred across";
  // Down the horizontal edge at y 36 the step is one pixel of the width too (0.56
  // pixels of the height), so the edge spreads over fewer pixels down than across.
  const int down = spread([&](int y) { return at(120, y, 1); }, 22, 50);
  EXPECT_GE(down, 80) << "blurred down";
  EXPECT_LT(down, across * 0.8);
  rt::sprite_delete(spr);
}

TEST_F(PauseTest, ThePauseRoomShowsTheSnapshotOverTheWholeVisibleArea) {
  enter_bare_race();
  h.step();
  put_frame(256, 144);
  pc::pause_game();
  h.step(2);
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  // The frame of the pause room, read back from the application surface.
  std::vector<unsigned char> px;
  ASSERT_TRUE(rt::surface_get_pixels(rt::application_surface(), px));
  auto at = [&](int x, int y, int ch) { return int(px[(size_t(y) * 256 + x) * 4 + ch]); };
  EXPECT_LE(at(5, 5, 1), 2) << "left: the dark part";
  EXPECT_GE(at(250, 5, 1), 250) << "top right: white";
  EXPECT_LE(at(250, 139, 1), 5) << "bottom right: blue";
  EXPECT_GE(at(250, 139, 2), 250);
}

}  // namespace
}  // namespace pause_test
