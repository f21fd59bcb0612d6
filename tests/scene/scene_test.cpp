// The test scene drawn by the real app headless: its screenshot is written to
// scene.png in the build folder of this suite (look at it), and checked for coarse
// facts: every part loaded and shows, the tint, the shaders' effects, and the same
// seed gives the same pixels. Each test writes its own files (CTest may run them at
// once); scene.png comes from the seed the checks use, so it is their picture too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/fx/particles.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "scene_room.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

using scene::Rect;

struct Rgb {
  int r, g, b;
};

Rgb rgb_of(int colour) { return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}; }

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  bool load(const std::string& path) {
    int n = 0;
    unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!p) return false;
    rgba.assign(p, p + static_cast<size_t>(w) * h * 4);
    stbi_image_free(p);
    return true;
  }
  Rgb at(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels of the box more than `tol` away from `c` in some channel.
  std::vector<Rgb> differing(const Rect& r, Rgb c, int tol = 24) const {
    std::vector<Rgb> out;
    for (int y = r.y1; y < r.y2; ++y)
      for (int x = r.x1; x < r.x2; ++x) {
        Rgb p = at(x, y);
        if (std::abs(p.r - c.r) > tol || std::abs(p.g - c.g) > tol || std::abs(p.b - c.b) > tol) out.push_back(p);
      }
    return out;
  }
  double fraction_differing(const Rect& r, Rgb c) const {
    return static_cast<double>(differing(r, c).size()) / (r.w() * r.h());
  }
  // Sum of the absolute differences between horizontal neighbours (all channels).
  long roughness(const Rect& r) const {
    long sum = 0;
    for (int y = r.y1; y < r.y2; ++y)
      for (int x = r.x1 + 1; x < r.x2; ++x) {
        Rgb a = at(x - 1, y), b = at(x, y);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    return sum;
  }
};

Rgb mean(const std::vector<Rgb>& px) {
  double r = 0, g = 0, b = 0;
  for (const Rgb& p : px) r += p.r, g += p.g, b += p.b;
  double n = std::max<size_t>(px.size(), 1);
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

Rect inset(const Rect& r, int d) { return {r.x1 + d, r.y1 + d, r.x2 - d, r.y2 - d}; }

std::string out_path(const std::string& name) { return std::string(PC_SCENE_OUT) + "/" + name; }

constexpr int shot_frame = 30;  // frames after entering the room
constexpr uint64_t seed = 11;

// Enters the scene room, runs to the screenshot frame and writes `png`.
void enter_and_shoot(test::Harness& h, const std::string& png) {
  scene::add_room(h.world());
  h.world().room_goto(scene::rm_scene);
  h.step(shot_frame - 1);
  ASSERT_TRUE(h.screenshot(png)) << png;
}

Shot shoot(uint64_t seed, const std::string& name) {
  test::Harness h({.seed = seed, .bare = true});
  enter_and_shoot(h, out_path(name));
  Shot s;
  EXPECT_TRUE(s.load(out_path(name)));
  return s;
}

class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    h_ = std::make_unique<test::Harness>(test::HarnessOptions{.seed = seed, .bare = true});
    std::filesystem::create_directories(out_path("checks"));
    std::string png = out_path(std::string("checks/") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    enter_and_shoot(*h_, png);
    ASSERT_TRUE(shot_.load(png));
    ASSERT_EQ(shot_.w, 1024);
    ASSERT_EQ(shot_.h, 576);
  }
  void TearDown() override { h_.reset(); }

  Rgb panel() const { return rgb_of(scene::panel_colour()); }
  Rgb night() const { return rgb_of(scene::night_colour()); }

  std::unique_ptr<test::Harness> h_;
  Shot shot_;
};

TEST_F(Scene, EveryPartLoaded) {
  const scene::Made& m = scene::made();
  ASSERT_EQ(m.sprites.size(), 7u);
  for (int s : m.sprites) EXPECT_TRUE(rt::sprite_exists(s)) << s;
  EXPECT_TRUE(rt::skeleton_is_sprite(m.skeleton));
  ASSERT_EQ(m.text_sprites.size(), 17u);
  for (size_t i = 0; i < m.text_sprites.size(); ++i) {
    EXPECT_TRUE(rt::sprite_exists(m.text_sprites[i])) << scene::phrases()[i].lang;
    // Each phrase fits its cell on one line.
    EXPECT_LE(rt::sprite_get_width(m.text_sprites[i]), scene::text_cell(0).w()) << scene::phrases()[i].lang;
    EXPECT_LE(rt::sprite_get_height(m.text_sprites[i]), scene::text_cell(0).h()) << scene::phrases()[i].lang;
  }
  ASSERT_EQ(m.shaders.size(), static_cast<size_t>(scene::shader_count));
  for (int i = 0; i < scene::shader_count; ++i) EXPECT_NE(m.shaders[i], rt::noone) << scene::shader_name(i);
  EXPECT_GT(rt::part_particles_count(m.particle_system), 40);
  for (const std::string& line : h_->debug_lines()) ADD_FAILURE() << "debug line: " << line;
}

TEST_F(Scene, TheSkeletonPlaysItsAnimation) {
  auto* car = h_->world().find(scene::made().skeleton_instance);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(rt::skeleton_animation_get(*car), "idle");
  // It advances one frame per game frame, wrapping at its end.
  int frames = rt::skeleton_animation_get_frames(*car);
  ASSERT_GT(frames, 1);
  double before = car->image_index;
  h_->step();
  EXPECT_NEAR(std::fmod(car->image_index - before + frames, frames), 1.0, 1e-9);
  double l, t, r, b;
  ASSERT_TRUE(rt::skeleton_get_bounds(*car, l, t, r, b));
  const Rect p = scene::skeleton_panel;
  EXPECT_GT(l, p.x1);
  EXPECT_LT(r, p.x2);
  EXPECT_GT(t, p.y1);
  EXPECT_LT(b, p.y2);
  // The car covers a good part of its panel.
  EXPECT_GT(shot_.fraction_differing(inset(p, 6), panel()), 0.25);
}

TEST_F(Scene, TheFrameIsNotUniformAndEveryRegionShowsSomething) {
  EXPECT_GT(shot_.fraction_differing({0, 0, 1024, 576}, shot_.at(0, 0)), 0.5);
  struct Region {
    std::string name;
    Rect r;
    double min_fraction;
  };
  std::vector<Region> regions = {{"sprites", inset(scene::sprites_panel, 6), 0.2},
                                 {"game font", scene::game_font_line(), 0.05}};
  for (size_t i = 0; i < scene::phrases().size(); ++i)
    regions.push_back({std::string("text ") + scene::phrases()[i].lang, scene::text_cell(i), 0.03});
  for (int i = 0; i < scene::shader_count; ++i)
    regions.push_back({scene::shader_name(i), inset(scene::shader_tile(i), 6), 0.1});
  for (const Region& g : regions) {
    double f = shot_.fraction_differing(g.r, panel());
    EXPECT_GT(f, g.min_fraction) << g.name;
    EXPECT_LT(f, 0.98) << g.name << " (the panel should show around it)";
  }
  double f = shot_.fraction_differing(inset(scene::particles_panel, 6), night());
  EXPECT_GT(f, 0.1) << "particles";
  EXPECT_LT(f, 0.9) << "particles";
}

TEST_F(Scene, TheTintedSpriteIsOrangeAndParticlesAreWarmAndBlue) {
  Rgb tint = mean(shot_.differing(scene::tinted_sprite_box, panel()));
  EXPECT_GT(tint.r, 200);
  EXPECT_GT(tint.r, tint.g + 50);
  EXPECT_GT(tint.g, tint.b + 50);

  int warm = 0, blue = 0;
  for (const Rgb& p : shot_.differing(inset(scene::particles_panel, 6), night())) {
    warm += p.r > 200 && p.g > 100 && p.b < 120;
    blue += p.b > 200 && p.r < 160;
  }
  EXPECT_GT(warm, 200) << "stars";
  EXPECT_GT(blue, 100) << "flares";
}

TEST_F(Scene, EachShaderShowsItsEffect) {
  auto tile = [](int i) { return scene::shader_tile(i); };
  auto centre = [](const Rect& r) { return std::pair{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; };

  // shd_blur_5: the blurred button has softer edges than the sharp one beside it.
  {
    Rect t = tile(0);
    int cx = centre(t).first;
    Rect sharp{cx - 68, t.y1 + 20, cx, t.y2 - 20}, blurred{cx, t.y1 + 20, cx + 68, t.y2 - 20};
    EXPECT_LT(shot_.roughness(blurred) * 1.3, shot_.roughness(sharp));
    EXPECT_GT(shot_.fraction_differing(blurred, panel()), 0.3);
  }
  // shd_colf: whatever the car shows is in the one draw colour (edges blend).
  {
    std::vector<Rgb> px = shot_.differing(inset(tile(1), 6), panel());
    ASSERT_GT(px.size(), 2000u);
    int in_colour = 0;
    for (const Rgb& p : px) in_colour += near(p, {230, 45, 60}, 6);
    EXPECT_GT(in_colour, static_cast<int>(px.size() * 8 / 10));
  }
  // shd_desaturateL: the red fire truck shows only greys. Its rim blends with the
  // bluish panel (at most the panel's own 12 levels from grey); unshaded, its red
  // would be 100 levels and more from grey.
  {
    std::vector<Rgb> px = shot_.differing(inset(tile(2), 6), panel(), 40);
    ASSERT_GT(px.size(), 2000u);
    size_t grey = 0;
    for (const Rgb& p : px) {
      int chroma = std::max({std::abs(p.r - p.g), std::abs(p.g - p.b), std::abs(p.r - p.b)});
      EXPECT_LE(chroma, 14) << p.r << "," << p.g << "," << p.b;
      if (chroma > 14) break;
      grey += chroma <= 2;
    }
    EXPECT_GT(grey, px.size() * 9 / 10);
  }
  // shd_emphasizing_circle: dark outside the spot (the panel at 30%), lit in it.
  {
    Rect t = tile(3);
    auto [cx, cy] = centre(t);
    Rgb corner = shot_.at(t.x1 + 6, t.y1 + 6);
    EXPECT_TRUE(near(corner, {236 * 3 / 10, 241 * 3 / 10, 248 * 3 / 10}, 4));
    double lit = mean(shot_.differing({cx - 8, cy - 8, cx + 8, cy + 8}, {0, 0, 0}, 0)).r;
    EXPECT_GT(lit, corner.r + 60);
  }
  // shd_mask_rectangle: the panel through the window, orange around it.
  {
    Rect t = tile(4);
    auto [cx, cy] = centre(t);
    EXPECT_TRUE(near(shot_.at(cx, cy), panel(), 2));
    EXPECT_TRUE(near(shot_.at(t.x1 + 24, cy), {250, 140, 30}, 2));
    EXPECT_TRUE(near(shot_.at(cx, t.y1 + 24), {250, 140, 30}, 2));
  }
  // shd_rectCutOutSmooth: nothing at the tile's rim, the colours whole in the middle,
  // and a fade between.
  {
    Rect t = tile(5);
    auto [cx, cy] = centre(t);
    EXPECT_TRUE(near(shot_.at(t.x1 + 8, cy), panel(), 2));
    EXPECT_TRUE(near(shot_.at(cx, t.y2 - 8), panel(), 2));
    EXPECT_FALSE(near(shot_.at(cx, cy), panel(), 40));
    Rgb half = shot_.at(t.x1 + 14 + 9, cy);
    EXPECT_FALSE(near(half, panel(), 10));
    EXPECT_FALSE(near(half, shot_.at(t.x1 + 14 + 30, cy), 10));
  }
  // shd_spromo: the icon's corners are cut round, its middle shows.
  {
    Rect t = tile(6);
    auto [cx, cy] = centre(t);
    int x = cx - 52, y = cy - 40;
    for (auto [px, py] : {std::pair{x + 3, y + 3}, {x + 101, y + 3}, {x + 3, y + 77}, {x + 101, y + 77}})
      EXPECT_TRUE(near(shot_.at(px, py), panel(), 2)) << px << "," << py;
    EXPECT_FALSE(near(shot_.at(x + 3, cy), panel(), 10));  // the straight edge is kept
    EXPECT_FALSE(near(shot_.at(cx, cy), panel(), 10));
  }
}

TEST(SceneRuns, TheSameSeedGivesTheSamePixelsAndAnotherMovesOnlyTheParticles) {
  Shot a = shoot(seed, "scene.png");
  Shot b = shoot(seed, "scene_again.png");
  Shot c = shoot(seed + 1, "scene_other_seed.png");
  ASSERT_EQ(a.rgba.size(), 1024u * 576 * 4);
  ASSERT_EQ(b.rgba.size(), a.rgba.size());
  ASSERT_EQ(c.rgba.size(), a.rgba.size());
  EXPECT_TRUE(a.rgba == b.rgba);
  // Outside the particles' panel nothing is random.
  long differing_outside = 0, differing_inside = 0;
  const Rect p = scene::particles_panel;
  for (int y = 0; y < 576; ++y)
    for (int x = 0; x < 1024; ++x) {
      Rgb u = a.at(x, y), v = c.at(x, y);
      bool same = u.r == v.r && u.g == v.g && u.b == v.b;
      bool inside = x >= p.x1 && x < p.x2 && y >= p.y1 && y < p.y2;
      (inside ? differing_inside : differing_outside) += !same;
    }
  EXPECT_EQ(differing_outside, 0);
  EXPECT_GT(differing_inside, 1000);
}

}  // namespace
