// The built-in shaders, each on a known input, and the snapshot blur as the pause
// room makes it (scale the frame down, then two rounds of two blur passes).
#include <cmath>

#include "gfx_fixture.h"

namespace gfxtest {
namespace {

const Rgba clear{0, 0, 0, 0};

using Shaders = GfxTest;

struct Named {
  const char* shader;
  std::vector<const char*> uniforms;
};

TEST_F(Shaders, EveryShaderAndUniformIsFoundByName) {
  const Named table[] = {
      {"shd_blur_5", {"v_ps"}},
      {"shd_colf", {}},
      {"shd_desaturateL", {}},
      {"shd_emphasizing_circle", {"iResolution", "sprite_uvs", "shift_uv", "radius", "alpha_draw"}},
      {"shd_mask_rectangle", {"v_rect"}},
      {"shd_rectCutOutSmooth", {"v_rect", "v_border"}},
      {"shd_spromo", {"box", "rect", "radius", "softness", "bol"}},
  };
  std::vector<int> seen;
  for (const Named& n : table) {
    int s = rt::shader_get(n.shader);
    ASSERT_NE(s, rt::noone) << n.shader;
    for (int other : seen) EXPECT_NE(s, other);
    seen.push_back(s);
    for (const char* u : n.uniforms) {
      int h = rt::shader_get_uniform(s, u);
      EXPECT_NE(h, rt::noone) << n.shader << " " << u;
      EXPECT_EQ(rt::shader_get_uniform(s, u), h);  // the same handle each time
    }
    EXPECT_EQ(rt::shader_get_uniform(s, "no_such_uniform"), rt::noone);
  }
  EXPECT_EQ(rt::shader_get("shd_default"), rt::noone);
}

// A 16 x 8 opaque black picture with one white column at x = 8.
int column_sprite() {
  Image img = make_image(16, 8, [](int x, int) { return x == 8 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; });
  return rt::sprite_create_from_pixels(img.w, img.h, img.px.data(), 0, 0);
}

// The blur steps in texture units of what it draws: a surface, a texture of its own
// (as the pause snapshot blurs), so that (1/w, 0) is one of its pixels.
TEST_F(Shaders, BlurSpreadsAColumnByItsWeightsAlongTheStep) {
  int spr = column_sprite();
  int surf = rt::surface_create(16, 8);
  ASSERT_TRUE(rt::surface_set_target(surf));
  rt::draw_clear_alpha(rt::c_black, 0);
  rt::draw_sprite(spr, 0, 0, 0);
  rt::surface_reset_target();
  int shd = rt::shader_get("shd_blur_5");
  int ps = rt::shader_get_uniform(shd, "v_ps");
  auto blurred = [&](float sx, float sy) {
    return render(16, 8, [&] {
      rt::shader_set(shd);
      rt::shader_set_uniform_f2(ps, sx, sy);
      rt::draw_surface(surf, 0, 0);
      rt::shader_reset();
    });
  };
  Image across = blurred(1.0f / 16, 0);
  const int want[] = {0, 16, 64, 96, 64, 16, 0};  // 255 x (1 4 6 4 1) / 16
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(across.at(5 + i, 4).r, want[i], 2) << "x " << 5 + i;
  EXPECT_EQ(across.at(8, 4).a, 255);
  Image down = blurred(0, 1.0f / 8);  // along the column: it stays as it was
  EXPECT_NEAR(down.at(8, 4).r, 255, 1);
  EXPECT_NEAR(down.at(7, 4).r, 0, 1);
  rt::surface_free(surf);
}

TEST_F(Shaders, ColfPaintsTheShapeInTheDrawColour) {
  Image src = make_image(8, 8, [](int x, int y) { return Rgba{x * 30, y * 30, 90, x < 4 ? 255 : 100}; });
  int spr = rt::sprite_create_from_pixels(8, 8, src.px.data(), 0, 0);
  rt::gpu_set_blendenable(false);
  Image img = render(8, 8, [&] {
    rt::shader_set(rt::shader_get("shd_colf"));
    rt::draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, rt::make_colour_rgb(0, 128, 255), 1);
    rt::shader_reset();
  });
  rt::gpu_set_blendenable(true);
  EXPECT_TRUE(near(img.at(1, 6), {0, 128, 255, 255}, 1));
  EXPECT_TRUE(near(img.at(6, 1), {0, 128, 255, 100}, 1));
}

TEST_F(Shaders, DesaturateGreysByLuminance) {
  Image src = make_image(4, 1, [](int x, int) {
    const Rgba c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    return c[x];
  });
  int spr = rt::sprite_create_from_pixels(4, 1, src.px.data(), 0, 0);
  rt::gpu_set_blendenable(false);
  Image img = render(4, 1, [&] {
    rt::shader_set(rt::shader_get("shd_desaturateL"));
    rt::draw_sprite(spr, 0, 0, 0);
    rt::shader_reset();
  });
  rt::gpu_set_blendenable(true);
  EXPECT_TRUE(near(img.at(0, 0), {76, 76, 76, 255}, 1));
  EXPECT_TRUE(near(img.at(1, 0), {150, 150, 150, 255}, 1));
  EXPECT_TRUE(near(img.at(2, 0), {29, 29, 29, 255}, 1));
  EXPECT_TRUE(near(img.at(3, 0), {255, 255, 255, 128}, 1));
}

TEST_F(Shaders, EmphasizingCircleDarkensOutsideARoundSpot) {
  // The overlay as the game makes it: a blank sprite from a fresh surface.
  int surf = rt::surface_create(64, 36);
  int overlay = rt::sprite_create_from_surface(surf, 0, 0, 64, 36, 0, 0);
  rt::surface_free(surf);
  int shd = rt::shader_get("shd_emphasizing_circle");
  float uv[4];
  rt::sprite_get_uvs(overlay, 0, uv);
  Image img = render(
      64, 36,
      [&] {
        rt::shader_set(shd);
        rt::shader_set_uniform_f2(rt::shader_get_uniform(shd, "iResolution"), 64, 36);
        rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "sprite_uvs"), uv[0], uv[1], uv[2] - uv[0], uv[3] - uv[1]);
        rt::shader_set_uniform_f2(rt::shader_get_uniform(shd, "shift_uv"), 16.0f / 64, 18.0f / 36);
        rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "radius"), 0.3f);  // 10.8 units
        rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "alpha_draw"), 0.5f);
        rt::draw_sprite(overlay, 0, 0, 0);
        rt::shader_reset();
      },
      rt::c_white, 1);
  const Rgba lit{255, 255, 255, 255}, dark{128, 128, 128, 255};
  EXPECT_TRUE(near(img.at(16, 18), lit, 1));
  // Round in units, whatever the area's aspect: 8 across and 8 down are both lit.
  EXPECT_TRUE(near(img.at(16 + 8, 18), lit, 1));
  EXPECT_TRUE(near(img.at(16, 18 - 8), lit, 1));
  EXPECT_TRUE(near(img.at(16 + 13, 18), dark, 1));
  EXPECT_TRUE(near(img.at(16, 18 + 13), dark, 1));
  EXPECT_TRUE(near(img.at(60, 2), dark, 1));
  // The rim is soft: a pixel on the radius is half way.
  Rgba rim = img.at(16 + 10, 18);
  EXPECT_GT(rim.r, 140);
  EXPECT_LT(rim.r, 250);
  expect_golden("shd_emphasizing_circle", img);
}

TEST_F(Shaders, MaskRectangleHidesWhatFallsInside) {
  int shd = rt::shader_get("shd_mask_rectangle");
  Image img = render(32, 32, [&] {
    rt::shader_set(shd);
    rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "v_rect"), 8 / 1000.f, 4 / 1000.f, 24 / 1000.f, 20 / 1000.f);
    rt::draw_set_colour(rt::make_colour_rgb(255, 128, 0));
    rt::draw_rectangle(0, 0, 32, 32, false);
    rt::draw_set_colour(rt::c_white);
    rt::shader_reset();
  });
  const Rgba o{255, 128, 0, 255};
  EXPECT_TRUE(near(img.at(16, 12), clear, 0));
  EXPECT_TRUE(near(img.at(8, 4), clear, 0));
  EXPECT_TRUE(near(img.at(23, 19), clear, 0));
  EXPECT_TRUE(near(img.at(7, 12), o, 0));
  EXPECT_TRUE(near(img.at(24, 12), o, 0));
  EXPECT_TRUE(near(img.at(16, 20), o, 0));
  EXPECT_TRUE(near(img.at(16, 3), o, 0));
}

TEST_F(Shaders, RectCutOutSmoothShowsOnlyInsideWithASoftBorder) {
  int shd = rt::shader_get("shd_rectCutOutSmooth");
  rt::gpu_set_blendenable(false);
  Image img = render(64, 32, [&] {
    rt::shader_set(shd);
    rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "v_rect"), 8, 4, 56, 28);
    rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "v_border"), 8);
    rt::draw_rectangle(0, 0, 64, 32, false);
    rt::shader_reset();
  });
  rt::gpu_set_blendenable(true);
  EXPECT_EQ(img.at(32, 16).a, 255);
  EXPECT_EQ(img.at(2, 16).a, 0);
  EXPECT_EQ(img.at(32, 1).a, 0);
  // 4.5 units inside the left edge of an 8-unit border: a little over half.
  EXPECT_NEAR(img.at(12, 16).a, 255 * 4.5 / 8, 3);
  EXPECT_NEAR(img.at(32, 6).a, 255 * 2.5 / 8, 3);
  expect_golden("shd_rectCutOutSmooth", img);
}

TEST_F(Shaders, SpromoRoundsTheIconAndCutsAtTheBox) {
  int shd = rt::shader_get("shd_spromo");
  auto draw = [&](float bol) {
    return render(64, 32, [&] {
      rt::shader_set(shd);
      rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "box"), 0, 0, 48, 32);
      rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "rect"), 8, 4, 48, 24);
      rt::shader_set_uniform_f2(rt::shader_get_uniform(shd, "radius"), 8, 0);
      rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "softness"), 1);
      rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "bol"), bol);
      rt::draw_rectangle(0, 0, 64, 32, false);
      rt::shader_reset();
    });
  };
  Image icon = draw(1), outline = draw(0);
  EXPECT_EQ(icon.at(28, 16).a, 255);  // inside the icon
  EXPECT_EQ(icon.at(8, 4).a, 0);      // its rounded corner
  EXPECT_EQ(icon.at(8, 16).a, 255);   // its straight edge
  EXPECT_EQ(icon.at(4, 16).a, 0);     // beside it
  EXPECT_EQ(icon.at(52, 16).a, 0);    // past the box
  EXPECT_EQ(outline.at(4, 16).a, 255);
  EXPECT_EQ(outline.at(8, 4).a, 255);
  EXPECT_EQ(outline.at(52, 16).a, 0);
  expect_golden("shd_spromo", icon);
}

// The pause snapshot: the last frame scaled down into an opaque 128-wide surface,
// then blurred across, down, across, down with steps of 1/128.
TEST_F(Shaders, ThePauseSnapshotIsAnOpaqueBlurOfTheLastFrame) {
  rt::gfx_begin_frame();
  rt::draw_clear(rt::make_colour_rgb(30, 90, 200));
  rt::draw_set_colour(rt::make_colour_rgb(250, 220, 40));
  rt::draw_rectangle(40, 20, 120, 70, false);
  rt::draw_set_colour(rt::c_white);
  rt::gfx_begin_gui();
  rt::gfx_end_frame();

  const int w = 128;
  int app = rt::application_surface();
  int h = static_cast<int>(w * static_cast<double>(rt::surface_get_height(app)) / rt::surface_get_width(app));
  ASSERT_EQ(h, 72);
  int s1 = rt::surface_create(w, h), s2 = rt::surface_create(w, h);
  rt::surface_set_target(s1);
  rt::draw_clear(rt::c_white);
  rt::gpu_set_blendenable(false);
  rt::gpu_set_colorwriteenable(true, true, true, false);
  rt::draw_surface_stretched(app, 0, 0, w, h);
  rt::surface_reset_target();
  int shd = rt::shader_get("shd_blur_5");
  int ps = rt::shader_get_uniform(shd, "v_ps");
  rt::shader_set(shd);
  for (int round = 0; round < 2; ++round) {
    rt::surface_set_target(s2);
    rt::shader_set_uniform_f2(ps, 1.0f / w, 0);
    rt::draw_surface(s1, 0, 0);
    rt::surface_reset_target();
    rt::surface_set_target(s1);
    rt::shader_set_uniform_f2(ps, 0, 1.0f / w);
    rt::draw_surface(s2, 0, 0);
    rt::surface_reset_target();
  }
  rt::shader_reset();
  rt::gpu_set_blendenable(true);
  rt::gpu_set_colorwriteenable(true, true, true, true);
  int snap = rt::sprite_create_from_surface(s1, 0, 0, w, h, 0, 0);
  rt::surface_free(s1);
  rt::surface_free(s2);
  ASSERT_EQ(rt::sprite_get_width(snap), w);

  Image img = render(w, h, [&] {
    rt::gpu_set_blendenable(false);
    rt::draw_sprite(snap, 0, 0, 0);
    rt::gpu_set_blendenable(true);
  });
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(img.at(x, y).a, 255) << x << "," << y;
  EXPECT_TRUE(near(img.at(64, 36), {250, 220, 40, 255}, 2));  // inside stays
  EXPECT_TRUE(near(img.at(5, 5), {30, 90, 200, 255}, 2));
  // The edge at x = 32 (the rectangle's left side, scaled) is a ramp, not a step.
  int r31 = img.at(31, 36).r, r32 = img.at(32, 36).r;
  EXPECT_GT(r31, 40);
  EXPECT_LT(r32, 245);
  expect_golden("pause_blur", img);
}

}  // namespace
}  // namespace gfxtest
