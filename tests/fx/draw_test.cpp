// Drawing particles through the drawing layer: a small scene written to
// fx_particles.png (look at it), with a few checks on its pixels. Skipped when no
// GL context can be had.
#include <gtest/gtest.h>

#include "harness.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/fx/fx.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

constexpr int W = 512, H = 288;

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  bool load(const std::string& path) {
    int n;
    unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!p) return false;
    rgba.assign(p, p + w * h * 4);
    stbi_image_free(p);
    return true;
  }
  // Mean of one channel over a box.
  double mean(int c, int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += rgba[(y * w + x) * 4 + c];
    return sum / ((x1 - x0) * (y1 - y0));
  }
};

class FxDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::DisplayOptions d;
    d.width = W;
    d.height = H;
    d.headless = true;
    test::keep_gl_loaded();
    if (!rt::display_open(d)) GTEST_SKIP() << "no display";
    if (!rt::gfx_init()) {
      rt::display_close();
      GTEST_SKIP() << "no GL";
    }
    rt::view_set(0, 0, W, H);
    rt::port_set(0, 0, W, H);
    rt::gui_set_size(W, H);
    rt::application_surface_resize(W, H);
    rt::fx_reset();
    opened_ = true;
  }
  void TearDown() override {
    rt::fx_reset();
    if (opened_) {
      rt::gfx_shutdown();
      rt::display_close();
    }
  }
  bool opened_ = false;
};

int type_of(rt::PtShape shape, double size, int c1, int c2, int c3, double a1, double a2, double a3) {
  int t = rt::part_type_create();
  rt::part_type_shape(t, shape);
  rt::part_type_size(t, size * 0.8, size * 1.2, 0, 0);
  rt::part_type_colour3(t, c1, c2, c3);
  rt::part_type_alpha3(t, a1, a2, a3);
  rt::part_type_life(t, 60, 90);
  rt::part_type_orientation(t, 0, 360, 0, 0, false);
  return t;
}

TEST_F(FxDraw, AParticleSceneDraws) {
  rt::random_set_seed(3);
  int sys = rt::part_system_create();
  rt::part_system_automatic_draw(sys, false);
  int em = rt::part_emitter_create(sys);

  // Left: a dust cloud, grey to light grey, fading.
  int dust = type_of(rt::PtShape::cloud, 0.75, 0x808080, 0xA0A0A0, 0xC0C0C0, 1, 0.7, 0);
  rt::part_type_speed(dust, 0.2, 0.6, 0, 0);
  rt::part_type_direction(dust, 0, 360, 0, 0);
  rt::part_emitter_region(sys, em, 40, 120, 110, 170, rt::PsShape::ellipse, rt::PsDistr::linear);
  rt::part_emitter_burst(sys, em, dust, 20);

  // Middle: a boost trail of puffs, flares and smoke going left.
  int puff = type_of(rt::PtShape::cloud, 0.22, 0x808080, 0x0000FF, 0x000000, 0.27, 0.41, 0.78);
  int flare = type_of(rt::PtShape::flare, 0.3, 0x00FFFF, 0x8080FF, 0x000000, 0.41, 0.54, 0.3);
  int smoke = type_of(rt::PtShape::smoke, 0.32, 0x000000, 0x808080, 0x404080, 0.51, 0.41, 0.13);
  for (int t : {puff, flare, smoke}) {
    rt::part_type_speed(t, 2, 2, 0, 0);
    rt::part_type_direction(t, 160, 200, 0, 0);
  }

  // Right: additive sparks falling, and stars.
  int spark = type_of(rt::PtShape::spark, 0.4, 0x00FFFF, 0xFFFFFF, 0xFFFFFF, 1, 1, 1);
  rt::part_type_speed(spark, 3, 6, 0, 1);
  rt::part_type_direction(spark, 60, 120, 0, 20);
  rt::part_type_gravity(spark, 0.2, 270);
  rt::part_type_blend(spark, true);
  int star = type_of(rt::PtShape::star, 0.3, 0x00FFFF, 0x40A0FF, 0x0000FF, 1, 1, 1);
  rt::part_type_speed(star, 1, 1, 0, 0);
  rt::part_type_direction(star, 0, 360, 0, 0);

  int em_trail = rt::part_emitter_create(sys);
  int em_spark = rt::part_emitter_create(sys);
  int em_star = rt::part_emitter_create(sys);
  rt::part_emitter_region(sys, em_trail, 300, 316, 132, 148, rt::PsShape::rectangle, rt::PsDistr::linear);
  rt::part_emitter_region(sys, em_spark, 400, 420, 200, 200, rt::PsShape::line, rt::PsDistr::linear);
  rt::part_emitter_region(sys, em_star, 440, 452, 60, 72, rt::PsShape::rectangle, rt::PsDistr::linear);
  rt::part_emitter_stream(sys, em_spark, spark, 2);
  rt::part_emitter_stream(sys, em_star, star, 1);
  for (int f = 0; f < 40; ++f) {
    if (f % 3 == 0) {
      rt::part_emitter_burst(sys, em_trail, puff, 2);
      rt::part_emitter_burst(sys, em_trail, flare, 4);
      rt::part_emitter_burst(sys, em_trail, smoke, 1);
    }
    rt::part_system_update(sys);
  }
  ASSERT_GT(rt::part_particles_count(sys), 100);

  rt::display_keep_next_frame();
  rt::display_begin_frame();
  rt::gfx_begin_frame();
  rt::draw_clear(rt::make_colour_rgb(40, 60, 110));
  rt::part_system_drawit(sys);
  rt::gfx_begin_gui();
  rt::gfx_end_frame();
  rt::display_present();
  ASSERT_TRUE(rt::display_screenshot("fx_particles.png"));

  Png png;
  ASSERT_TRUE(png.load("fx_particles.png"));
  ASSERT_EQ(png.w, W);
  ASSERT_EQ(png.h, H);
  // An empty corner keeps the ground colour; the dust is lighter and greyer than it.
  EXPECT_NEAR(png.mean(0, 0, 250, 30, 288), 40, 2);
  EXPECT_NEAR(png.mean(2, 0, 250, 30, 288), 110, 2);
  EXPECT_GT(png.mean(0, 60, 120, 100, 160), 70);
  // The sparks add up to near white over the blue ground.
  double spark_r = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 380; x < W; ++x) spark_r = std::max(spark_r, static_cast<double>(png.rgba[(y * W + x) * 4]));
  EXPECT_GT(spark_r, 200);
}

// A flat rectangle drawn in the world's draw pass at the instance's depth.
class obj_panel : public rt::Instance {
  RT_OBJECT(obj_panel, rt::Instance)
 public:
  int colour = rt::c_white;
  double w = 0, h = 0;
  void on_draw() override {
    rt::draw_set_colour(colour);
    rt::draw_set_alpha(1);
    rt::draw_rectangle(x, y, x + w, y + h, false);
  }
};

obj_panel* panel(rt::World& w, double x, double y, double pw, double ph, int depth, int colour) {
  auto* p = w.create<obj_panel>(x, y, depth);
  p->w = pw;
  p->h = ph;
  p->colour = colour;
  return p;
}

// Particles of several shapes drawn in turn stay one batch, even when the first
// shape was drawn while its texture page had room for nothing else: the shapes
// are made together, so they never land on different pages.
TEST_F(FxDraw, ShapesDrawnInTurnStayOneBatch) {
  int sys = rt::part_system_create();
  rt::part_system_automatic_draw(sys, false);
  const int puff = type_of(rt::PtShape::cloud, 0.3, 0x808080, 0x808080, 0x808080, 1, 1, 1);
  const int flare = type_of(rt::PtShape::flare, 0.3, 0x00FFFF, 0x00FFFF, 0x00FFFF, 1, 1, 1);
  const int smoke = type_of(rt::PtShape::smoke, 0.3, 0x000000, 0x000000, 0x000000, 1, 1, 1);
  auto draw = [&] {
    rt::display_begin_frame();
    rt::gfx_begin_frame();
    rt::part_system_drawit(sys);
    rt::gfx_begin_gui();
    rt::gfx_end_frame();
    rt::display_present();
  };
  rt::part_particles_create(sys, 100, 100, puff, 1);
  draw();  // the first shape is made here

  // Images of a shape's size fill the page until one has to start a new page.
  const std::vector<unsigned char> px(64 * 64 * 4, 255);
  std::vector<int> fill;
  const int pages = rt::gfx_texture_page_count();
  while (rt::gfx_texture_page_count() == pages && fill.size() < 5000)
    fill.push_back(rt::sprite_create_from_pixels(64, 64, px.data(), 0, 0));
  ASSERT_GT(rt::gfx_texture_page_count(), pages);

  for (int i = 0; i < 10; ++i)
    for (int t : {puff, flare, smoke}) rt::part_particles_create(sys, 100 + 20 * i, 140, t, 1);
  draw();
  EXPECT_EQ(rt::gfx_draw_calls_last_frame(), 1);
  for (int spr : fill) rt::sprite_delete(spr);
}

TEST_F(FxDraw, AnAutomaticSystemIsDrawnBetweenInstancesByDepth) {
  rt::World w;
  rt::World::set_current(&w);
  rt::fx_attach(w);
  w.add_phase_hook(rt::Phase::before_gui, [] { rt::gfx_begin_gui(); });
  rt::RoomDef room;
  room.number = 1;
  w.add_room(room);
  w.start(1);

  const int blue = rt::make_colour_rgb(0, 0, 255), red = rt::make_colour_rgb(255, 0, 0);
  panel(w, 40, 40, 200, 200, 5, blue);   // behind the particles
  panel(w, 272, 40, 200, 200, -5, red);  // in front of them
  int sys = rt::part_system_create();    // depth 0
  int hidden = rt::part_system_create();
  rt::part_system_automatic_draw(hidden, false);  // drawn on demand only: never, here
  int t = rt::part_type_create();
  rt::part_type_shape(t, rt::PtShape::square);
  rt::part_type_size(t, 3, 3, 0, 0);  // about 175 pixels across, at rest
  rt::part_particles_create(sys, 256, 144, t, 1);
  rt::part_particles_create(hidden, 100, 250, t, 1);

  rt::display_keep_next_frame();
  rt::display_begin_frame();
  rt::gfx_begin_frame();
  w.frame();
  rt::gfx_end_frame();
  rt::display_present();
  ASSERT_TRUE(rt::display_screenshot("fx_depth.png"));
  Png png;
  ASSERT_TRUE(png.load("fx_depth.png"));
  auto pixel = [&](int x, int y) {
    const unsigned char* p = &png.rgba[(y * png.w + x) * 4];
    return rt::make_colour_rgb(p[0], p[1], p[2]);
  };
  EXPECT_EQ(pixel(100, 144), blue);            // the panel behind, beside the particle
  EXPECT_EQ(pixel(200, 144), rt::c_white);     // the particle over the panel behind it
  EXPECT_EQ(pixel(320, 144), red);             // the panel in front over the particle
  EXPECT_EQ(pixel(256, 144), rt::c_white);     // the particle between the panels
  EXPECT_NE(pixel(100, 276), rt::c_white);     // the system drawn on demand is not drawn

  rt::fx_reset();
  w.clear();
  rt::World::set_current(nullptr);
}

}  // namespace
