// obj_race_control_road.cpp: laying ordinary road pieces with their spawns, and the
// start of a race (camera, scenery, car, the flat start road, the first pieces or
// the tutorial's scripted road).
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/value.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_car.h"
#include "race/obj_race_cloud.h"
#include "race/obj_race_control.h"
#include "race/obj_race_progress.h"
#include "race/spawn.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "shell/sound.h"

namespace pc {

namespace {
bool within_50(double a) { return a < 50 || a > 310; }
bool within_30(double a) { return a < 30 || a > 330; }
}  // namespace

obj_race_ground* obj_race_control::lay_piece(double dy0, double dy1, double nx_, int piece_depth) {
  auto* g = rt::world().create<obj_race_ground>(start_x + road_piece_w * count_ground, dy0, piece_depth);
  g->numb = count_ground;
  g->vfmt = v_format;
  g->dy.assign(2, dy0);
  g->dy[1] = dy1;
  g->nx = nx_;
  g->build_road_mesh();
  count_ground += 1;
  free_ground -= 1;
  return g;
}

obj_race_ground* obj_race_control::lay_flat_piece(double h, int piece_depth) {
  return lay_piece(h, h, h, piece_depth);
}

void obj_race_control::lay_ground_piece() {
  // Two columns of the height function; the left end continues the road.
  auto* g = rt::world().create<obj_race_ground>(start_x + road_piece_w * count_ground, rv, depth_road);
  g->numb = count_ground;
  g->vfmt = v_format;
  g->dy.assign(2, rv);
  for (int j = 0; j < 2; ++j) {
    rv = road_h(gx);
    gx += 1;
    g->dy[j] = rv;
  }
  g->nx = road_h(gx);
  rv = g->nx;
  g->build_road_mesh();
  count_ground += 1;
  free_ground -= 1;
  place_spawns(g->id, g->image_angle, false);
}

void obj_race_control::place_spawns(int piece, double a, bool tunnel_step) {
  bool placed = false;  // a robber, hatch or ramp stands on the piece
  const bool robber_ok = tunnel_step ? within_30(a) : within_50(a);
  // Robber.
  if (create_robber > 0 && robber_ok) {
    create_robber -= 1;
    scr_create_robber(piece);
    placed = true;
  }
  // Escape hatch.
  if (!placed && need_escape > 0 && within_30(a)) {
    need_escape -= 1;
    scr_create_escape(piece);
    placed = true;
  }
  // Boost: waits while the car heads for the station.
  if (to_house == 0 && create_flash == 1) {
    create_flash = 0;
    scr_create_flash(piece);
  }
  // Scooter (may share a piece with a ramp).
  if (!placed && create_samokat == 1) {
    create_samokat = 0;
    scr_create_samokat(piece);
  }
  // Jump ramp, followed by an ordinary piece whatever is queued.
  if (!tunnel_step && !placed && create_tramp == 1 && within_30(a)) {
    create_tramp = 0;
    scr_create_tramp(piece);
    placed = true;
    rt::ds_list_insert(create_queue, 0, "ground");
  }
  // Obstacle.
  if (create_byaka > 0) {
    create_byaka -= 1;
    scr_create_byaka(piece);
  }
  // Fence.
  if (create_fence > 0) {
    create_fence -= 1;
    scr_create_byaka(piece, "fence", 1);
  }
}

void obj_race_control::start_race() {
  auto& w = rt::world();
  const int buffer_size = static_cast<int>(std::floor(game_w / road_piece_w)) + 3;
  const double pos_y = rv - 100;
  const rt::ViewState& v = rt::view_state();
  rt::view_set(0, pos_y - 250, v.view_w, v.view_h);
  cam_x = rt::view_state().view_x;
  cam_y = rt::view_state().view_y;
  // Six layers of four clouds, the far ones fainter, smaller and slower.
  for (int i = 0; i < 6; ++i)
    for (int k = 0; k < 4; ++k) {
      const double cx = rt::irandom_range(0, static_cast<int>(std::floor(cam_x + cam_w)));
      const double cy = rt::irandom_range(static_cast<int>(std::floor(pos_y - 500)), static_cast<int>(std::floor(pos_y - 350)));
      auto* c = w.create<obj_race_cloud>(cx, cy, i - 6);
      c->image_alpha = 1 - i / 10.0;
      c->image_xscale = c->image_yscale = 1 - i / 10.0;
      c->spd = -0.3 + i / 50.0;
      c->lay = 0.95 + i / 200.0;
    }
  w.create<obj_race_bg>(0, 0, depth_bg);
  w.create<obj_race_progress>(512, 64, depth_progress);
  w.create<obj_race_car>(cam_x - 200, pos_y, depth_car);
  // The flat start road, outside the slot count.
  for (int i = -buffer_size; i <= 3; ++i) {
    auto* g = w.create<obj_race_ground>(road_piece_w * i, rv, depth_road);
    g->numb = i - 4;
    g->vfmt = v_format;
    g->dy.assign(2, rv);
    g->nx = rv;
    g->build_road_mesh();
    if (race_tutorial && (i == 2 || i == 3)) {
      bankomat = 1;
      scr_create_robber(g->id);
    }
  }
  // The first generated piece that allows it gets a cash-machine robber.
  start_x = 4 * road_piece_w;
  bankomat = 1;
  create_robber = 1;
  if (race_tutorial) {
    rt::ds_map_set(game, "race_tutorial", 0);
    save_game();
    auto pieces = [&](int n) {
      for (int k = 0; k < n; ++k) lay_ground_piece();
    };
    pieces(3);
    create_flash = 1;
    pieces(7);
    create_robber = 1;
    pieces(2);
    create_tramp = 1;
    pieces(7);
    create_robber = 1;
    pieces(2);
    create_byaka += 3;
    pieces(8);
    create_robber = 1;
    pieces(2);
    tonel_left = 5;
    for (int k = 0; k < 5; ++k) lay_tunnel_step();
    pieces(5);
  } else {
    for (int k = 0; k < 5; ++k) lay_ground_piece();
  }
  voice_play(1, loaded_enter);
}

}  // namespace pc
