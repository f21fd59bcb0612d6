// The hills: their rows at the start, the decoration table of set_mask, parallax
// with the view's travel, and wrapping far ahead with a new look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "scenery_fixture.h"

namespace scenery {
namespace {

using pc::obj_race_bg;

// Rolls 24 backgrounds and sorts their hills by index: `3 * row + i` is place i of a row, so each
// row gathers 72 samples. Bounds are checked per hill; the spread over a range only once all
// samples are in.
TEST_F(SceneryTest, HillRowsStartWithinTheirRanges) {
  struct Row {
    // Jitter and height bounds are inclusive.
    int jit_lo, jit_hi, y_lo, y_hi;
    double s_lo, s_hi, factor;
  } rows[3] = {{-100, 150, 100, 100, 0.3, 0.4, 0.8},
               {-100, 150, 110, 160, 0.5, 0.7, 0.6},
               {-200, 300, 230, 280, 0.9, 1.0, 0.4}};
  // Per row: lowest and highest jitter and scale seen, to see that the ranges are used.
  double jmin[3] = {1e9, 1e9, 1e9}, jmax[3] = {-1e9, -1e9, -1e9};
  // The starting values lie outside each scale range, so the first sample replaces both.
  double smin[3] = {9, 9, 9}, smax[3] = {0, 0, 0};
  std::map<int, int> images;
  for (int n = 0; n < 24; ++n) {
    obj_race_bg* bg = make_bg();
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("bg " + std::to_string(n) + " row " + std::to_string(row) + " place " + std::to_string(i));
        const pc::RaceHill& hill = bg->hill_arr[3 * row + i];
        const Row& r = rows[row];
        // Places stand 700 apart from -500, and what remains is the roll. At place 2 the nominal x
        // is 900, so a base_x of 850 means a jitter of -50.
        double jitter = hill.base_x - (-500 + 700 * i);
        EXPECT_EQ(jitter, static_cast<int>(jitter)) << "whole numbers";
        EXPECT_GE(jitter, r.jit_lo);
        EXPECT_LE(jitter, r.jit_hi);
        EXPECT_EQ(hill.base_y, static_cast<int>(hill.base_y));
        EXPECT_GE(hill.base_y, r.y_lo);
        EXPECT_LE(hill.base_y, r.y_hi);
        EXPECT_GE(hill.scale, r.s_lo);
        EXPECT_LE(hill.scale, r.s_hi);
        EXPECT_EQ(hill.factor, r.factor);
        EXPECT_TRUE(hill.spr == bg->spr_hill_1 || hill.spr == bg->spr_hill_2);
        ++images[hill.spr == bg->spr_hill_1 ? 1 : 2];
        jmin[row] = std::min(jmin[row], jitter);
        jmax[row] = std::max(jmax[row], jitter);
        smin[row] = std::min(smin[row], hill.scale);
        smax[row] = std::max(smax[row], hill.scale);
      }
    h->world().destroy(bg);
  }
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const Row& r = rows[row];
    // The extremes must reach the outer quarters of the range. For row 0, jitter spans 250, so the
    // lowest must be under -37.5 and the highest over 87.5. With 72 even rolls, missing a quarter
    // is a chance of about one in a billion.
    EXPECT_LT(jmin[row], r.jit_lo + 0.25 * (r.jit_hi - r.jit_lo));
    EXPECT_GT(jmax[row], r.jit_hi - 0.25 * (r.jit_hi - r.jit_lo));
    EXPECT_LT(smin[row], r.s_lo + 0.25 * (r.s_hi - r.s_lo));
    EXPECT_GT(smax[row], r.s_hi - 0.25 * (r.s_hi - r.s_lo));
  }
  // 24 backgrounds of 9 hills make 216 picks; even odds give about 108 per image, and more than 72
  // is required.
  EXPECT_GT(images[1], 216 / 3);
  EXPECT_GT(images[2], 216 / 3);
}

TEST_F(SceneryTest, HillsGetDistinctRollsFromOneBackgroundToTheNext) {
  // Each background re-seeds before rolling, so two in a row do not look alike.
  obj_race_bg* a = make_bg();
  // The first background stays alive, so its hills can still be read for the comparison.
  obj_race_bg* b = make_bg();
  int same = 0;
  for (int i = 0; i < 9; ++i) same += a->hill_arr[i].base_x == b->hill_arr[i].base_x;
  // Jitters are whole numbers from small ranges, so single hills may coincide by chance; only all
  // nine matching fails.
  EXPECT_LT(same, 9);
}

// Calls set_mask many times and tallies, per slot, which image came up, how often it was shown and
// how often flipped. The offsets are fixed and checked on each roll; the rest is judged by
// frequency.
TEST_F(SceneryTest, SetMaskRollsEachSlotFromItsCandidates) {
  obj_race_bg* bg = make_bg();
  const auto& H = bg->spr_house;
  const int b1 = bg->spr_bush_1, b2 = bg->spr_bush_2, b3 = bg->spr_bush_3;
  const int t1 = bg->spr_tree_1, t2 = bg->spr_tree_2, lv = bg->spr_lavka, fl = bg->spr_flower;
  struct Slot {
    std::vector<int> candidates;
    // x and y are the slot's offsets, and `shown` is the chance that the slot is visible.
    double x, y, shown;
  };
  const std::vector<Slot> table = {
      {{b1, b2, b3}, 400, -52, 2.0 / 3},
      {{b1, b2, b3}, 695, -42, 2.0 / 3},
      {{H[0], H[1], H[3], H[4], H[5], t1}, 544, -192, 1},
      {{H[0], H[1], H[2], H[3], H[4], H[5], H[6], H[7], H[10], t2}, 352, -96, 0.5},
      {{H[0], H[1], H[3], H[4], H[5], H[10], t1}, 800, -128, 0.5},
      {{b1, b2, b3}, 860, 70, 2.0 / 3},
      {{H[0], H[1], H[2], H[3], H[4], H[5], H[6], H[7], H[10], t1, t2}, 160, 0, 1},
      {{H[0], H[1], H[3], H[4], H[5], H[10], t1}, 992, -32, 0.5},
      {{b1, b2, b3}, 370, 110, 2.0 / 3},
      {{H[0], H[1], H[2], H[3], H[4], H[5], H[6], H[7], H[9], H[10], H[11], t1, t2}, 480, 96, 0.5},
      {{t2, lv, fl, H[6], H[7], H[9], H[11]}, 256, 224, 1},
      {{H[0], H[1], H[2], H[3], H[4], H[5], H[7], H[8], H[9], H[10], H[11], t1, t2, lv, fl}, 800, 160, 0.5},
      {{H[2], H[7], H[8], H[9], H[10], H[11], t2, lv, fl}, 1152, 224, 0.5},
  };
  // The loops below index the mask by the table's size, so a mismatch has to stop the test here.
  ASSERT_EQ(table.size(), static_cast<size_t>(pc::hill_slot_count));
  // Every image loaded and distinct, so a handle names one candidate.
  std::set<int> all(H.begin(), H.end());
  for (int s : {b1, b2, b3, t1, t2, lv, fl}) all.insert(s);
  // 12 houses and 7 other images. The set merges equal handles, so a repeated one, or several that
  // failed to load, would make it smaller.
  ASSERT_EQ(all.size(), 19u);
  ASSERT_EQ(all.count(rt::noone), 0u);

  // Enough rolls for the tolerances below: the longest list has 15 candidates, so 1600 hits each
  // with a standard deviation near 39, while 12% allows 192.
  constexpr int rolls = 24000;
  std::vector<std::map<int, int>> seen(table.size());
  std::vector<int> shown(table.size()), flipped(table.size());
  for (int n = 0; n < rolls; ++n) {
    pc::HillMask m = bg->set_mask();
    for (size_t i = 0; i < table.size(); ++i) {
      ASSERT_EQ(m[i].x_off, table[i].x) << "slot " << i + 1;
      ASSERT_EQ(m[i].y_off, table[i].y) << "slot " << i + 1;
      ASSERT_TRUE(m[i].flip == 1 || m[i].flip == -1);
      ASSERT_TRUE(m[i].shown == 0 || m[i].shown == 1);
      ++seen[i][m[i].spr];
      shown[i] += m[i].shown;
      flipped[i] += m[i].flip < 0;
    }
  }
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    const Slot& s = table[i];
    std::set<int> expect(s.candidates.begin(), s.candidates.end()), got;
    for (auto [spr, n] : seen[i]) got.insert(spr);
    // Equality works both ways: a candidate that never came up fails as does an image outside the
    // list.
    EXPECT_EQ(got, expect);
    const double even = static_cast<double>(rolls) / s.candidates.size();
    for (auto [spr, n] : seen[i]) EXPECT_NEAR(n, even, 0.12 * even) << "image " << spr;
    EXPECT_NEAR(static_cast<double>(shown[i]) / rolls, s.shown, 0.02);
    EXPECT_NEAR(static_cast<double>(flipped[i]) / rolls, 0.5, 0.02);
  }
}

TEST_F(SceneryTest, HillsAndStripsFollowTheViewsTravelAtTheirFactors) {
  obj_race_bg* bg = make_bg();
  const double d = 1000, e = -200;
  view_at(d, e);
  h->step();
  for (const pc::RaceHill& hill : bg->hill_arr) {
    // At factor 0.8 a hill is carried 800 of the 1000 pixels, so it falls 200 behind the view.
    // Vertically both hills and strips take 0.7 of the view's move, here -140.
    EXPECT_DOUBLE_EQ(hill.x, hill.base_x + d * hill.factor);
    EXPECT_DOUBLE_EQ(hill.y, hill.base_y + 0.7 * e);
  }
  const double factors[3] = {0.8, 0.55, 0.3};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(bg->hill_loop_start_x[j], -500);
    EXPECT_DOUBLE_EQ(bg->hill_loop_x[j], -500 + d * factors[j]);
    EXPECT_DOUBLE_EQ(bg->hill_loop_y[j], 130 + 0.7 * e);
  }
  // On screen the far row crawls at a fifth of the view's speed, the near one at three fifths.
  const double before = bg->hill_arr[0].x - view_left(), near_before = bg->hill_arr[6].x - view_left();
  view_at(d + 100, e);
  h->step();
  // Index 0 is in the far row and 6 in the near row. For 100 pixels of travel they move 80 and 40,
  // hence -20 and -60 on screen.
  EXPECT_NEAR(bg->hill_arr[0].x - view_left() - before, -20, 1e-9);
  EXPECT_NEAR(bg->hill_arr[6].x - view_left() - near_before, -60, 1e-9);
}

// A copy of what a wrap may change, taken after a frame because the background updates its hills
// in place.
struct HillState {
  double base_x, x;
  int spr;
  pc::HillMask slots;
};

// Offsets are left out: they are fixed per slot, so they cannot tell two rolls apart.
bool same_slots(const pc::HillMask& a, const pc::HillMask& b) {
  for (int i = 0; i < pc::hill_slot_count; ++i)
    if (a[i].spr != b[i].spr || a[i].flip != b[i].flip || a[i].shown != b[i].shown) return false;
  return true;
}

TEST_F(SceneryTest, LongDriveLeavesNoHillOrStripBehind) {
  obj_race_bg* bg = make_bg();
  const double step = 40;  // pixels per frame, faster than the car ever goes
  const double w = bg->hill_loop_w;
  ASSERT_EQ(w, 1024);
  int wraps[9] = {}, strip_wraps[3] = {};
  std::vector<HillState> prev;
  // Read before the first frame, so a strip wrap is noticed from frame 1 on.
  std::vector<double> prev_start(bg->hill_loop_start_x.begin(), bg->hill_loop_start_x.end());
  for (int f = 1; f <= 1000; ++f) {
    const double d = f * step, e = 120 * std::sin(f / 37.0);
    view_at(d, e);
    h->step();
    for (int i = 0; i < 9; ++i) {
      const pc::RaceHill& hill = bg->hill_arr[i];
      SCOPED_TRACE("frame " + std::to_string(f) + " hill " + std::to_string(i));
      // Never farther behind than the wrap line and one frame's travel, never far ahead.
      ASSERT_GE(hill.x, d - obj_race_bg::hill_behind - step);
      // A wrap moves a hill 3572 on from just past 2272 behind, so it lands less than 1300 ahead.
      // At the start the farthest base is 900 + 300 = 1200.
      ASSERT_LT(hill.x, d + 1400);
      ASSERT_DOUBLE_EQ(hill.y, hill.base_y + 0.7 * e);
      if (!prev.empty() && hill.base_x != prev[i].base_x) ++wraps[i];
    }
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE("frame " + std::to_string(f) + " strip " + std::to_string(j));
      // The three copies always cover the whole view.
      ASSERT_LE(bg->hill_loop_x[j], view_left());
      ASSERT_GE(bg->hill_loop_x[j] + 3 * w, view_left() + 1024);
      if (bg->hill_loop_start_x[j] != prev_start[j]) ++strip_wraps[j];
      prev_start[j] = bg->hill_loop_start_x[j];
    }
    prev.clear();
    for (const pc::RaceHill& hill : bg->hill_arr) prev.push_back({hill.base_x, hill.x, hill.spr, hill.slots});
  }
  // 40000 px of travel: each row of hills has come round again, the near one most often.
  for (int i = 0; i < 9; ++i) {
    // Distance the row falls behind the view: 24000 for the near row, about 6.7 wraps, and 8000
    // for the far row, about 2.2.
    const double rel = 40000 * (1 - bg->hill_arr[i].factor);
    // The count is whole and depends on where the hill started, so it may be off by one; the extra
    // 0.01 is slack for rounding.
    EXPECT_NEAR(wraps[i], rel / obj_race_bg::hill_wrap_step, 1.01) << "hill " << i;
  }
  for (int j = 0; j < 3; ++j)
    EXPECT_NEAR(strip_wraps[j], 40000 * (1 - obj_race_bg::strip_factor(j)) / w, 1.01) << "strip " << j;
}

TEST_F(SceneryTest, WrappingHillGetsANewLookAndShowsItsPlaceFromTheNextFrame) {
  obj_race_bg* bg = make_bg();
  const double step = 25;
  int wraps = 0, image_changes = 0;
  std::vector<HillState> prev;
  for (const pc::RaceHill& hill : bg->hill_arr) prev.push_back({hill.base_x, hill.x, hill.spr, hill.slots});
  std::vector<int> wrapped_last_frame;
  for (int f = 1; f <= 1600; ++f) {
    const double d = f * step;
    view_at(d, 0);
    h->step();
    // A hill that wrapped in the last frame stands at its new place now.
    for (int i : wrapped_last_frame)
      EXPECT_DOUBLE_EQ(bg->hill_arr[i].x, bg->hill_arr[i].base_x + d * bg->hill_arr[i].factor);
    wrapped_last_frame.clear();
    for (int i = 0; i < 9; ++i) {
      const pc::RaceHill& hill = bg->hill_arr[i];
      // base_x changes only at a wrap, so an equal value marks a hill that must have kept its
      // image and slots.
      if (hill.base_x == prev[i].base_x) {
        EXPECT_TRUE(same_slots(hill.slots, prev[i].slots)) << "slots change only at a wrap";
        EXPECT_EQ(hill.spr, prev[i].spr);
        continue;
      }
      SCOPED_TRACE("frame " + std::to_string(f) + " hill " + std::to_string(i));
      ++wraps;
      wrapped_last_frame.push_back(i);
      EXPECT_EQ(hill.base_x, prev[i].base_x + 3572);
      // The wrap happens in the first frame the hill lies past the line, and it is
      // still drawn at the old place in that frame.
      EXPECT_DOUBLE_EQ(hill.x, prev[i].base_x + d * hill.factor);
      EXPECT_LT(hill.x, d - 2272);
      // One frame earlier the line lay `step` further back, and the hill had not passed it;
      // otherwise the wrap came late.
      EXPECT_GE(prev[i].x, d - step - 2272);
      EXPECT_TRUE(hill.spr == bg->spr_hill_1 || hill.spr == bg->spr_hill_2);
      EXPECT_FALSE(same_slots(hill.slots, prev[i].slots)) << "new decorations";
      image_changes += hill.spr != prev[i].spr;
    }
    prev.clear();
    for (const pc::RaceHill& hill : bg->hill_arr) prev.push_back({hill.base_x, hill.x, hill.spr, hill.slots});
  }
  ASSERT_GT(wraps, 20);
  // The image is drawn again at even odds: sometimes it changes, sometimes not.
  EXPECT_GT(image_changes, wraps / 5);
  EXPECT_LT(image_changes, wraps - wraps / 5);
}

TEST_F(SceneryTest, DestroyFreesEveryImage) {
  obj_race_bg* bg = make_bg();
  // Handles are copied out because the background cannot be read once destroyed.
  std::vector<int> sprites(bg->spr_house.begin(), bg->spr_house.end());
  for (int s : {bg->spr_hill_1, bg->spr_hill_2, bg->spr_hill_loop, bg->spr_hill_flower_1, bg->spr_hill_flower_2,
                bg->spr_flower, bg->spr_tree_1, bg->spr_tree_2, bg->spr_lavka, bg->spr_bush_1, bg->spr_bush_2,
                bg->spr_bush_3})
    sprites.push_back(s);
  ASSERT_EQ(sprites.size(), 24u);
  for (int s : sprites) {
    ASSERT_TRUE(rt::sprite_exists(s));
    // Loaded with the origin at the top-left corner.
    EXPECT_EQ(rt::sprite_get_xoffset(s), 0);
    EXPECT_EQ(rt::sprite_get_yoffset(s), 0);
  }
  h->world().destroy(bg);
  for (int s : sprites) EXPECT_FALSE(rt::sprite_exists(s));
}

TEST_F(SceneryTest, MissingImagesDrawNothingAndBreakNothing) {
  char tmpl[] = "/tmp/scenery_empty_XXXXXX";
  // mkdtemp writes the folder's name over the X's, so the template must be a writable array.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  rt::data_dir_set(tmpl);
  obj_race_bg* bg = make_bg();
  // Set again right after creation, so only the loading in make_bg meets the empty folder.
  rt::data_dir_set("");
  EXPECT_TRUE(h->logged("Sprite not loaded! Path: game_misc/race/bg/hill_loop.png"));
  EXPECT_EQ(bg->spr_hill_1, rt::noone);
  // With no image the strip has no width, so stepping by its width would not advance; the frames
  // below must still finish.
  EXPECT_EQ(bg->hill_loop_w, 0);
  for (int f = 1; f <= 300; ++f) {
    view_at(f * 40, 0);
    h->step();
  }
  // Hills wrap even without images: unwrapped, a near one would be at most at 1200 + 0.4 * 12000 =
  // 6000, far below the limit of 9688.
  for (const pc::RaceHill& hill : bg->hill_arr) EXPECT_GE(hill.x, 300 * 40 - 2272 - 40);
  h->world().destroy(bg);
  // This removes only an empty directory and throws otherwise, so it also shows that nothing was
  // written there.
  std::filesystem::remove(tmpl);
}

}  // namespace
}  // namespace scenery
