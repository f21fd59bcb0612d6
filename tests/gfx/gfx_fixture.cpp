// gfx_fixture.cpp: the drawing suites' fixture, PNG files and golden images.
#include "gfx_fixture.h"

#include "harness.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/view.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace gfxtest {

// Calls f once for each pixel, row by row from y 0, and packs the results as RGBA, four bytes a
// pixel with no padding.
Image make_image(int w, int h, const std::function<Rgba(int, int)>& f) {
  Image img;
  img.w = w;
  img.h = h;
  img.px.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = f(x, y);
      // In a 16-wide image, pixel (3, 2) starts at byte (2 * 16 + 3) * 4 = 140. The cast keeps the
      // product in size_t.
      unsigned char* p = &img.px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(c.r);
      p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.b);
      p[3] = static_cast<unsigned char>(c.a);
    }
  return img;
}

bool write_png(const std::string& path, const Image& img) {
  // The flip flag is kept by the library between calls, so it is set on each write to keep row 0
  // at the top.
  stbi_flip_vertically_on_write(0);
  return stbi_write_png(path.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
}

bool read_png(const std::string& path, Image& img) {
  int n = 0;
  // The final 4 forces RGBA whatever the file holds, which the size computed below relies on; n
  // receives the file's own channel count.
  unsigned char* p = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
  if (!p) return false;
  img.px.assign(p, p + static_cast<size_t>(img.w) * img.h * 4);
  stbi_image_free(p);
  return true;
}

Image render(int w, int h, const std::function<void()>& draw, int clear, double clear_alpha) {
  Image img;
  int s = rt::surface_create(w, h);
  if (s == rt::noone || !rt::surface_set_target(s)) {
    ADD_FAILURE() << "no surface";
    return img;
  }
  rt::draw_clear_alpha(clear, clear_alpha);
  draw();
  rt::surface_reset_target();
  img.w = w;
  img.h = h;
  EXPECT_TRUE(rt::surface_get_pixels(s, img.px));
  rt::surface_free(s);
  return img;
}

Image window_frame(const std::function<void()>& world, const std::function<void()>& gui) {
  // Asked for before the frame begins, so that its pixels can still be read after the present.
  rt::display_keep_next_frame();
  rt::display_begin_frame();
  rt::gfx_begin_frame();
  world();
  rt::gfx_begin_gui();
  gui();
  rt::gfx_end_frame();
  rt::display_present();
  Image img;
  EXPECT_TRUE(rt::display_get_pixels(img.px, img.w, img.h));
  return img;
}

// tol is the difference allowed per channel, bad_share the fraction of pixels allowed beyond it:
// at 160 x 90, a share of 0.001 lets 14 of 14400 pixels differ and fails at 15.
void expect_golden(const std::string& name, const Image& img, int tol, double bad_share) {
  std::string golden = std::string(PC_GFX_GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("PC_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites the golden, and then nothing is compared.
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(write_png(golden, img)) << golden;
    return;
  }
  Image want;
  bool have = read_png(golden, want);
  int bad = 0, worst = 0;
  if (have && want.w == img.w && want.h == img.h) {
    for (size_t i = 0; i < img.px.size(); i += 4) {
      int d = 0;
      // A pixel counts once, by its worst channel: (10, 20, 30, 255) against (12, 20, 25, 255)
      // gives 5, which is bad at tol 4.
      for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(img.px[i + c] - want.px[i + c]));
      worst = std::max(worst, d);
      if (d > tol) ++bad;
    }
  }
  double share = img.w * img.h > 0 ? static_cast<double>(bad) / (img.w * img.h) : 1;
  // The sizes are tested again because a mismatch skips the loop and leaves bad at 0, which would
  // otherwise pass.
  if (have && want.w == img.w && want.h == img.h && share <= bad_share) return;
  std::filesystem::create_directories(PC_GFX_ACTUAL_DIR);
  std::string actual = std::string(PC_GFX_ACTUAL_DIR) + "/" + name + ".png";
  write_png(actual, img);
  if (!have)
    ADD_FAILURE() << "no golden image " << golden << " (PC_UPDATE_GOLDEN=1 makes it); drawn: " << actual;
  else if (want.w != img.w || want.h != img.h)
    ADD_FAILURE() << name << ": golden is " << want.w << "x" << want.h << ", drawn " << img.w << "x"
                  << img.h << "; drawn: " << actual;
  else
    ADD_FAILURE() << name << ": " << bad << " pixels differ by more than " << tol << " (worst " << worst
                  << "); drawn: " << actual;
}

::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tol) {
  // The limit is inclusive and covers alpha too; tol 0 asks for an exact match.
  if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
      std::abs(got.b - want.b) <= tol && std::abs(got.a - want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", "
                                       << got.a << "), want (" << want.r << ", " << want.g << ", "
                                       << want.b << ", " << want.a << ") within " << tol;
}

void GfxTest::SetUp() {
  // The view state outlives a single test, so each one starts from the defaults.
  rt::view_state() = rt::ViewState{};
  rt::DisplayOptions d;
  d.width = W;
  d.height = H;
  d.headless = true;
  test::keep_gl_loaded();
  ASSERT_TRUE(rt::display_open(d)) << "no display";
  // Set before gfx_init is checked, so TearDown closes the display even when that fails.
  opened_ = true;
  ASSERT_TRUE(rt::gfx_init());
  // View, port, GUI and application surface share one size, so a drawing unit is one window pixel
  // until a test changes them.
  rt::view_set(0, 0, W, H);
  rt::port_set(0, 0, W, H);
  rt::gui_set_size(W, H);
  rt::application_surface_resize(W, H);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Names of parameterised tests contain slashes, so this can be a nested path; create_directories
  // makes the parents as well.
  dir_ = std::filesystem::path(::testing::TempDir()) /
         (std::string("gfx_") + info->test_suite_name() + "_" + info->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

void GfxTest::TearDown() {
  if (opened_) {
    // Every GL call the layer made in the test was a valid one.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The graphics layer goes first, while the display it was set up on is still open.
    rt::gfx_shutdown();
    rt::display_close();
  }
  std::filesystem::remove_all(dir_);
}

std::string GfxTest::tmp(const std::string& name) const { return (dir_ / name).string(); }

std::string GfxTest::png_file(const std::string& name, const Image& img) const {
  std::string p = tmp(name);
  EXPECT_TRUE(write_png(p, img));
  return p;
}

int GfxTest::quadrant_sprite(double xo, double yo) const {
  Image img = make_image(16, 16, [](int x, int y) -> Rgba {
    // For example (12, 3) is green and (3, 12) blue: four distinct corners reveal a flipped or
    // turned image.
    if (y < 8) return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    return x < 8 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
  });
  return rt::sprite_add(png_file("quadrants.png", img), xo, yo);
}

}  // namespace gfxtest
