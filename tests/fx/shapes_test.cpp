// Built-in particle shapes: white, soft-edged, centred, clear at the image's edge.
// Also writes fx_shapes.png (the shapes over a dark ground) to look at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/fx/particle_shapes.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Side of a shape's square image in pixels, so a shape takes n * n * 4 bytes.
constexpr int n = rt::pt_shape_size;
// The order must match names, since both are read with the same index. The count 7 is written out
// in the loops, the distinct check and the sheet's width, so a new shape has to change those too.
const rt::PtShape all[] = {rt::PtShape::disk,  rt::PtShape::square, rt::PtShape::star, rt::PtShape::flare,
                           rt::PtShape::spark, rt::PtShape::cloud,  rt::PtShape::smoke};
const char* names[] = {"disk", "square", "star", "flare", "spark", "cloud", "smoke"};

// Rows follow one another with four bytes a pixel, alpha last. Nothing checks the range: x and y
// must lie in 0 to n - 1.
int alpha(const std::vector<unsigned char>& px, int x, int y) { return px[(y * n + x) * 4 + 3]; }

TEST(FxShapes, EveryShapeIsWhiteSoftCentredAndClearAtTheEdge) {
  for (int s = 0; s < 7; ++s) {
    const auto& px = rt::pt_shape_pixels(all[s]);
    // Stops the test here on a wrong size, before the loops below index past the end.
    ASSERT_EQ(px.size(), static_cast<size_t>(n * n * 4)) << names[s];
    int soft = 0;
    for (int i = 0; i < n * n; ++i) {
      // Colour must be white even where alpha is 0.
      ASSERT_EQ(px[i * 4], 255);
      ASSERT_EQ(px[i * 4 + 1], 255);
      ASSERT_EQ(px[i * 4 + 2], 255);
      int a = px[i * 4 + 3];
      if (a > 0 && a < 255) ++soft;
    }
    EXPECT_GT(soft, 60) << names[s] << " has hard edges";
    // One k walks all four borders at once.
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(alpha(px, k, 0), 0) << names[s];
      EXPECT_EQ(alpha(px, k, n - 1), 0) << names[s];
      EXPECT_EQ(alpha(px, 0, k), 0) << names[s];
      EXPECT_EQ(alpha(px, n - 1, k), 0) << names[s];
    }
    EXPECT_GT(alpha(px, n / 2, n / 2), 180) << names[s];
    // Roughly balanced about the centre: left and right halves carry similar weight.
    long left = 0, right = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n / 2; ++x) {
        // Column x is weighed against its mirror n - 1 - x, so column 0 is paired with the last.
        left += alpha(px, x, y);
        right += alpha(px, n - 1 - x, y);
      }
    EXPECT_NEAR(static_cast<double>(left) / right, 1.0, 0.3) << names[s];
  }
}

TEST(FxShapes, TheShapesDifferAndTheGlowsAreLighterThanTheSolids) {
  std::set<std::vector<unsigned char>> distinct;
  auto mean = [](rt::PtShape s) {
    long sum = 0;
    const auto& px = rt::pt_shape_pixels(s);
    // Dividing by 255 * n * n makes a fully opaque image 1 and a clear one 0.
    for (int i = 0; i < n * n; ++i) sum += px[i * 4 + 3];
    return sum / (255.0 * n * n);
  };
  for (auto s : all) distinct.insert(rt::pt_shape_pixels(s));
  EXPECT_EQ(distinct.size(), 7u);
  // Area of a circle of radius 30 pixels as a share of the image; the 30 does not scale with n.
  EXPECT_NEAR(mean(rt::PtShape::disk), 3.14159 * 30 * 30 / (n * n), 0.02);
  EXPECT_LT(mean(rt::PtShape::spark), mean(rt::PtShape::flare));
  EXPECT_LT(mean(rt::PtShape::flare), mean(rt::PtShape::disk));
  EXPECT_LT(mean(rt::PtShape::star), mean(rt::PtShape::disk));
  EXPECT_LT(mean(rt::PtShape::disk), mean(rt::PtShape::square));
}

TEST(FxShapes, WritesAContactSheet) {
  // Each shape twice as large, white and tinted, over a dark blue ground.
  const int scale = 2, w = 7 * n * scale, h = 2 * n * scale;
  const int tint[2][3] = {{255, 255, 255}, {255, 170, 40}};
  std::vector<unsigned char> img(w * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // At scale 2, output columns 0 and 1 both read shape column 0.
      int s = x / (n * scale), row = y / (n * scale);
      int px = (x % (n * scale)) / scale, py = (y % (n * scale)) / scale;
      double a = alpha(rt::pt_shape_pixels(all[s]), px, py) / 255.0;
      const int ground[3] = {30, 40, 70};
      // Blends from ground to tint by alpha: at a = 0.5 the second row's red is 30 + 225 * 0.5 =
      // 142.5, stored as 142.
      for (int c = 0; c < 3; ++c)
        img[(y * w + x) * 3 + c] = static_cast<unsigned char>(ground[c] + (tint[row][c] - ground[c]) * a);
    }
  ASSERT_TRUE(stbi_write_png("fx_shapes.png", w, h, 3, img.data(), w * 3));
}

}  // namespace
