// The strips: moving on by one width swaps the flowers so that the picture on
// screen goes on without a jump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/world.h"
#include "scenery_fixture.h"

namespace scenery {
namespace {

using pc::obj_race_bg;

TEST_F(SceneryTest, StripMovesOnByOneWidthAndSwapsItsFlowers) {
  obj_race_bg* bg = make_bg();
  const double w = bg->hill_loop_w, step = 30;
  int prev_first[3] = {1, 2, 1};
  double prev_start[3] = {-500, -500, -500};
  int wraps = 0;
  for (int f = 1; f <= 600; ++f) {
    const double d = f * step;
    view_at(d, 0);
    h->step();
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE("frame " + std::to_string(f) + " strip " + std::to_string(j));
      if (bg->hill_loop_start_x[j] != prev_start[j]) {
        ++wraps;
        EXPECT_EQ(bg->hill_loop_start_x[j], prev_start[j] + w);
        EXPECT_EQ(bg->first_flower[j], 3 - prev_first[j]);
        // Taken again in the same frame, so it is never drawn a width behind.
        EXPECT_DOUBLE_EQ(bg->hill_loop_x[j], bg->hill_loop_start_x[j] + d * obj_race_bg::strip_factor(j));
        EXPECT_GE(bg->hill_loop_x[j], d - 1.5 * w);
      } else {
        EXPECT_EQ(bg->first_flower[j], prev_first[j]);
        EXPECT_GE(bg->hill_loop_x[j], d - 1.5 * w);
      }
      prev_start[j] = bg->hill_loop_start_x[j];
      prev_first[j] = bg->first_flower[j];
    }
  }
  EXPECT_GT(wraps, 10);
}

// Only strip 0 shows; the view moves by 10 across its wrap, so the strip moves by 2
// pixels to the left on screen. Frame B must be frame A shifted by exactly that.
class StripPictureTest : public SceneryTest {
 protected:
  void SetUp() override { start(1024, 576); }

  // Pixels of b that differ from a shifted `shift` pixels to the left.
  static long shifted_mismatch(const Frame& a, const Frame& b, int shift) {
    long bad = 0;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x + shift < b.w; ++x) {
        const unsigned char* p = b.at(x, y);
        const unsigned char* q = a.at(x + shift, y);
        for (int c = 0; c < 3; ++c)
          if (std::abs(p[c] - q[c]) > 2) {
            ++bad;
            break;
          }
      }
    return bad;
  }
};

TEST_F(StripPictureTest, FlowerPatternOnScreenDoesNotJumpWhenTheStripMovesOn) {
  obj_race_bg* bg = make_bg();
  ASSERT_EQ(bg->hill_loop_w, 1024);
  hide_hills(*bg);
  bg->hill_loop_start_y[1] = bg->hill_loop_start_y[2] = 5000;
  // Strip 0 lies at -500 + 0.8 d: past the line d - 1536 once d > 5180.
  view_at(5180, 0);
  h->step();
  ASSERT_EQ(bg->hill_loop_start_x[0], -500);
  const Frame a = last_frame();
  ASSERT_EQ(a.w, 1024);
  view_at(5190, 0);
  h->step();
  ASSERT_EQ(bg->hill_loop_start_x[0], -500 + 1024) << "the strip moved on in this frame";
  const Frame b = last_frame();
  // The flowers are in the picture: the frames are not one flat colour.
  long flower_px = 0;
  const int sy = static_cast<int>(130 - start_dh) + 64 + 28;  // a row across the flowers
  for (int x = 1; x < a.w; ++x) flower_px += std::abs(a.at(x, sy)[0] - a.at(x - 1, sy)[0]) > 20;
  ASSERT_GT(flower_px, 4);
  EXPECT_EQ(shifted_mismatch(a, b, 2), 0);

  // Had the flowers not swapped, the picture would have jumped.
  bg->first_flower[0] = 3 - bg->first_flower[0];
  h->step();
  EXPECT_GT(shifted_mismatch(a, last_frame(), 2), 100);
}

}  // namespace
}  // namespace scenery
