// Sprites: loading (files, pixels, built-in names), drawing placed, turned, mirrored,
// tinted, stretched and in part, bad files, stale handles and the core's hooks.
#include <array>
#include <fstream>

#include "gfx_fixture.h"
#include "platform/gfx/gfx_record.h"
#include "platform/core/instance.h"
#include "platform/io/file_area.h"

namespace gfxtest {
namespace {

const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255}, clear{0, 0, 0, 0};

using SpriteDraw = GfxTest;

TEST_F(SpriteDraw, ATexturedQuadLandsPixelForPixel) {
  int spr = quadrant_sprite();
  ASSERT_NE(spr, rt::noone);
  EXPECT_EQ(rt::sprite_get_width(spr), 16);
  EXPECT_EQ(rt::sprite_get_height(spr), 16);
  EXPECT_EQ(rt::sprite_get_number(spr), 1);
  Image img = render(24, 24, [&] { rt::draw_sprite(spr, 0, 4, 4); });
  EXPECT_TRUE(near(img.at(4, 4), red, 0));
  EXPECT_TRUE(near(img.at(11, 11), red, 0));
  EXPECT_TRUE(near(img.at(12, 4), green, 0));
  EXPECT_TRUE(near(img.at(4, 12), blue, 0));
  EXPECT_TRUE(near(img.at(19, 19), white, 0));
  EXPECT_TRUE(near(img.at(3, 3), clear, 0));
  EXPECT_TRUE(near(img.at(20, 20), clear, 0));
  expect_golden("textured_quad", img);
}

// The four quadrants seen at (16 -+ d, 16 -+ d) after drawing the centred sprite
// at (16, 16) with a scale and an angle.
struct Turn {
  const char* name;
  double xs, ys, angle;
  int d;
  Rgba tl, tr, bl, br;
};

class SpriteTurn : public GfxTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(SpriteTurn, QuadrantsGoWhereTheTransformSends) {
  const Turn& t = GetParam();
  int spr = quadrant_sprite(8, 8);
  Image img = render(32, 32, [&] { rt::draw_sprite_ext(spr, 0, 16, 16, t.xs, t.ys, t.angle, rt::c_white, 1); });
  int lo = 16 - t.d, hi = 16 + t.d - 1;
  EXPECT_TRUE(near(img.at(lo, lo), t.tl)) << "top-left";
  EXPECT_TRUE(near(img.at(hi, lo), t.tr)) << "top-right";
  EXPECT_TRUE(near(img.at(lo, hi), t.bl)) << "bottom-left";
  EXPECT_TRUE(near(img.at(hi, hi), t.br)) << "bottom-right";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTurn,
    ::testing::Values(Turn{"plain", 1, 1, 0, 4, red, green, blue, white},
                      Turn{"mirrored", -1, 1, 0, 4, green, red, white, blue},
                      Turn{"flipped", 1, -1, 0, 4, blue, white, red, green},
                      // Counter-clockwise on screen: the right side goes up.
                      Turn{"turned90", 1, 1, 90, 4, green, white, red, blue},
                      Turn{"turned180", 1, 1, 180, 4, white, blue, green, red},
                      Turn{"turned270", 1, 1, 270, 4, blue, red, white, green},
                      Turn{"doubled", 2, 2, 0, 12, red, green, blue, white},
                      Turn{"both", -1, -1, 0, 4, white, blue, green, red}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDraw, TintAndAlphaMultiply) {
  int spr = quadrant_sprite();
  rt::gpu_set_blendenable(false);  // the shader's own output, unblended
  Image img = render(32, 16, [&] {
    rt::draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, rt::make_colour_rgb(255, 255, 0), 1);
    rt::draw_sprite_ext(spr, 0, 16, 0, 1, 1, 0, rt::c_white, 0.5);
  });
  rt::gpu_set_blendenable(true);
  EXPECT_TRUE(near(img.at(12, 12), {255, 255, 0, 255}, 0));  // white under yellow
  EXPECT_TRUE(near(img.at(4, 12), {0, 0, 0, 255}, 0));       // blue under yellow
  EXPECT_TRUE(near(img.at(20, 4), {255, 0, 0, 128}, 1));
  // The plain form draws at the current draw alpha.
  rt::draw_set_alpha(0.25);
  img = render(16, 16, [&] {
    rt::gpu_set_blendenable(false);
    rt::draw_sprite(spr, 0, 0, 0);
    rt::gpu_set_blendenable(true);
  });
  rt::draw_set_alpha(1);
  EXPECT_TRUE(near(img.at(2, 2), {255, 0, 0, 64}, 1));
}

TEST_F(SpriteDraw, StretchedPartAndCornerForms) {
  int spr = quadrant_sprite(8, 8);  // the origin must not matter to any of these
  Image img = render(64, 32, [&] {
    rt::draw_sprite_stretched(spr, 0, 0, 0, 32, 16);
    rt::draw_sprite_part(spr, 0, 8, 0, 8, 8, 40, 0);  // the green quadrant alone
    rt::draw_sprite_part_ext(spr, 0, 8, 8, 8, 8, 48, 0, 2, 2, rt::c_white, 1);  // white, doubled
    const double xy[8] = {0, 16, 16, 16, 16, 32, 0, 32};
    rt::draw_sprite_pos(spr, 0, xy, 1);
    float r[4];  // the image's place in its texture page
    rt::sprite_get_uvs(spr, 0, r);
    const float cu = (r[0] + r[2]) / 2, cv = (r[1] + r[3]) / 2;
    const float uv[8] = {r[0], cv, cu, cv, cu, r[3], r[0], r[3]};  // the blue quadrant
    const double xy2[8] = {20, 20, 28, 20, 28, 28, 20, 28};
    rt::draw_texture_quad(spr, uv, xy2, rt::c_white, 1);
  });
  // Filtering blends texels across the stretched quadrants' borders: look inside them.
  EXPECT_TRUE(near(img.at(12, 4), red));
  EXPECT_TRUE(near(img.at(20, 4), green));
  EXPECT_TRUE(near(img.at(31, 15), white));
  EXPECT_TRUE(near(img.at(40, 0), green));
  EXPECT_TRUE(near(img.at(47, 7), green));
  EXPECT_TRUE(near(img.at(39, 3), clear));
  EXPECT_TRUE(near(img.at(50, 2), white));
  EXPECT_TRUE(near(img.at(63, 15), white));
  EXPECT_TRUE(near(img.at(48, 16), clear));
  EXPECT_TRUE(near(img.at(2, 30), blue));
  EXPECT_TRUE(near(img.at(24, 24), blue));
  expect_golden("sprite_forms", img);
}

TEST_F(SpriteDraw, ACompositionOfTransformsMatchesItsGolden) {
  int spr = quadrant_sprite(8, 8);
  Image img = render(96, 48, [&] {
    rt::draw_clear(rt::make_colour_rgb(40, 60, 110));
    rt::draw_sprite_ext(spr, 0, 16, 24, 1.5, 1.5, 30, rt::c_white, 1);
    rt::draw_sprite_ext(spr, 0, 48, 24, -1, 2, 0, rt::make_colour_rgb(255, 200, 120), 1);
    rt::draw_sprite_ext(spr, 0, 80, 24, 2, 1, -45, rt::c_white, 0.5);
  });
  expect_golden("sprite_composition", img);
}

TEST_F(SpriteDraw, CentredOriginAndPixelsOrigin) {
  Image img = make_image(10, 7, [](int, int) { return Rgba{10, 20, 30, 255}; });
  int a = rt::sprite_add_centred(png_file("a.png", img));
  EXPECT_DOUBLE_EQ(rt::sprite_get_xoffset(a), 5);
  EXPECT_DOUBLE_EQ(rt::sprite_get_yoffset(a), 3.5);  // half, not rounded
  int b = rt::sprite_create_from_pixels(img.w, img.h, img.px.data(), 2, 1);
  EXPECT_DOUBLE_EQ(rt::sprite_get_xoffset(b), 2);
  rt::sprite_set_offset(b, 0, 0);
  Image out = render(16, 16, [&] { rt::draw_sprite(b, 0, 3, 3); });
  EXPECT_TRUE(near(out.at(3, 3), {10, 20, 30, 255}));
  EXPECT_TRUE(near(out.at(2, 3), clear));
  // Its rectangle in its texture page: inside the page, as wide as high as the image.
  float uv[4];
  rt::sprite_get_uvs(b, 0, uv);
  EXPECT_GE(uv[0], 0);
  EXPECT_LT(uv[0], uv[2]);
  EXPECT_LE(uv[2], 1);
  EXPECT_LT(uv[1], uv[3]);
  EXPECT_NEAR((uv[2] - uv[0]) / (uv[3] - uv[1]), 10.0 / 7.0, 1e-4);
  // Drawn by that rectangle, it is the image, edge to edge.
  out = render(16, 16, [&] {
    const float q[8] = {uv[0], uv[1], uv[2], uv[1], uv[2], uv[3], uv[0], uv[3]};
    const double xy[8] = {0, 0, 10, 0, 10, 7, 0, 7};
    rt::draw_texture_quad(b, q, xy, rt::c_white, 1);
  });
  EXPECT_TRUE(near(out.at(0, 0), {10, 20, 30, 255}));
  EXPECT_TRUE(near(out.at(9, 6), {10, 20, 30, 255}));
  EXPECT_TRUE(near(out.at(10, 3), clear));
}

// ---- bad files ------------------------------------------------------------------------

struct BadFile {
  const char* name;
  std::string bytes;  // written as the file; "<dir>" makes a folder, "<none>" nothing
};

class SpriteBadFile : public GfxTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SpriteBadFile, GivesNoneAndMakesNothing) {
  const BadFile& b = GetParam();
  std::string path = tmp("bad.png");
  if (b.bytes == "<dir>") {
    std::filesystem::create_directories(path);
  } else if (b.bytes == "<truncated>") {
    Image img = make_image(32, 32, [](int x, int y) { return Rgba{x * 8, y * 8, 0, 255}; });
    std::string good = png_file("good.png", img);
    std::ifstream in(good, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(path, std::ios::binary) << all.substr(0, all.size() / 2);
  } else if (b.bytes != "<none>") {
    std::ofstream(path, std::ios::binary) << b.bytes;
  }
  EXPECT_EQ(rt::sprite_add(path, 0, 0), rt::noone);
  EXPECT_EQ(rt::sprite_add_centred(path), rt::noone);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteBadFile,
                         ::testing::Values(BadFile{"missing", "<none>"}, BadFile{"empty", ""},
                                           BadFile{"folder", "<dir>"},
                                           BadFile{"garbage", "this is not a picture at all"},
                                           BadFile{"signature_only", "\x89PNG\r\n\x1a\n"},
                                           BadFile{"truncated", "<truncated>"},
                                           BadFile{"jpeg_header", "\xFF\xD8\xFF\xE0\x00\x10JFIF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- built-in sprites -------------------------------------------------------------------

TEST_F(SpriteDraw, BuiltInSpritesByNameWithFrames) {
  std::filesystem::create_directories(tmp("data/builtin"));
  write_png(tmp("data/builtin/spr_one.png"), make_image(10, 6, [](int, int) { return red; }));
  write_png(tmp("data/builtin/spr_anim_0.png"), make_image(4, 4, [](int, int) { return red; }));
  write_png(tmp("data/builtin/spr_anim_1.png"), make_image(4, 4, [](int, int) { return green; }));
  rt::data_dir_set(tmp("data"));

  int one = rt::sprite_builtin("spr_one");
  ASSERT_NE(one, rt::noone);
  EXPECT_EQ(rt::sprite_builtin("spr_one"), one);  // loaded once
  EXPECT_EQ(rt::sprite_get_width(one), 10);
  EXPECT_DOUBLE_EQ(rt::sprite_get_xoffset(one), 5);
  EXPECT_DOUBLE_EQ(rt::sprite_get_yoffset(one), 3);
  int anim = rt::sprite_builtin("spr_anim");
  ASSERT_EQ(rt::sprite_get_number(anim), 2);
  EXPECT_EQ(rt::sprite_builtin("spr_nothing"), rt::noone);
  EXPECT_EQ(rt::sprite_builtin("../data/builtin/spr_one"), rt::noone);
  EXPECT_EQ(rt::sprite_builtin(""), rt::noone);

  // Frames wrap both ways.
  Image img = render(12, 4, [&] {
    rt::draw_sprite(anim, 0, 2, 2);
    rt::draw_sprite(anim, 3, 6, 2);
    rt::draw_sprite(anim, -1, 10, 2);
  });
  EXPECT_TRUE(near(img.at(1, 1), red));
  EXPECT_TRUE(near(img.at(5, 1), green));
  EXPECT_TRUE(near(img.at(9, 1), green));

  // Deleted, the name loads afresh.
  rt::sprite_delete(one);
  int again = rt::sprite_builtin("spr_one");
  EXPECT_NE(again, one);
  EXPECT_TRUE(rt::sprite_exists(again));
  rt::data_dir_set("");
}

// ---- stale handles ------------------------------------------------------------------------

// Images too large to share a page each take one; when all of a page's images are
// gone the page goes, but for one kept empty for the next images to come.
// An image kept at a scale: the full image's size and placing, its flat areas the
// same colours, each kept pixel the area mean of what it covers with colours weighted
// by alpha (the colour of transparent pixels stays out), and its own copy (for
// repetition) made at the kept size.
TEST_F(SpriteDraw, AnImageKeptAtAScaleDrawsAsTheFullImage) {
  // 40 x 20: red left of x 21 (opaque), then transparent green, with a blue bar on
  // rows 0..9 of the right half.
  const Image src = make_image(40, 20, [](int x, int y) {
    if (x < 21) return red;
    if (y < 10) return blue;
    return Rgba{0, 255, 0, 0};
  });
  const std::string path = png_file("wide.png", src);
  const int full = rt::sprite_add(path, 2, 3);
  const long bytes0 = rt::gfx_texture_bytes();
  const int kept = rt::sprite_add_at_scale(path, 0.25, 2, 3);
  ASSERT_NE(kept, rt::noone);
  EXPECT_EQ(rt::sprite_get_width(kept), 40);
  EXPECT_EQ(rt::sprite_get_height(kept), 20);
  EXPECT_EQ(rt::sprite_get_xoffset(kept), 2);
  EXPECT_EQ(rt::sprite_get_yoffset(kept), 3);
  EXPECT_EQ(rt::gfx_texture_bytes(), bytes0) << "10 x 5 pixels in a shared page";
  // Read back as it is held: 10 x 5, red on the left, blue at the top right.
  std::vector<unsigned char> held;
  int hw = 0, hh = 0;
  ASSERT_TRUE(rt::gfx_read_sprite_pixels(kept, 0, held, hw, hh));
  ASSERT_EQ(hw, 10);
  ASSERT_EQ(hh, 5);
  EXPECT_EQ(held[0], 255);
  EXPECT_EQ(held[(1 * 10 + 9) * 4 + 2], 255);
  const Image a = render(48, 24, [&] { rt::draw_sprite(full, 0, 2, 3); });
  const Image b = render(48, 24, [&] { rt::draw_sprite(kept, 0, 2, 3); });
  EXPECT_TRUE(near(b.at(4, 10), red, 0));
  EXPECT_TRUE(near(b.at(36, 2), blue, 2));
  EXPECT_TRUE(near(b.at(36, 14), {0, 0, 0, 0}, 0));
  // The origin (2, 3) drawn at (2, 3): the image covers 0..40 x 0..20, no more.
  EXPECT_TRUE(near(b.at(0, 0), red, 0));
  EXPECT_TRUE(near(b.at(42, 2), {0, 0, 0, 0}, 0)) << "nothing outside the full image's place";
  EXPECT_TRUE(near(b.at(4, 21), {0, 0, 0, 0}, 0));
  // Kept column 5 covers source columns 20..23: one red, three transparent or blue.
  // Drawn at its own size its lower half is red at a quarter alpha, never green.
  const Image k = render(10, 5, [&] { rt::draw_sprite_ext(kept, 0, 0.5, 0.75, 0.25, 0.25, 0, rt::c_white, 1); });
  const Rgba edge = k.at(5, 4);
  EXPECT_LE(edge.g, 2);
  EXPECT_NEAR(edge.a, 64, 3);
  // Where the full image is flat (left of the kept column 5's reach), the kept one
  // shows the same.
  int same = 0, flat = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 18; ++x) {
      ++flat;
      same += a.at(x, y).r == b.at(x, y).r && a.at(x, y).a == b.at(x, y).a;
    }
  EXPECT_EQ(same, flat);
  // Repeated through a vertex buffer, from its own copy at the kept size.
  const int buf = rt::vertex_create_buffer();
  rt::vertex_begin(buf);
  for (auto [x, y, u, v] : {std::array<double, 4>{0, 0, 0, 0}, {16, 0, 2, 0}, {0, 8, 0, 1}, {16, 8, 2, 1}})
    rt::vertex_add(buf, x, y, rt::c_white, 1, u, v);
  rt::vertex_end(buf);
  rt::gpu_set_texrepeat(true);
  const Image r = render(16, 8, [&] { rt::vertex_submit(buf, rt::Prim::triangle_strip, kept); });
  rt::gpu_set_texrepeat(false);
  EXPECT_TRUE(near(r.at(1, 6), red, 0));
  EXPECT_TRUE(near(r.at(9, 6), red, 0)) << "the second repeat starts red again";
  EXPECT_TRUE(near(r.at(6, 1), blue, 2));
  rt::vertex_delete_buffer(buf);
  rt::sprite_delete(kept);
  rt::sprite_delete(full);
  // At scale 1 or more (or none) it is the image itself.
  const int same_size = rt::sprite_add_at_scale(path, 1, 0, 0);
  EXPECT_EQ(rt::sprite_get_width(same_size), 40);
  rt::sprite_delete(same_size);
  EXPECT_EQ(rt::sprite_add_at_scale(tmp("missing.png"), 0.5, 0, 0), rt::noone);
}

TEST_F(SpriteDraw, EmptiedPagesGoButOneIsKeptForTheNextImages) {
  const std::vector<unsigned char> big(1100 * 1100 * 4, 255);  // opaque white
  auto add = [&] { return rt::sprite_create_from_pixels(1100, 1100, big.data(), 0, 0); };
  const int before = rt::gfx_texture_page_count();
  const int a = add(), b = add(), c = add();
  ASSERT_NE(c, rt::noone);
  EXPECT_GE(rt::gfx_texture_page_count(), before + 2);  // at most one fits beside what was there
  for (int s : {a, b, c}) rt::sprite_delete(s);
  EXPECT_EQ(rt::gfx_texture_page_count(), before + 1);
  const int again = add();
  EXPECT_EQ(rt::gfx_texture_page_count(), before + 1);  // into the spare (or beside the rest)
  Image img = render(8, 8, [&] { rt::draw_sprite(again, 0, 0, 0); });
  EXPECT_TRUE(near(img.at(4, 4), white, 0));
  rt::sprite_delete(again);
}

TEST_F(SpriteDraw, StaleAndMissingHandlesDoNothing) {
  int spr = quadrant_sprite();
  rt::sprite_delete(spr);
  rt::sprite_delete(spr);
  int surf = rt::surface_create(8, 8);
  rt::surface_free(surf);
  rt::surface_free(surf);
  int buf = rt::vertex_create_buffer();
  rt::vertex_delete_buffer(buf);
  const int stale[] = {spr, surf, buf, rt::noone, -1, 0, 987654};
  Image img = render(16, 16, [&] {
    for (int h : stale) {
      EXPECT_FALSE(rt::sprite_exists(h));
      EXPECT_EQ(rt::sprite_get_width(h), 0);
      EXPECT_EQ(rt::sprite_get_number(h), 0);
      float uv[4] = {9, 9, 9, 9};
      rt::sprite_get_uvs(h, 0, uv);
      EXPECT_EQ(uv[2], 0);
      rt::draw_sprite(h, 0, 0, 0);
      rt::draw_sprite_ext(h, 2, 0, 0, 1, 1, 0, rt::c_white, 1);
      rt::draw_sprite_stretched(h, 0, 0, 0, 16, 16);
      rt::draw_sprite_part(h, 0, 0, 0, 4, 4, 0, 0);
      const double xy[8] = {0, 0, 16, 0, 16, 16, 0, 16};
      const float uv8[8] = {0, 0, 1, 0, 1, 1, 0, 1};
      rt::draw_sprite_pos(h, 0, xy, 1);
      rt::draw_texture_quad(h, uv8, xy, rt::c_white, 1);
      rt::sprite_set_offset(h, 1, 1);
      EXPECT_FALSE(rt::surface_exists(h));
      EXPECT_FALSE(rt::surface_set_target(h));
      EXPECT_FALSE(rt::surface_resize(h, 4, 4));
      std::vector<unsigned char> px;
      EXPECT_FALSE(rt::surface_get_pixels(h, px));
      rt::draw_surface(h, 0, 0);
      rt::draw_surface_stretched(h, 0, 0, 16, 16);
      rt::surface_copy(h, 0, 0, h);
      EXPECT_EQ(rt::sprite_create_from_surface(h, 0, 0, 4, 4, 0, 0), rt::noone);
      rt::vertex_begin(h);
      rt::vertex_add(h, 0, 0, rt::c_white, 1, 0, 0);
      rt::vertex_end(h);
      rt::vertex_submit(h, rt::Prim::triangle_list, rt::noone);
      EXPECT_EQ(rt::shader_get_uniform(h, "v_ps"), rt::noone);
      rt::shader_set_uniform_f(h, 1);
      rt::shader_set_uniform_f4(h, 1, 2, 3, 4);
    }
    // A good buffer with a stale sprite draws nothing.
    int good = rt::vertex_create_buffer();
    rt::vertex_begin(good);
    rt::vertex_add(good, 0, 0, rt::c_white, 1, 0, 0);
    rt::vertex_add(good, 16, 0, rt::c_white, 1, 0, 0);
    rt::vertex_add(good, 0, 16, rt::c_white, 1, 0, 0);
    rt::vertex_end(good);
    rt::vertex_submit(good, rt::Prim::triangle_list, spr);
    rt::vertex_delete_buffer(good);
  });
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_TRUE(near(img.at(x, y), clear, 0)) << x << "," << y;
  EXPECT_EQ(rt::shader_get("shd_no_such"), rt::noone);
  rt::shader_set(987654);  // resets to the default
  EXPECT_EQ(rt::shader_current(), rt::noone);
}

// ---- the core's hooks ---------------------------------------------------------------------

class Plain : public rt::Instance {};

TEST_F(SpriteDraw, HooksGiveTheMaskFramesAndDefaultDraw) {
  int spr = quadrant_sprite(4, 2);
  auto& h = rt::sprite_hooks();
  ASSERT_TRUE(h.mask_rect && h.draw_self && h.frame_count);
  double l, t, r, b;
  ASSERT_TRUE(h.mask_rect(spr, l, t, r, b));
  EXPECT_DOUBLE_EQ(l, -4);
  EXPECT_DOUBLE_EQ(t, -2);
  EXPECT_DOUBLE_EQ(r, 12);
  EXPECT_DOUBLE_EQ(b, 14);
  EXPECT_FALSE(h.mask_rect(rt::noone, l, t, r, b));
  EXPECT_EQ(h.frame_count(spr), 1);
  EXPECT_EQ(h.frame_count(rt::noone), 0);

  Plain inst;
  inst.sprite_index = spr;
  inst.x = 12;
  inst.y = 10;
  inst.image_xscale = -1;  // mirrored about its origin: spans x 0..16
  inst.image_blend = rt::make_colour_rgb(255, 0, 0);
  inst.image_index = 0.7;
  Image img = render(24, 24, [&] { inst.on_draw(); });
  EXPECT_TRUE(near(img.at(1, 9), {0, 0, 0, 255}));    // green quadrant, red tint
  EXPECT_TRUE(near(img.at(14, 9), {255, 0, 0, 255}));  // red stays red
  EXPECT_TRUE(near(img.at(17, 9), clear));
  inst.sprite_index = rt::noone;
  Image none = render(24, 24, [&] { inst.on_draw(); });
  EXPECT_TRUE(near(none.at(14, 9), clear));
}

TEST_F(SpriteDraw, ACollisionRectangleSetByHandIsTheMask) {
  int spr = quadrant_sprite(8, 8);  // 16 x 16, origin at the centre
  // Three widths by two heights around the image, as a wide touch area.
  rt::sprite_collision_mask(spr, -16, -8, 32, 24);
  double l, t, r, b;
  ASSERT_TRUE(rt::sprite_hooks().mask_rect(spr, l, t, r, b));
  EXPECT_DOUBLE_EQ(l, -24);
  EXPECT_DOUBLE_EQ(t, -16);
  EXPECT_DOUBLE_EQ(r, 24);
  EXPECT_DOUBLE_EQ(b, 16);
  Plain inst;
  inst.sprite_index = spr;
  inst.x = 100;
  inst.y = 50;
  rt::Instance::Box box{};
  ASSERT_TRUE(inst.bbox(box));
  EXPECT_DOUBLE_EQ(box.left, 76);
  EXPECT_DOUBLE_EQ(box.right, 124);
  EXPECT_DOUBLE_EQ(box.top, 34);
  EXPECT_DOUBLE_EQ(box.bottom, 66);
  EXPECT_TRUE(inst.point_in_mask(123, 65));
  EXPECT_FALSE(inst.point_in_mask(125, 50));
  // The image itself draws as before.
  Image img = render(24, 24, [&] { rt::draw_sprite(spr, 0, 8, 8); });
  EXPECT_TRUE(near(img.at(0, 0), red, 0));
  EXPECT_TRUE(near(img.at(16, 16), clear, 0));
  // Corners given in either order; a stale handle is ignored.
  rt::sprite_collision_mask(spr, 4, 4, 0, 0);
  ASSERT_TRUE(rt::sprite_hooks().mask_rect(spr, l, t, r, b));
  EXPECT_DOUBLE_EQ(l, -8);
  EXPECT_DOUBLE_EQ(r, -4);
  rt::sprite_collision_mask(987654, 0, 0, 1, 1);
}

}  // namespace
}  // namespace gfxtest
