// gfx_fixture.h: a headless display with the drawing layer, pictures drawn into a
// surface and read back, small PNG files made at test time, and golden images.
//
// Golden images live in tests/gfx/golden/. PC_UPDATE_GOLDEN=1 rewrites them from
// what is drawn (look at them before keeping them); a mismatch writes the drawn
// picture to <build>/tests/gfx/actual/<name>.png.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"

namespace gfxtest {

struct Rgba {
  int r, g, b, a;
};

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA, top row first
  Rgba at(int x, int y) const {
    const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// A picture of w x h pixels, each one f(x, y).
Image make_image(int w, int h, const std::function<Rgba(int, int)>& f);
bool write_png(const std::string& path, const Image& img);
bool read_png(const std::string& path, Image& img);

// Draws into a fresh w x h surface cleared to `clear` (0xBBGGRR, alpha) and reads it.
Image render(int w, int h, const std::function<void()>& draw, int clear = 0, double clear_alpha = 0);

// One frame through the window (`world` drawn before the GUI layer, `gui` in it);
// the window's pixels, top row first.
Image window_frame(const std::function<void()>& world, const std::function<void()>& gui);

// Compares with golden/<name>.png: at most `bad_share` of the pixels may differ by
// more than `tol` in some channel.
void expect_golden(const std::string& name, const Image& img, int tol = 3, double bad_share = 0.002);

// Whether a pixel is within `tol` of a colour, for EXPECT_PRED-style checks.
::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tol = 3);

class GfxTest : public ::testing::Test {
 protected:
  static constexpr int W = 160, H = 90;  // window pixels
  void SetUp() override;
  void TearDown() override;
  // A temporary folder of this test.
  std::string tmp(const std::string& name) const;
  // A PNG file made from `img` in the temporary folder; its path.
  std::string png_file(const std::string& name, const Image& img) const;
  // A 16 x 16 sprite of four quadrants: red top-left, green top-right, blue
  // bottom-left, white bottom-right; origin as given.
  int quadrant_sprite(double xo = 0, double yo = 0) const;
  std::filesystem::path dir_;
  bool opened_ = false;
};

}  // namespace gfxtest
