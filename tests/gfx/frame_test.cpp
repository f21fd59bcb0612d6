// The frame: batching into draw calls, the camera view, the screen port and the GUI
// layer as the window shows them, the world's hook between draw and draw GUI, the
// desk build's --screenshot, the recorder of a frame's primitives, and a present
// that lets the CPU run no more than a frame ahead of the renderer.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "app/app.h"
#include "gfx_fixture.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx_record.h"
#include "platform/text/font.h"

namespace gfxtest {
namespace {

const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};

int frame_calls(const std::function<void()>& world) {
  window_frame(world, [] {});
  return rt::gfx_draw_calls_last_frame();
}

// Submission off for a scope, as a test without pixels runs.
struct NoSubmission {
  NoSubmission() { rt::gfx_set_submit(false); }
  ~NoSubmission() { rt::gfx_set_submit(true); }
};

// One frame as the app runs it without submission: no window clear, no present.
int frame_calls_unsubmitted(const std::function<void()>& world) {
  NoSubmission off;
  rt::gfx_begin_frame();
  world();
  rt::gfx_begin_gui();
  rt::gfx_end_frame();
  return rt::gfx_draw_calls_last_frame();
}

// An image too wide for a shared page: a texture of its own.
int wide_sprite() {
  const int w = 8192;
  return rt::sprite_create_from_pixels(w, 1, std::vector<unsigned char>(w * 4, 255).data(), 0, 0);
}

// A small image, which shares the page of every other small one.
int small_sprite() {
  return rt::sprite_create_from_pixels(1, 1, std::vector<unsigned char>(4, 255).data(), 0, 0);
}

struct Batch {
  const char* name;
  int calls;
  std::function<void(int a, int b, int shd)> draw;
};

class Batching : public GfxTest, public ::testing::WithParamInterface<Batch> {};

TEST_P(Batching, ConsecutiveDrawsOfOneStateMerge) {
  int a = quadrant_sprite();
  int b = wide_sprite();
  int shd = rt::shader_get("shd_colf");
  EXPECT_EQ(frame_calls([&] { GetParam().draw(a, b, shd); }), GetParam().calls);
}

TEST_P(Batching, WithoutSubmissionTheSameDrawCallsAreCounted) {
  int a = quadrant_sprite();
  int b = wide_sprite();
  int shd = rt::shader_get("shd_colf");
  EXPECT_EQ(frame_calls_unsubmitted([&] { GetParam().draw(a, b, shd); }), GetParam().calls);
}

void sprites(int spr, int n) {
  for (int i = 0; i < n; ++i) rt::draw_sprite(spr, 0, i * 3, i * 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(
        Batch{"nothing", 0, [](int, int, int) {}},
        Batch{"one_texture", 1, [](int a, int, int) { sprites(a, 20); }},
        Batch{"two_runs", 2, [](int a, int b, int) { sprites(a, 10), sprites(b, 10); }},
        Batch{"alternating", 10,
              [](int a, int b, int) {
                for (int i = 0; i < 5; ++i) sprites(a, 1), sprites(b, 1);
              }},
        Batch{"alternating_images_of_one_page_merge", 1,
              [](int a, int, int) {
                int c = small_sprite();
                for (int i = 0; i < 5; ++i) sprites(a, 1), sprites(c, 1);
                rt::sprite_delete(c);
              }},
        Batch{"primitives_merge_with_the_page_around_them", 1,
              [](int a, int, int) {
                sprites(a, 2);
                rt::draw_rectangle(0, 0, 5, 5, false);
                sprites(a, 2);
              }},
        Batch{"turned_and_tinted_still_merge", 1,
              [](int a, int, int) {
                for (int i = 0; i < 8; ++i) rt::draw_sprite_ext(a, 0, 50, 40, 1 + i, -1, i * 40, i * 999, 0.5);
              }},
        Batch{"primitives_together", 1,
              [](int, int, int) {
                rt::draw_rectangle(0, 0, 5, 5, false);
                rt::draw_circle(20, 20, 8, true);
                rt::draw_line_width(0, 0, 50, 50, 2);
                rt::draw_roundrect_ext(10, 10, 40, 30, 4, 4, false);
              }},
        Batch{"shader_splits", 3,
              [](int a, int, int shd) {
                sprites(a, 3);
                rt::shader_set(shd);
                sprites(a, 3);
                rt::shader_reset();
                sprites(a, 3);
              }},
        Batch{"blend_splits", 2,
              [](int a, int, int) {
                sprites(a, 3);
                rt::gpu_set_blendmode(rt::Blend::add);
                sprites(a, 3);
                rt::gpu_set_blendmode(rt::Blend::normal);
              }},
        Batch{"same_state_set_again_does_not_split", 1,
              [](int a, int, int) {
                sprites(a, 3);
                rt::gpu_set_blendmode(rt::Blend::normal);
                rt::shader_reset();
                rt::gpu_set_texrepeat(false);
                sprites(a, 3);
              }},
        Batch{"uniform_splits", 2,
              [](int a, int, int) {
                int blur = rt::shader_get("shd_blur_5");
                rt::shader_set(blur);
                sprites(a, 2);
                rt::shader_set_uniform_f2(rt::shader_get_uniform(blur, "v_ps"), 0.1f, 0);
                sprites(a, 2);
                rt::shader_reset();
              }},
        Batch{"vertex_buffers_within_their_image_merge", 1,
              [](int a, int, int) {
                int v = rt::vertex_create_buffer();
                rt::vertex_begin(v);
                for (int i = 0; i < 3; ++i) rt::vertex_add(v, i * 10, i % 2 * 10, rt::c_white, 1, 0, 0);
                rt::vertex_end(v);
                sprites(a, 2);
                rt::vertex_submit(v, rt::Prim::triangle_strip, a);
                sprites(a, 2);
                rt::vertex_delete_buffer(v);
              }},
        Batch{"vertex_buffers_repeating_their_image_are_their_own", 3,
              [](int a, int, int) {
                int v = rt::vertex_create_buffer();
                rt::vertex_begin(v);
                for (int i = 0; i < 3; ++i) rt::vertex_add(v, i * 10, i % 2 * 10, rt::c_white, 1, i * 2, 0);
                rt::vertex_end(v);
                sprites(a, 2);
                rt::gpu_set_texrepeat(true);
                rt::vertex_submit(v, rt::Prim::triangle_strip, a);
                rt::gpu_set_texrepeat(false);
                sprites(a, 2);
                rt::vertex_delete_buffer(v);
              }}),
    [](const auto& info) { return std::string(info.param.name); });

using Frame = GfxTest;

// The fill counter: target pixels covered, cut to the target, overdraw counted.
struct Fill {
  const char* name;
  double all, blended;  // in screens of W x H
  std::function<void(int spr, double w, double h)> draw;  // w x h: the view
};

class FillCount : public GfxTest, public ::testing::WithParamInterface<Fill> {};

TEST_P(FillCount, CoveredPixelsAreCountedOncePerDraw) {
  int spr = quadrant_sprite();
  rt::gfx_count_fill(true);
  window_frame([&] { GetParam().draw(spr, W, H); }, [] {});
  rt::gfx_count_fill(false);
  EXPECT_NEAR(rt::gfx_fill_last_frame(false), GetParam().all * W * H, 0.5);
  EXPECT_NEAR(rt::gfx_fill_last_frame(true), GetParam().blended * W * H, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillCount,
    ::testing::Values(
        Fill{"nothing", 0, 0, [](int, double, double) {}},
        Fill{"the_whole_view", 1, 1, [](int s, double w, double h) { rt::draw_sprite_stretched(s, 0, 0, 0, w, h); }},
        Fill{"twice_over", 2, 2,
             [](int s, double w, double h) {
               for (int i = 0; i < 2; ++i) rt::draw_sprite_stretched(s, 0, 0, 0, w, h);
             }},
        Fill{"half_outside_the_view", 0.5, 0.5,
             [](int s, double w, double h) { rt::draw_sprite_stretched(s, 0, w / 2.0, -h, w, 3 * h); }},
        Fill{"wholly_outside", 0, 0, [](int s, double w, double h) { rt::draw_sprite_stretched(s, 0, -500, 0, 100, h); }},
        Fill{"a_triangle_unblended", 0.5, 0,
             [](int, double w, double h) {
               rt::gpu_set_blendenable(false);
               rt::draw_triangle_colour(0, 0, w, 0, 0, h, 0, 0, 0, 1, 1, 1);
               rt::gpu_set_blendenable(true);
             }}),
    [](const ::testing::TestParamInfo<Fill>& i) { return std::string(i.param.name); });

TEST_F(Frame, ViewMapsTheRoomAndTheGuiLayerHasItsOwnScale) {
  // A zoomed view: 80 x 45 room units over the 160 x 90 window, from (100, 50).
  rt::view_set(100, 50, 80, 45);
  rt::gui_set_size(40, 30);  // 4 window pixels across, 3 down per GUI unit
  Image img = window_frame(
      [] {
        rt::draw_set_colour(rt::make_colour_rgb(255, 0, 0));
        rt::draw_rectangle(100, 50, 110, 60, false);
        rt::draw_set_colour(rt::c_white);
      },
      [] {
        rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
        rt::draw_rectangle(35, 0, 40, 5, false);  // the top-right corner
        rt::draw_set_colour(rt::c_white);
      });
  ASSERT_EQ(img.w, W);
  EXPECT_TRUE(near(img.at(0, 0), red, 0));
  EXPECT_TRUE(near(img.at(19, 19), red, 0));
  EXPECT_TRUE(near(img.at(21, 21), black, 0));
  EXPECT_TRUE(near(img.at(140, 0), green, 0));
  EXPECT_TRUE(near(img.at(159, 14), green, 0));
  EXPECT_TRUE(near(img.at(139, 0), black, 0));
  EXPECT_TRUE(near(img.at(150, 15), black, 0));

  // The application surface holds the world alone, top row first.
  std::vector<unsigned char> px;
  ASSERT_TRUE(rt::surface_get_pixels(rt::application_surface(), px));
  Image app{W, H, px};
  EXPECT_TRUE(near(app.at(5, 5), red, 0));
  EXPECT_TRUE(near(app.at(150, 5), black, 0));
}

TEST_F(Frame, AWideDisplayShowsANegativeViewAndASmallSurfaceIsScaledUp) {
  // As screen fitting sets a display wider than the room: the view starts left of 0.
  rt::view_set(-32, 0, 224, 90);
  rt::application_surface_resize(80, 45);  // half the window: drawn at half size, shown doubled
  Image img = window_frame(
      [] {
        rt::draw_set_colour(rt::make_colour_rgb(255, 0, 0));
        rt::draw_rectangle(0, 0, 56, 90, false);
        rt::draw_set_colour(rt::c_white);
      },
      [] {});
  // Room x 0 is window x 32 x 160 / 224 = 22.9; room x 56 is 62.9.
  EXPECT_TRUE(near(img.at(18, 40), black, 0));
  EXPECT_TRUE(near(img.at(27, 40), red, 0));
  EXPECT_TRUE(near(img.at(58, 40), red, 0));
  EXPECT_TRUE(near(img.at(68, 40), black, 0));
}

TEST_F(Frame, ThePortPlacesTheWorldInTheWindow) {
  rt::port_set(80, 0, 80, 45);
  Image img = window_frame(
      [] {
        rt::draw_set_colour(rt::make_colour_rgb(255, 0, 0));
        rt::draw_rectangle(0, 0, W, H, false);
        rt::draw_set_colour(rt::c_white);
      },
      [] {});
  EXPECT_TRUE(near(img.at(79, 10), black, 0));
  EXPECT_TRUE(near(img.at(80, 10), red, 0));
  EXPECT_TRUE(near(img.at(159, 44), red, 0));
  EXPECT_TRUE(near(img.at(120, 46), black, 0));
}

TEST_F(Frame, MaskRectangleWorksFarIntoTheRoom) {
  // Room units far from 0, as late in a long race.
  rt::view_set(200000, 0, W, H);
  int shd = rt::shader_get("shd_mask_rectangle");
  Image img = window_frame(
      [&] {
        rt::shader_set(shd);
        rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "v_rect"), 200040 / 1000.f, 20 / 1000.f,
                                  200080 / 1000.f, 60 / 1000.f);
        rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
        rt::draw_rectangle(200000, 0, 200000 + W, H, false);
        rt::draw_set_colour(rt::c_white);
        rt::shader_reset();
      },
      [] {});
  EXPECT_TRUE(near(img.at(60, 40), black, 0));
  EXPECT_TRUE(near(img.at(36, 40), green, 0));
  EXPECT_TRUE(near(img.at(84, 40), green, 0));
}

// Without submission a frame changes no pixel, while targets, surfaces and sprites
// behave as they do when drawn; submission can come back at any time.
TEST_F(Frame, WithoutSubmissionNoPixelChangesButSurfacesAndTargetsBehaveTheSame) {
  auto fill = [](int colour) {
    rt::draw_set_colour(colour);
    rt::draw_rectangle(0, 0, W, H, false);
    rt::draw_set_colour(rt::c_white);
  };
  const int r = rt::make_colour_rgb(255, 0, 0), g = rt::make_colour_rgb(0, 255, 0),
            b = rt::make_colour_rgb(0, 0, 255);
  window_frame([&] { fill(r); }, [] {});
  const int surf = rt::surface_create(8, 8), copy = rt::surface_create(8, 8);
  ASSERT_TRUE(rt::surface_set_target(surf));
  rt::draw_clear(g);
  rt::surface_reset_target();
  auto pixel = [](int s, int x, int y) {
    std::vector<unsigned char> px;
    EXPECT_TRUE(rt::surface_get_pixels(s, px));
    Image img{rt::surface_get_width(s), rt::surface_get_height(s), px};
    return img.at(x, y);
  };
  const int sprites = rt::gfx_sprite_count(), surfaces = rt::gfx_surface_count();
  {
    NoSubmission off;
    int from_surface = rt::noone;
    const int calls = frame_calls_unsubmitted([&] {
      fill(b);
      EXPECT_TRUE(rt::surface_set_target(surf));
      rt::draw_clear(b);
      rt::draw_circle(4, 4, 3, false);
      rt::surface_reset_target();
      rt::surface_copy(copy, 0, 0, surf);
      from_surface = rt::sprite_create_from_surface(surf, 0, 0, 4, 4, 0, 0);
    });
    EXPECT_EQ(calls, 2) << "the world's fill and the circle in the surface";
    EXPECT_TRUE(rt::sprite_exists(from_surface));
    EXPECT_EQ(rt::sprite_get_width(from_surface), 4);
    EXPECT_EQ(rt::gfx_sprite_count(), sprites + 1);
    EXPECT_EQ(rt::gfx_surface_count(), surfaces);
    EXPECT_TRUE(near(pixel(rt::application_surface(), 5, 5), red, 0)) << "the last drawn frame";
    EXPECT_TRUE(near(pixel(surf, 4, 4), green, 0));
    EXPECT_TRUE(near(pixel(copy, 4, 4), {0, 0, 0, 0}, 0)) << "as it was made";
  }
  Image img = window_frame([&] { fill(g); }, [] {});
  EXPECT_TRUE(near(img.at(5, 5), green, 0));
  EXPECT_TRUE(near(pixel(rt::application_surface(), 5, 5), green, 0));
  rt::surface_free(surf);
  rt::surface_free(copy);
}

class Painter : public rt::Instance {
  RT_OBJECT(Painter, rt::Instance)
 public:
  // What the application surface holds at the instance's place during its step.
  void on_step() override {
    std::vector<unsigned char> px;
    if (!rt::surface_get_pixels(rt::application_surface(), px)) return;
    size_t i = (static_cast<size_t>(rt::window_get_width()) * 1 + 1) * 4;  // window pixel (1, 1)
    seen_in_step = Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
  void on_draw() override {
    rt::draw_set_colour(rt::make_colour_rgb(255, 0, 0));
    rt::draw_rectangle(x, y, x + 10, y + 10, false);
    rt::draw_set_colour(rt::c_white);
  }
  void on_draw_gui() override {
    rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
    rt::draw_rectangle(0, 0, 10, 10, false);
    rt::draw_set_colour(rt::c_white);
  }
  Rgba seen_in_step{-1, -1, -1, -1};
};

TEST_F(Frame, TheWorldSwitchesToTheGuiLayerBetweenItsPasses) {
  rt::World w;
  rt::World::set_current(&w);
  rt::RoomDef room;
  room.number = 1;
  room.width = W;
  room.height = H;
  room.creation_code = [&] { w.create<Painter>(100, 60, 0); };
  w.add_room(room);
  // As the desk app wires it: the world draws from after end step.
  w.add_phase_hook(rt::Phase::animate, [] { rt::gfx_begin_frame(); });
  w.add_phase_hook(rt::Phase::before_gui, [] { rt::gfx_begin_gui(); });
  w.start(1);
  rt::view_set(50, 30, 80, 45);  // doubled: the instance at (100, 60) shows at (100, 60)
  rt::gui_set_size(80, 45);      // doubled too
  auto frame = [&] {
    rt::display_keep_next_frame();
    rt::display_begin_frame();
    w.frame();
    rt::gfx_end_frame();
    rt::display_present();
  };
  frame();
  Image img;
  ASSERT_TRUE(rt::display_get_pixels(img.px, img.w, img.h));
  EXPECT_TRUE(near(img.at(101, 61), red, 0));
  EXPECT_TRUE(near(img.at(119, 79), red, 0));
  EXPECT_TRUE(near(img.at(121, 81), black, 0));
  EXPECT_TRUE(near(img.at(0, 0), green, 0));
  EXPECT_TRUE(near(img.at(19, 19), green, 0));
  EXPECT_TRUE(near(img.at(21, 21), black, 0));
  EXPECT_EQ(rt::gfx_draw_calls_last_frame(), 2);

  // A step handler (where the pause snapshot is taken) still finds the last frame:
  // the view moved so that the red square covers the window's corner.
  rt::view_set(100, 60, 80, 45);
  frame();
  auto* p = w.first<Painter>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(near(p->seen_in_step, black, 0));  // the first frame had black there
  frame();
  EXPECT_TRUE(near(p->seen_in_step, red, 0));
  w.clear();
  rt::World::set_current(nullptr);
}

// The frame recorder (for benches that draw our frame with another renderer): each
// primitive in drawing order with its source, its vertices in window pixels and the
// image's own texture coordinates, its colour and blend; the composite of the world
// is no record, and nothing is kept while it is off.
TEST_F(Frame, TheRecorderKeepsEachPrimitiveWithItsSourceAsTheWindowShowsIt) {
  rt::view_set(100, 50, 80, 45);  // two window pixels a room unit
  rt::gui_set_size(40, 30);       // 4 window pixels across, 3 down a GUI unit
  const int quads = quadrant_sprite();
  Image halves = make_image(8, 4, [](int x, int) { return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255}; });
  const int strip_img = rt::sprite_create_from_pixels(halves.w, halves.h, halves.px.data(), 0, 0);
  const int strip = rt::vertex_create_buffer();
  rt::vertex_begin(strip);
  for (auto [x, y, u, v] : {std::array<double, 4>{100, 70, 0, 0}, {100, 75, 0, 1}, {120, 70, 3, 0}, {120, 75, 3, 1}})
    rt::vertex_add(strip, x, y, rt::c_white, 1, u, v);
  rt::vertex_end(strip);
  auto frame = [&] {
    window_frame(
        [&] {
          rt::draw_sprite_ext(quads, 0, 110, 60, 1, 1, 0, rt::make_colour_rgb(255, 128, 0), 0.5);
          rt::gpu_set_blendmode(rt::Blend::add);
          rt::gpu_set_texrepeat(true);
          rt::vertex_submit(strip, rt::Prim::triangle_strip, strip_img);
          rt::gpu_set_texrepeat(false);
          rt::gpu_set_blendmode(rt::Blend::normal);
        },
        [] {
          rt::draw_set_colour(rt::make_colour_rgb(0, 255, 0));
          rt::draw_rectangle(35, 0, 40, 5, false);
          rt::draw_set_colour(rt::c_white);
          rt::draw_text(0, 10, "Hi");
        });
  };
  rt::gfx_record(true);
  frame();
  rt::gfx_record(false);
  const std::vector<rt::DrawRecord>& r = rt::gfx_recorded();
  ASSERT_GE(r.size(), 4u);  // the sprite, the strip, the rectangle, a glyph quad or more
  auto corner = [](const rt::DrawRecord& d, size_t i) {
    const rt::DrawVertex& v = d.tris.at(i);
    return std::array<double, 8>{v.x, v.y, v.u, v.v, double(v.r), double(v.g), double(v.b), double(v.a)};
  };
  // x, y, u, v within a thousandth, the colour exact.
  auto same = [](const std::array<double, 8>& got, const std::array<double, 8>& want) {
    for (int i = 0; i < 8; ++i)
      if (std::abs(got[i] - want[i]) > (i < 4 ? 1e-3 : 0))
        return ::testing::AssertionFailure() << "component " << i << ": " << got[i] << " for " << want[i];
    return ::testing::AssertionSuccess();
  };
  // The sprite at room (110, 60): window (20, 20) to (52, 52), its own 0..1, tinted at half alpha.
  EXPECT_EQ(r[0].kind, rt::DrawKind::image);
  EXPECT_EQ(r[0].sprite, quads);
  EXPECT_EQ(r[0].tris.size(), 6u);
  EXPECT_TRUE(same(corner(r[0], 0), {20, 20, 0, 0, 255, 128, 0, 128}));
  EXPECT_TRUE(same(corner(r[0], 2), {52, 52, 1, 1, 255, 128, 0, 128}));
  EXPECT_EQ(r[0].blend, rt::Blend::normal);
  EXPECT_EQ(r[0].target, rt::noone);
  // The strip as two triangles of its image, coordinates beyond it as given, added and repeated.
  EXPECT_EQ(r[1].kind, rt::DrawKind::buffer);
  EXPECT_EQ(r[1].sprite, strip_img);
  ASSERT_EQ(r[1].tris.size(), 6u);
  EXPECT_TRUE(same(corner(r[1], 2), {40, 40, 3, 0, 255, 255, 255, 255}));
  EXPECT_EQ(r[1].blend, rt::Blend::add);
  EXPECT_TRUE(r[1].repeat);
  // The GUI rectangle in window pixels, with no source.
  EXPECT_EQ(r[2].kind, rt::DrawKind::shape);
  EXPECT_EQ(r[2].sprite, rt::noone);
  EXPECT_TRUE(same(corner(r[2], 0), {140, 0, 0, 0, 0, 255, 0, 255}));
  EXPECT_TRUE(same(corner(r[2], 2), {160, 15, 0, 0, 0, 255, 0, 255}));
  // The text: quads from a glyph page, within it, below GUI row 10 (window row 30).
  for (size_t i = 3; i < r.size(); ++i) {
    EXPECT_EQ(r[i].kind, rt::DrawKind::text) << i;
    EXPECT_GE(r[i].sprite, 0) << i;
    EXPECT_NE(r[i].sprite, quads) << i;
    for (const rt::DrawVertex& v : r[i].tris) {
      EXPECT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1) << i;
      EXPECT_GE(v.y, 29.9f) << i;
    }
  }
  // Off: the next frame adds nothing.
  const size_t kept = r.size();
  frame();
  EXPECT_FALSE(rt::gfx_recording());
  EXPECT_EQ(rt::gfx_recorded().size(), kept);
  rt::vertex_delete_buffer(strip);
  rt::text_shutdown();  // no app here frees the fonts and faces the text loaded
}

// An offscreen window's swap does not wait for the renderer: without a wait of its
// own the CPU would run frames ahead, each holding the buffers it drew from. Each
// frame here takes far longer to fill than to build, and its vertices fill the
// batch buffer (4 MiB) so every frame draws from a fresh store. Each frame in
// flight holds about 15 MiB of the heap here: a few of them at most, not one for
// every frame run ahead (without the wait, 40 frames hold over 400 MiB).
TEST_F(Frame, APresentWaitsForTheFrameBeforeTheLast) {
  const int spr = quadrant_sprite();
  auto heap_mib = [] {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1 << 20);
  };
  const double before = heap_mib();
  double most = before;
  for (int f = 0; f < 40; ++f) {
    rt::display_begin_frame();
    rt::gfx_begin_frame();
    for (int i = 0; i < 1000; ++i) rt::draw_sprite_stretched(spr, 0, 0, 0, W, H);
    for (int i = 0; i < 30000; ++i) rt::draw_sprite_ext(spr, 0, 1, 1, 0.01, 0.01, 0, rt::c_white, 1);
    rt::gfx_begin_gui();
    rt::gfx_end_frame();
    rt::display_present();
    most = std::max(most, heap_mib());
  }
  EXPECT_LT(most - before, 100.0) << "MiB held at most by frames still being drawn";
}

// The desk build: --screenshot FILE --at FRAME writes that frame and ends the run.
TEST(Screenshot, TheDeskBuildWritesTheFrameAndStops) {
  std::string dir = ::testing::TempDir() + "gfx_screenshot";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::Options o;
  o.headless = true;
  o.seed = 1;
  o.file_area = dir + "/area";
  o.window_w = 320;
  o.window_h = 180;
  o.screenshot = dir + "/shot.png";
  o.screenshot_at = 2;
  {
    app::App a(o);
    ASSERT_TRUE(a.init());
    EXPECT_EQ(a.run(), 0);
    EXPECT_EQ(a.frames_run(), 3);
  }
  Image img;
  ASSERT_TRUE(read_png(o.screenshot, img));
  EXPECT_EQ(img.w, 320);
  EXPECT_EQ(img.h, 180);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gfxtest
