// The world drawn straight into the window: the window and every read of the
// application surface show what the composite shows, pixel for pixel, on frames of
// sprites, shaders with uniforms, blend modes, colour writes and vertex buffers, and
// when what the world drew from changes before the read; the surface is drawn for
// reads at most once a frame; a port that leaves the window's corner keeps the
// composite.
#include <functional>

#include "gfx_fixture.h"
#include "platform/core/view.h"

namespace gfxtest {
namespace {

void frame(const std::function<void()>& world, const std::function<void()>& gui = [] {}) { window_frame(world, gui); }

Image window_pixels() {
  Image img;
  EXPECT_TRUE(rt::display_get_pixels(img.px, img.w, img.h));
  return img;
}

Image app_pixels() {
  Image img;
  img.w = rt::surface_get_width(rt::application_surface());
  img.h = rt::surface_get_height(rt::application_surface());
  EXPECT_TRUE(rt::surface_get_pixels(rt::application_surface(), img.px));
  return img;
}

int solid_sprite(int w, int h, Rgba c) {
  const Image img = make_image(w, h, [c](int, int) { return c; });
  return rt::sprite_create_from_pixels(w, h, img.px.data(), 0, 0);
}

// Too wide for a shared page: a texture of its own.
int wide_sprite(Rgba c) {
  const int w = 8192;
  std::vector<unsigned char> px;
  for (int x = 0; x < w; ++x) px.insert(px.end(), {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                                   static_cast<unsigned char>(c.b), static_cast<unsigned char>(c.a)});
  return rt::sprite_create_from_pixels(w, 1, px.data(), 0, 0);
}

// Resources a case makes afresh for each way of drawing.
struct Made {
  int quad = -4, other = -4, wide = -4, surf = -4, buf = -4, shd = -4, rect = -4;
};

struct Case {
  const char* name;
  std::function<void(Made&)> world;
  // Between the frame and the read, as a step handler runs.
  std::function<void(Made&)> after = [](Made&) {};
};

// Sprites scaled and turned, shapes, blend modes, colour writes off, a vertex
// buffer, a view moved in the middle, a clear with alpha, and a shader whose uniform
// changes between two draws.
void busy_world(Made& m) {
  rt::draw_sprite_ext(m.quad, 0, 10, 8, 3, 2, 20, rt::c_white, 0.8);
  rt::draw_set_colour(rt::make_colour_rgb(40, 90, 200));
  rt::draw_set_alpha(0.6);
  rt::draw_rectangle(30, 20, 120, 70, false);
  rt::draw_set_alpha(1);
  rt::draw_set_colour(rt::c_white);
  for (rt::Blend b : {rt::Blend::add, rt::Blend::subtract, rt::Blend::max}) {
    rt::gpu_set_blendmode(b);
    rt::draw_sprite_ext(m.quad, 0, 60 + 20 * static_cast<int>(b), 30, 2, 2, 0, rt::c_white, 0.7);
  }
  rt::gpu_set_blendmode(rt::Blend::normal);
  rt::gpu_set_colorwriteenable(true, false, true, true);
  rt::draw_sprite_ext(m.quad, 0, 100, 50, 2.5, 2.5, 0, rt::c_white, 1);
  rt::gpu_set_colorwriteenable(true, true, true, true);
  rt::vertex_submit(m.buf, rt::Prim::triangle_strip, m.quad);
  rt::shader_set(m.shd);
  rt::shader_set_uniform_f4(m.rect, 0.02f, 0, 0.04f, 0.09f);  // thousandths of units
  rt::draw_sprite_stretched(m.other, 0, 0, 60, 160, 10);
  rt::shader_set_uniform_f4(m.rect, 0.09f, 0, 0.12f, 0.09f);
  rt::draw_sprite_stretched(m.other, 0, 0, 75, 160, 10);
  rt::shader_reset();
  rt::view_set(-20, -10, 160, 90);
  rt::draw_sprite(m.quad, 0, 0, 0);
  rt::view_set(0, 0, 160, 90);
}

const Case k_cases[] = {
    {"a busy world", busy_world},
    {"a uniform set after the frame", busy_world, [](Made& m) { rt::shader_set_uniform_f4(m.rect, 0, 0, 0, 0); }},
    {"a sprite deleted after the frame and its place given to another",
     [](Made& m) { rt::draw_sprite_ext(m.other, 0, 20, 20, 1, 1, 0, rt::c_white, 1); },
     [](Made& m) {
       rt::sprite_delete(m.other);
       m.other = solid_sprite(40, 30, {255, 0, 255, 255});
     }},
    {"an image of its own deleted after the frame and another made",
     [](Made& m) { rt::draw_sprite_ext(m.wide, 0, 0, 40, 1, 20, 0, rt::c_white, 1); },
     [](Made& m) {
       rt::sprite_delete(m.wide);
       m.wide = wide_sprite({0, 255, 255, 255});
     }},
    {"a surface drawn from and then drawn into",
     [](Made& m) {
       rt::surface_set_target(m.surf);
       rt::draw_clear_alpha(rt::make_colour_rgb(0, 200, 0), 1);
       rt::surface_reset_target();
       rt::draw_surface(m.surf, 30, 30);
     },
     [](Made& m) {
       rt::surface_set_target(m.surf);
       rt::draw_clear_alpha(rt::make_colour_rgb(200, 0, 0), 1);
       rt::surface_reset_target();
     }},
    {"a surface drawn from and then resized",
     [](Made& m) { rt::draw_surface(m.surf, 30, 30); },
     [](Made& m) { rt::surface_resize(m.surf, 8, 8); }},
    {"the application surface read in the middle of the world",
     [](Made& m) {
       rt::draw_sprite_ext(m.quad, 0, 10, 10, 2, 2, 0, rt::c_white, 1);
       std::vector<unsigned char> px;
       rt::surface_get_pixels(rt::application_surface(), px);
       rt::draw_sprite_ext(m.quad, 0, 50, 10, 2, 2, 0, rt::c_white, 1);
     }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DirectWorld : public GfxTest, public ::testing::WithParamInterface<Case> {
 protected:
  Made make() {
    Made m;
    m.quad = quadrant_sprite();
    m.other = solid_sprite(40, 30, {250, 200, 20, 200});
    m.wide = wide_sprite({255, 128, 0, 255});
    m.surf = rt::surface_create(24, 24);
    rt::surface_set_target(m.surf);
    rt::draw_clear_alpha(rt::make_colour_rgb(0, 0, 220), 1);
    rt::surface_reset_target();
    m.buf = rt::vertex_create_buffer();
    rt::vertex_begin(m.buf);
    rt::vertex_add(m.buf, 5, 60, rt::c_white, 1, 0, 0);
    rt::vertex_add(m.buf, 45, 55, rt::make_colour_rgb(255, 0, 0), 0.5, 1, 0);
    rt::vertex_add(m.buf, 5, 88, rt::c_white, 1, 0, 1);
    rt::vertex_add(m.buf, 50, 85, rt::make_colour_rgb(0, 255, 0), 0.8, 1, 1);
    rt::vertex_end(m.buf);
    m.shd = rt::shader_get("shd_mask_rectangle");
    m.rect = rt::shader_get_uniform(m.shd, "v_rect");
    return m;
  }
  void drop(Made& m) {
    rt::sprite_delete(m.quad);
    rt::sprite_delete(m.other);
    rt::sprite_delete(m.wide);
    rt::surface_free(m.surf);
    rt::vertex_delete_buffer(m.buf);
  }
  // The window after the frame and the application surface read after `after`, one
  // way of drawing.
  void draw(bool direct, Image& window, Image& app, bool& went_direct) {
    rt::gfx_set_direct_world(direct);
    Made m = make();
    frame([&] { GetParam().world(m); });
    went_direct = rt::gfx_world_direct();
    window = window_pixels();
    GetParam().after(m);
    app = app_pixels();
    drop(m);
    rt::gfx_set_direct_world(true);
  }
};

TEST_P(DirectWorld, TheWindowAndTheApplicationSurfaceShowWhatTheCompositeShows) {
  ASSERT_NE(rt::shader_get("shd_mask_rectangle"), -4);
  Image window_c, app_c, window_d, app_d;
  bool direct_c = true, direct_d = false;
  draw(false, window_c, app_c, direct_c);
  draw(true, window_d, app_d, direct_d);
  EXPECT_FALSE(direct_c);
  const bool read_mid_world = std::string(GetParam().name).find("middle") != std::string::npos;
  EXPECT_EQ(direct_d, !read_mid_world) << "a read in the world sends the rest of it to the surface";
  ASSERT_EQ(window_c.w, window_d.w);
  ASSERT_EQ(app_c.w, app_d.w);
  EXPECT_TRUE(window_c.px == window_d.px);
  EXPECT_TRUE(app_c.px == app_d.px);
  // The frame drew something to compare.
  int lit = 0;
  for (size_t i = 0; i < app_c.px.size(); i += 4) lit += app_c.px[i] + app_c.px[i + 1] + app_c.px[i + 2] > 0;
  EXPECT_GT(lit, 100);
}

INSTANTIATE_TEST_SUITE_P(Frames, DirectWorld, ::testing::ValuesIn(k_cases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           std::string n;
                           for (const char* c = i.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

class DirectWorldReads : public GfxTest {};

TEST_F(DirectWorldReads, TheSurfaceIsDrawnForReadsAtMostOnceAFrame) {
  const int spr = quadrant_sprite();
  const int app = rt::application_surface();
  frame([&] { rt::draw_sprite_ext(spr, 0, 10, 10, 3, 3, 0, rt::c_white, 1); });
  EXPECT_TRUE(rt::gfx_world_direct());
  const int before = rt::gfx_app_surface_replays();
  std::vector<unsigned char> px;
  rt::surface_get_pixels(app, px);
  const int copy = rt::sprite_create_from_surface(app, 0, 0, 40, 40, 0, 0);
  EXPECT_EQ(rt::gfx_app_surface_replays(), before + 1);
  // Read again in the next frame's GUI layer: drawn once more, for that frame.
  frame([&] { rt::draw_sprite(spr, 0, 0, 0); }, [&] {
    rt::draw_surface(app, 0, 0);
    rt::draw_surface_stretched(app, 0, 0, 40, 20);
  });
  EXPECT_EQ(rt::gfx_app_surface_replays(), before + 2);
  // A frame nobody reads costs nothing more.
  frame([&] { rt::draw_sprite(spr, 0, 0, 0); });
  frame([&] { rt::draw_sprite(spr, 0, 0, 0); });
  EXPECT_EQ(rt::gfx_app_surface_replays(), before + 2);
  rt::sprite_delete(copy);
  rt::sprite_delete(spr);
}

TEST_F(DirectWorldReads, APortOffTheWindowsCornerOrASurfaceOfAnotherSizeKeepsTheComposite) {
  const int spr = quadrant_sprite();
  rt::port_set(10, 0, W - 10, H);
  frame([&] { rt::draw_sprite_ext(spr, 0, 0, 0, 4, 4, 0, rt::c_white, 1); });
  EXPECT_FALSE(rt::gfx_world_direct());
  EXPECT_TRUE(near(window_pixels().at(2, 2), {0, 0, 0, 255})) << "the window's bare strip";
  rt::port_set(0, 0, W, H);
  rt::application_surface_resize(W / 2, H / 2);
  frame([&] { rt::draw_sprite(spr, 0, 0, 0); });
  EXPECT_FALSE(rt::gfx_world_direct());
  rt::application_surface_resize(W, H);
  frame([&] { rt::draw_sprite(spr, 0, 0, 0); });
  EXPECT_TRUE(rt::gfx_world_direct());
  // The port moved while the world drew: the composite puts the world where it is now.
  Image moved_d, moved_c;
  for (bool direct : {true, false}) {
    rt::gfx_set_direct_world(direct);
    rt::port_set(0, 0, W, H);
    frame([&] {
      rt::draw_sprite_ext(spr, 0, 0, 0, 4, 4, 0, rt::c_white, 1);
      rt::port_set(20, 10, W - 20, H - 10);
    });
    (direct ? moved_d : moved_c) = window_pixels();
  }
  EXPECT_TRUE(moved_d.px == moved_c.px);
  EXPECT_TRUE(near(moved_c.at(25, 15), {255, 0, 0, 255}));
  rt::gfx_set_direct_world(true);
  rt::port_set(0, 0, W, H);
  rt::sprite_delete(spr);
}

}  // namespace
}  // namespace gfxtest
