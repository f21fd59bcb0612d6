// Road pieces: their heights, slope and collision polygons, how neighbours meet,
// the culling behind the camera, drawing after the format is freed, the earth that
// fills the view below the road, and the look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "platform/physics/physics.h"
#include "race/road_vertex_format.h"
#include "race_fixture.h"

namespace {

using race_test::Race;

struct PieceCase {
  const char* name;
  double dy0, dy1, nx;
};

// Whether the physics world holds a segment end at each point of the half's polygon.
void expect_polygon_in_world(const pc::obj_race_ground_c& half) {
  rt::physics_debug_set(true);
  auto lines = rt::physics_debug_lines();
  rt::physics_debug_set(false);
  for (auto p : pc::ground_half_polygon(half.w, half.pr - half.y)) {
    const double px = half.x + p.x, py = half.y + p.y;
    bool found = false;
    for (const auto& l : lines)
      if ((std::abs(l.x1 - px) < 0.01 && std::abs(l.y1 - py) < 0.01) ||
          (std::abs(l.x2 - px) < 0.01 && std::abs(l.y2 - py) < 0.01))
        found = true;
    EXPECT_TRUE(found) << "corner (" << px << ", " << py << ") of half " << half.numb;
  }
}

TEST(RoadPiece, HeightsSlopeAndHalvesOfFlatRisingAndFallingPieces) {
  Race r;
  r.remove_car();
  const PieceCase cases[] = {
      {"flat", 300, 300, 300},          {"rising", 300, 280, 230},     {"falling", 200, 260, 330},
      {"right half 100 lower", 300, 300, 400}, {"right half 50 higher", 300, 300, 250},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    pc::obj_race_ground* g = nullptr;
    r.run([&](pc::obj_race_control& rc) { g = rc.lay_piece(c.dy0, c.dy1, c.nx, rc.depth_road); });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->y, c.dy0);
    EXPECT_EQ(g->my[0], c.dy0);
    EXPECT_EQ(g->my[1], c.nx);
    const double a = std::fmod(std::atan2(-(c.nx - c.dy0), 192) * 180 / M_PI + 360, 360);
    EXPECT_NEAR(g->image_angle, a, 1e-9);
    EXPECT_GE(g->image_angle, 0);
    EXPECT_LT(g->image_angle, 360);
    EXPECT_NEAR(g->shifty, -std::sin(a * M_PI / 180), 1e-12);
    EXPECT_NEAR(g->height_at(g->x + 100), c.dy0 + 100 * g->shifty, 1e-9);
    // Rising road: a small positive angle and a negative shifty; falling: just under 360.
    if (c.nx < c.dy0) {
      EXPECT_LT(g->shifty, 0);
    }
    if (c.nx > c.dy0) {
      EXPECT_GT(g->image_angle, 270);
    }

    auto* left = r.h.world().find<pc::obj_race_ground_c>(g->rd[0]);
    auto* right = r.h.world().find<pc::obj_race_ground_c>(g->rd[1]);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->x, g->x);
    EXPECT_EQ(right->x, g->x + 96);
    EXPECT_EQ(left->y, c.dy0 + 36);
    EXPECT_EQ(left->pr, c.dy1 + 36);
    EXPECT_EQ(right->y, c.dy1 + 36);
    EXPECT_EQ(right->pr, c.nx + 36);
    EXPECT_EQ(left->numb, 2 * g->numb);
    EXPECT_EQ(right->numb, 2 * g->numb + 1);
    EXPECT_EQ(left->depth, g->depth - 2);
    EXPECT_EQ(right->grass_draw, 1);
    EXPECT_EQ(left->grass_draw, 0);
    EXPECT_TRUE(rt::physics_fixture_exists(left->fix_grnd_id));
    EXPECT_TRUE(rt::physics_fixture_exists(right->fix_grnd_id));
    expect_polygon_in_world(*left);
    expect_polygon_in_world(*right);
  }
}

TEST(RoadPiece, CollisionPolygonsOfTheEdgeCases) {
  struct Case {
    double drop;  // right end below the left (negative: above)
    double b;     // bottom of the polygon
  } cases[] = {
      {0, 70},     // flat: a 96 x 70 box
      {-50, 70},   // 50 higher: (0,0) (96,-50) (96,70) (0,70)
      {100, 110},  // 100 lower: (0,0) (96,100) (96,110) (0,110)
      {50, 70},
      {60, 70},
      {70, 80},    // never a flat sliver at the right end
      {65, 75},
  };
  for (const Case& c : cases) {
    auto p = pc::ground_half_polygon(96, c.drop);
    EXPECT_EQ(p[0].x, 0);
    EXPECT_EQ(p[0].y, 0);
    EXPECT_EQ(p[1].x, 96);
    EXPECT_EQ(p[1].y, c.drop);
    EXPECT_EQ(p[2].x, 96);
    EXPECT_EQ(p[2].y, c.b) << c.drop;
    EXPECT_EQ(p[3].x, 0);
    EXPECT_EQ(p[3].y, c.b) << c.drop;
    EXPECT_GE(p[2].y - p[1].y, 10) << "the right end is at least 10 px thick for drop " << c.drop;
  }
}

TEST(RoadPiece, ASteepDropStillGetsASolidBody) {
  Race r;
  r.remove_car();
  pc::obj_race_ground* g = nullptr;
  r.run([&](pc::obj_race_control& rc) { g = rc.lay_piece(200, 200, 270, rc.depth_road); });  // right half drops 70
  auto* right = r.h.world().find<pc::obj_race_ground_c>(g->rd[1]);
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(rt::physics_fixture_exists(right->fix_grnd_id));
  expect_polygon_in_world(*right);
}

TEST(RoadPiece, NeighboursMeetWithoutAGap) {
  Race r;
  r.remove_car();
  r.run([](pc::obj_race_control& rc) {
    for (int i = 0; i < 20; ++i) rc.lay_ground_piece();
  });
  auto all = r.pieces();
  ASSERT_GT(all.size(), 30u);
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->x, all[i - 1]->x + 192) << i;
    EXPECT_EQ(all[i]->dy[0], all[i - 1]->nx) << i;
    EXPECT_EQ(all[i]->numb, all[i - 1]->numb + 1) << i;
  }
  // The grass of each piece starts where its left half starts.
  for (auto* g : all) {
    auto* left = r.h.world().find<pc::obj_race_ground_c>(g->rd[0]);
    auto* right = r.h.world().find<pc::obj_race_ground_c>(g->rd[1]);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(right->y, left->pr);
  }
}

TEST(RoadPiece, RemovedOnePixelPastHalfAScreenBehindTheCamera) {
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  auto* g = r.generated().front();
  const int id = g->id, left = g->rd[0], right = g->rd[1];
  const int budget = rc.free_ground;
  rc.cam_x = g->x + 512;  // its left edge exactly 512 px behind
  r.h.world().user_event(id, pc::obj_race_ground::ev_cull_road_piece);
  EXPECT_TRUE(r.h.world().exists(id));
  EXPECT_EQ(rc.free_ground, budget);
  rc.cam_x = g->x + 513;
  r.h.world().user_event(id, pc::obj_race_ground::ev_cull_road_piece);
  EXPECT_FALSE(r.h.world().exists(id));
  EXPECT_FALSE(r.h.world().exists(left));
  EXPECT_FALSE(r.h.world().exists(right));
  EXPECT_EQ(rc.free_ground, budget + 1);
}

TEST(RoadPiece, ATunnelFloorGivesNoSlotBackButTheRoadAboveItDoes) {
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  auto& w = r.h.world();
  // A tunnel step: the road on top and its floor 300 px below, sharing one slot.
  auto* top = r.generated().front();
  auto* floor = w.create<pc::obj_race_ground>(top->x, top->dy[0] + 300, rc.depth_tonel);
  floor->numb = top->numb;
  floor->vfmt = rc.v_format;
  floor->tonel = 1;
  floor->dy = {top->dy[0] + 300, top->dy[1] + 300};
  floor->nx = top->nx + 300;
  floor->build_road_mesh();
  EXPECT_GE(floor->vbuf2, 0);  // it draws the tunnel wall
  auto* floor_left = w.find<pc::obj_race_ground_c>(floor->rd[0]);
  ASSERT_NE(floor_left, nullptr);
  EXPECT_EQ(floor_left->tonel, 1);
  const int budget = rc.free_ground;
  rc.cam_x = top->x + 1000;
  const int floor_id = floor->id, top_id = top->id;
  w.user_event(floor_id, pc::obj_race_ground::ev_cull_road_piece);
  EXPECT_FALSE(w.exists(floor_id));
  EXPECT_EQ(rc.free_ground, budget);
  w.user_event(top_id, pc::obj_race_ground::ev_cull_road_piece);
  EXPECT_FALSE(w.exists(top_id));
  EXPECT_EQ(rc.free_ground, budget + 1);
}

TEST(RoadPiece, HiddenFarAheadOfTheViewAndShownAgainNearer) {
  Race r;
  r.remove_car();
  auto& rc = r.rc();
  auto* g = r.generated().back();
  auto* right = r.h.world().find<pc::obj_race_ground_c>(g->rd[1]);
  rc.cam_x = g->x - rc.cam_w - 513;
  r.h.world().user_event(g->id, pc::obj_race_ground::ev_cull_road_piece);
  EXPECT_FALSE(g->visible);
  EXPECT_FALSE(right->visible);
  EXPECT_TRUE(rt::physics_fixture_exists(right->fix_grnd_id));  // hidden road still carries
  rc.cam_x = g->x - rc.cam_w - 512;
  r.h.world().user_event(g->id, pc::obj_race_ground::ev_cull_road_piece);
  EXPECT_TRUE(g->visible);
  EXPECT_TRUE(right->visible);
}

TEST(RoadPiece, ThePiecesOfAFreedFormatAreNotDrawnAndNothingBreaks) {
  Race r({.window_w = 1024, .window_h = 576});
  r.remove_car();
  r.h.step();
  // Strips batch with the images around them: what they add is triangles.
  const long tris_before = rt::gfx_triangles_last_frame();
  auto& rc = r.rc();
  const int fmt = rc.v_format;
  const size_t pieces = r.pieces().size();
  pc::road_vertex_format_delete(fmt);  // as restart_race does before clearing the road
  r.h.step(3);
  EXPECT_EQ(r.pieces().size(), pieces);
  const long tris_freed = rt::gfx_triangles_last_frame();
  EXPECT_LT(tris_freed, tris_before);
  // A piece laid with the freed format still carries the car, and draws nothing.
  pc::obj_race_ground* g = nullptr;
  r.run([&](pc::obj_race_control& c) { g = c.lay_piece(300, 300, 300, c.depth_road); });
  EXPECT_EQ(g->vbuf, -1);
  auto* right = r.h.world().find<pc::obj_race_ground_c>(g->rd[1]);
  EXPECT_TRUE(rt::physics_fixture_exists(right->fix_grnd_id));
  EXPECT_EQ(right->grass_draw, 0);
  r.h.step();
  // The restart makes a new format and a road that draws again.
  r.run([](pc::obj_race_control& c) { c.restart_race(); });
  EXPECT_TRUE(pc::road_vertex_format_exists(rc.v_format));
  r.remove_car();
  r.h.step(2);
  for (auto* p : r.pieces()) EXPECT_GE(p->vbuf, 0);
  EXPECT_GT(rt::gfx_triangles_last_frame(), tris_freed);
}

// The screenshot of the start of a race: asphalt on top, the grass hanging below the
// driving surface, then the earth, along every column of the screen (no gap between
// pieces). PC_RACE_SHOT=file keeps a copy of the picture.
TEST(RoadPiece, TheRoadStripAndGrassLookRight) {
  Race r({.window_w = 1024, .window_h = 576});
  r.remove_car();
  auto& rc = r.rc();
  const double top = r.pieces().front()->y - rc.cam_y;  // screen row of the road's top
  EXPECT_NEAR(top, 350, 1e-9);
  const std::string png = r.h.path("race.png");
  ASSERT_TRUE(r.h.screenshot(png));
  if (const char* keep = std::getenv("PC_RACE_SHOT"))
    std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 1024);
  auto at = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Rows of the band: the asphalt, two rows of grass between its flowers, the earth.
  const int t = static_cast<int>(top);
  const int asphalt = t + 28, grass_rows[2] = {t + 47, t + 62}, earth = t + 150;
  // The start road is flat up to x = 768; beyond it the generated road may climb.
  for (int x = 0; x < 760; ++x) {
    auto a = at(x, asphalt), e = at(x, earth);
    EXPECT_LT(std::max({a[0], a[1], a[2]}) - std::min({a[0], a[1], a[2]}), 40) << "asphalt is grey at " << x;
    EXPECT_LT(a[0], 150) << "asphalt is dark at " << x;
    for (int row : grass_rows) {
      auto g = at(x, row);
      EXPECT_GT(g[1], g[0] + 30) << "grass is green at " << x << ", " << row;
      EXPECT_GT(g[1], g[2] + 30) << "grass is green at " << x << ", " << row;
    }
    EXPECT_GT(e[0], e[1]) << "earth is brown at " << x;
    EXPECT_GT(e[1], e[2]) << "earth is brown at " << x;
  }
  stbi_image_free(px);
}

// The lowest drawn edge of the road band under room x on a piece (the band's
// bottom runs straight between its three heights).
double band_bottom_at(const pc::obj_race_ground& g, double px) {
  const double k = px - g.x;
  const auto& b = g.band_bottom;
  return k <= 96 ? b[0] + (b[1] - b[0]) * k / 96 : b[1] + (b[2] - b[1]) * (k - 96) / 96;
}

// Through a drive, in every frame: wherever a road piece lies under the view, its
// earth reaches below the view's bottom, so no hill or house shows under the road.
// Checked at the view's edges and at each piece's three heights, which is enough for
// a band whose bottom is straight between them.
struct Shape {
  const char* name;
  int window_w, window_h;  // a small window of the display's shape
  double view_h;           // the view it gives (room pixels)
};

void expect_earth_fills_the_view(const Shape& s, bool tutorial, uint64_t seed, int frames) {
  SCOPED_TRACE(std::string(s.name) + (tutorial ? " tutorial" : " seed " + std::to_string(seed)));
  Race r({.tutorial = tutorial, .seed = seed, .window_w = s.window_w, .window_h = s.window_h, .pixels = false});
  ASSERT_EQ(rt::view_state().view_h, s.view_h);
  int checked = 0, failures = 0;
  for (int f = 0; f < frames && failures < 5; ++f) {
    r.h.step();
    const rt::ViewState& v = rt::view_state();
    const double left = v.view_x, right = v.view_x + v.view_w, bottom = v.view_y + v.view_h;
    for (const pc::obj_race_ground* g : r.h.world().all<pc::obj_race_ground>()) {
      if (g->x > right || g->x + 192 < left) continue;
      for (double px : {g->x, g->x + 96, g->x + 192, left, right}) {
        if (px < g->x || px > g->x + 192 || px < left || px > right) continue;
        ++checked;
        const double b = band_bottom_at(*g, px);
        if (b < bottom) {
          ++failures;
          ADD_FAILURE() << "frame " << f << ": the band ends at " << b << " under x " << px << ", above the view's bottom "
                        << bottom;
        }
      }
    }
  }
  EXPECT_GT(checked, frames * 10);
}

// Half a minute of two drives and of the tutorial: without the earth, climbs show
// the gap in 6 to 17 % of such frames.
void expect_earth_fills_the_view(const Shape& s) {
  for (uint64_t seed : {2, 3}) expect_earth_fills_the_view(s, false, seed, 1800);
  expect_earth_fills_the_view(s, true, 1, 1800);
}

TEST(EarthBelowTheRoad, ReachesPastTheViewsBottomInEveryFrameOnAWideDisplay) {
  expect_earth_fills_the_view({"16:9", 256, 144, 576});
}
TEST(EarthBelowTheRoad, ReachesPastTheViewsBottomInEveryFrameOnAFourByThreeDisplay) {
  expect_earth_fills_the_view({"4:3", 256, 192, 768});
}
TEST(EarthBelowTheRoad, ReachesPastTheViewsBottomInEveryFrameOnATwentyByNineDisplay) {
  expect_earth_fills_the_view({"20:9", 320, 144, 576});
}

// The start of a race on a 4:3 display, whose view is 768 high: below the road
// image the screen is earth down to its last row, in every column, with no seam
// where the earth joins the road image (flat and sloping road alike).
TEST(RoadPiece, OnATallDisplayTheEarthFillsTheScreenBelowTheRoad) {
  Race r({.seed = 2, .window_w = 1024, .window_h = 768});
  r.remove_car();
  auto& rc = r.rc();
  const double road_image = rt::sprite_get_height(rc.spr_road);
  // The screen row where the road image ends, per column (one room unit a pixel).
  std::vector<double> image_end(1024, 1e9);
  for (const pc::obj_race_ground* g : r.pieces())
    for (int x = 0; x < 1024; ++x) {
      const double k = rc.cam_x + x - g->x;
      if (k < 0 || k > 192) continue;
      const double top = k <= 96 ? g->dy[0] + (g->dy[1] - g->dy[0]) * k / 96 : g->dy[1] + (g->nx - g->dy[1]) * (k - 96) / 96;
      image_end[x] = std::min(image_end[x], top + road_image - rc.cam_y);
    }
  ASSERT_LT(*std::min_element(image_end.begin(), image_end.end()), 700) << "the road image alone would reach the bottom";
  const std::string png = r.h.path("race.png");
  ASSERT_TRUE(r.h.screenshot(png));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(h, 768);
  int wrong = 0;
  for (int x = 0; x < w && wrong < 10; ++x)
    for (int y = std::max(0, static_cast<int>(image_end[x]) - 20); y < h && wrong < 10; ++y) {
      const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
      // Earth, its strata and its pebbles are all warm (red over blue) and never as
      // dark as the road's rim; sky and hills are blue or green.
      const bool earth = p[0] >= p[1] && p[1] >= p[2] && p[0] > p[2] && std::max({p[0], p[1], p[2]}) >= 115;
      if (!earth) {
        ++wrong;
        ADD_FAILURE() << "not earth at (" << x << ", " << y << "): " << int(p[0]) << ' ' << int(p[1]) << ' ' << int(p[2]);
      }
    }
  stbi_image_free(px);
}

}  // namespace
