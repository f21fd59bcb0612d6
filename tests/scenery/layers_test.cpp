// Drawing: each strip lies in front of its own row of hills and behind the next
// row; decorations sit on their hill at its scale, and a flipped one is mirrored in
// place. The pixels of the drawn frame are compared with the images' own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/view.h"
#include "platform/gfx/gfx.h"
#include "scenery_fixture.h"

namespace scenery {
namespace {

using pc::obj_race_bg;

class LayersTest : public SceneryTest {
 protected:
  void SetUp() override {
    start(1024, 576);
    bg = make_bg();
    hide_hills(*bg);
    bg->hill_loop_start_y[1] = bg->hill_loop_start_y[2] = 5000;  // strip 0 alone
    h->step();
  }
  // The drawn pixel at a room point (the view shows the room 1:1).
  const unsigned char* at(const Frame& f, double wx, double wy) const {
    const rt::ViewState& v = rt::view_state();
    return f.at(static_cast<int>(wx - v.view_x), static_cast<int>(wy - v.view_y));
  }
  // The image's pixel at (u, v), asserting the area around it is one colour, so
  // that filtering cannot blur it.
  static const unsigned char* flat_at(const Image& im, int u, int v) {
    const unsigned char* c = im.at(u, v);
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const unsigned char* p = im.at(u + dx, v + dy);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p[k], c[k]) << "not flat around " << u << "," << v;
      }
    EXPECT_EQ(c[3], 255);
    return c;
  }
  static void expect_colour(const unsigned char* got, const unsigned char* want, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 3) << what << " channel " << k;
  }
  void place_hill(int i, double bx, double by, double scale) {
    pc::RaceHill& hill = bg->hill_arr[i];
    hill.spr = bg->spr_hill_1;
    hill.base_x = bx;
    hill.base_y = by;
    hill.scale = scale;
  }

  obj_race_bg* bg = nullptr;
};

TEST_F(LayersTest, StripLiesInFrontOfItsRowAndBehindTheNext) {
  const Image hill = load_image("game_misc/race/bg/hill_1.png");
  const Image loop = load_image("game_misc/race/bg/hill_loop.png");
  ASSERT_EQ(hill.w, 1400);
  ASSERT_EQ(loop.w, 1024);
  // Row 0 hill over x 0..700, y 100..460; row 1 hill over 500..1200, 250..610; the
  // strip 0 over every x, y 130..450, its first copy from -500.
  place_hill(0, 0, 100, 0.5);
  place_hill(3, 500, 250, 0.5);
  h->step();
  const Frame f = last_frame();
  const unsigned char* hill_px = flat_at(hill, 700, 600);
  const unsigned char* loop_px = flat_at(loop, 850, 270);
  ASSERT_GT(std::abs(hill_px[0] - loop_px[0]) + std::abs(hill_px[1] - loop_px[1]), 30)
      << "hill and strip must differ to tell them apart";
  // (350, 400): on the row 0 hill (its image at 700, 600) and on the strip (850, 270).
  expect_colour(at(f, 350, 400), loop_px, "the strip over its own row");
  // (800, 420): on the row 1 hill (600, 340) and on the strip's second copy (276, 290).
  expect_colour(at(f, 800, 420), flat_at(hill, 600, 340), "the next row over the strip");
  flat_at(loop, 276, 290);
  // (350, 110): above the strip's top, the row 0 hill itself (700, 20 in its image
  // lies on the crest, so take a point lower: 700, 40 is inside).
  expect_colour(at(f, 350, 121), flat_at(hill, 700, 42), "the hill where no strip is");
}

TEST_F(LayersTest, DecorationSitsOnItsHillAndAFlippedOneIsMirroredInPlace) {
  const Image house = load_image("game_misc/race/bg/house_4.png");
  ASSERT_GT(house.w, 0);
  bg->hill_loop_start_y[0] = 5000;  // no strip at all
  // A hidden hill at (100, 50) at scale 1 carrying slot 7 (offset 160, 0): house 4.
  pc::RaceHill& hill = bg->hill_arr[0];
  hill.base_x = 100;
  hill.base_y = 50;
  hill.scale = 1;
  pc::HillSlot& s = hill.slots[6];
  ASSERT_EQ(s.x_off, 160);
  ASSERT_EQ(s.y_off, 0);
  s.spr = bg->spr_house[4];
  s.shown = 1;
  s.flip = 1;
  h->step();
  const Frame plain = last_frame();
  s.flip = -1;
  h->step();
  const Frame flipped = last_frame();

  const double x0 = 100 + 160, y0 = 50;  // the slot's box, room pixels
  long placed = 0, mirrored = 0, differ = 0, opaque = 0;
  for (int v = 0; v < house.h; ++v)
    for (int u = 0; u < house.w; ++u) {
      const unsigned char* src = house.at(u, v);
      if (src[3] != 255) continue;
      ++opaque;
      const unsigned char* p = at(plain, x0 + u + 0.5, y0 + v + 0.5);
      const unsigned char* m = at(flipped, x0 + (house.w - 1 - u) + 0.5, y0 + v + 0.5);
      bool ok_p = true, ok_m = true;
      for (int k = 0; k < 3; ++k) {
        ok_p = ok_p && std::abs(p[k] - src[k]) <= 3;
        ok_m = ok_m && std::abs(m[k] - src[k]) <= 3;
      }
      placed += ok_p;
      mirrored += ok_m;
      const unsigned char* same = at(flipped, x0 + u + 0.5, y0 + v + 0.5);
      differ += std::abs(same[0] - p[0]) + std::abs(same[1] - p[1]) + std::abs(same[2] - p[2]) > 30;
    }
  ASSERT_GT(opaque, 1000);
  EXPECT_GT(placed, opaque * 99 / 100) << "the house at the hill's corner plus its offset";
  EXPECT_GT(mirrored, opaque * 99 / 100) << "the flipped house in the same box, mirrored";
  EXPECT_GT(differ, opaque / 50) << "the house is not symmetric, so the flip shows";
}

TEST_F(LayersTest, DecorationsScaleWithTheirHill) {
  const Image house = load_image("game_misc/race/bg/house_3.png");
  bg->hill_loop_start_y[0] = 5000;
  pc::RaceHill& hill = bg->hill_arr[0];
  hill.base_x = 100;
  hill.base_y = 300;
  hill.scale = 0.5;
  pc::HillSlot& s = hill.slots[2];  // slot 3: offset 544, -192
  s.spr = bg->spr_house[3];
  s.shown = 1;
  s.flip = 1;
  h->step();
  const Frame f = last_frame();
  // Its box: (100 + 272, 300 - 96), half the house's size.
  const double x0 = 100 + 544 * 0.5, y0 = 300 - 192 * 0.5;
  long lit = 0, outside = 0;
  for (int y = 150; y < 320; ++y)
    for (int x = 300; x < 560; ++x) {
      const unsigned char* p = at(f, x + 0.5, y + 0.5);
      const bool drawn = p[0] + p[1] + p[2] > 30;
      const bool inside = x >= x0 && x < x0 + house.w * 0.5 && y >= y0 && y < y0 + house.h * 0.5;
      if (inside) lit += drawn;
      else outside += drawn;
    }
  EXPECT_GT(lit, house.w * house.h / 4 * 6 / 10);
  EXPECT_EQ(outside, 0);
}

// The far rows draw their hills from images kept at the row's top scale (the near
// row from the full ones): of the full image's size, and on screen the same hills,
// only resampled.
TEST_F(LayersTest, TheFarRowDrawsItsHillsFromImagesKeptAtItsTopScale) {
  const auto kept = bg->spr_hill_row;
  for (int row = 1; row < 3; ++row) {
    EXPECT_EQ(kept[row][0], bg->spr_hill_1);
    EXPECT_EQ(kept[row][1], bg->spr_hill_2);
  }
  for (int row = 0; row < 1; ++row)
    for (int k = 0; k < 2; ++k) {
      const int full = k ? bg->spr_hill_2 : bg->spr_hill_1;
      EXPECT_NE(kept[row][k], full);
      EXPECT_EQ(rt::sprite_get_width(kept[row][k]), rt::sprite_get_width(full));
      EXPECT_EQ(rt::sprite_get_height(kept[row][k]), rt::sprite_get_height(full));
    }
  bg->hill_loop_start_y[0] = 5000;  // no strip in front
  place_hill(0, 0, 60, 0.4);        // row 0 at its top scale
  place_hill(3, 480, 120, 0.62);    // row 1 below its top
  h->step();
  const Frame from_kept = last_frame();
  bg->spr_hill_row[0] = {bg->spr_hill_1, bg->spr_hill_2};
  h->step();
  const Frame from_full = last_frame();
  bg->spr_hill_row = kept;
  long sum = 0, far_off = 0, n = 0;
  for (int y = 0; y < from_kept.h; ++y)
    for (int x = 0; x < from_kept.w; ++x)
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(from_kept.at(x, y)[c] - from_full.at(x, y)[c]);
        sum += d;
        far_off += d > 48;
        ++n;
      }
  EXPECT_LT(static_cast<double>(sum) / n, 1.0) << "mean difference per channel";
  EXPECT_LT(static_cast<double>(far_off) / n, 0.005) << "share far off (outlines resampled)";
  EXPECT_GT(sum, 0) << "the kept images are drawn";
}

}  // namespace
}  // namespace scenery
