// obj_race_control_structures.cpp: the road's structures at its end: bridges,
// tunnel steps, platforms and the station ground.
//
// Each takes the slots and the budget its structure takes and leaves the height
// function where the structure leaves it (only a tunnel's middle steps take
// columns), so the road after it is the same road. A tunnel's floor runs
// tonel_depth below the road outside the slot count. The bridges and platforms
// themselves are not in the game yet: their ground is laid as flat road at the
// road's end height in their place. The station ground carries the station.
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "race/obj_race_control.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_tonnel_luke.h"
#include "race/obj_race_tonnel_sign.h"
#include "shell/globals.h"

namespace pc {

void obj_race_control::lay_bridge() {
  // The gap's bridge_len slots, then the flat piece that follows the gap.
  for (int i = 0; i < bridge_len + 1; ++i) lay_flat_piece(rv, depth_road);
}

namespace {

// The tunnel's ramps: heights of each ramp piece from the ramp's start (dy[0], dy[1],
// nx), down from the road for the entrance, up from the floor for the exit.
constexpr double tonel_ramp[4][3] = {{0, 15, 45}, {45, 90, 150}, {150, 210, 255}, {255, 285, 300}};

}  // namespace

void obj_race_control::lay_tunnel_step() {
  auto& w = rt::world();
  const bool entrance = tonel_left == tonel_size || (race_tutorial && tonel_left == 5);
  const double X = start_x + road_piece_w * count_ground, R = rv;
  if (entrance) {
    // The sign over the first flat piece, the lid reaching back over the way down
    // from 20 past the entrance's end, four ramp pieces down and the floor.
    lay_flat_piece(R, depth_tonel);
    w.create<obj_race_tonnel_sign>(X, R - 150, depth_tonel_sign);
    auto* lid = w.create<obj_race_tonnel_luke>(X + road_piece_w * 6 + 20, R - 20, depth_tonel_luke);
    lid->length = 7;
    lid->left = 1;
    lid->build_body();
    for (const auto& p : tonel_ramp) lay_piece(R + p[0], R + p[1], R + p[2], depth_tonel);
    lay_flat_piece(R + tonel_depth, depth_tonel);
  } else if (tonel_left == 1) {
    // The exit: the floor, four ramp pieces up to the road, the lid reaching
    // forward over them from 20 before the exit, and the road.
    // Heights from the road (R + (depth - h)), so that the last ramp ends exactly
    // where the road goes on.
    obj_race_ground* first = lay_flat_piece(R + tonel_depth, depth_tonel);
    for (const auto& p : tonel_ramp)
      lay_piece(R + (tonel_depth - p[0]), R + (tonel_depth - p[1]), R + (tonel_depth - p[2]), depth_tonel);
    auto* lid = w.create<obj_race_tonnel_luke>(first->x - 20, R - 20, depth_tonel_luke);
    lid->length = 7;
    lid->left = 0;
    lid->build_body();
    lay_flat_piece(R, depth_tonel);
  } else {
    // A middle step: the road on top follows the height function (two columns,
    // one slot) and the floor runs tonel_depth below it outside the slot count.
    const double dy0 = road_h(gx);
    gx += 1;
    const double dy1 = road_h(gx);
    gx += 1;
    const double right = road_h(gx);
    rv = right;
    const int numb = count_ground;
    obj_race_ground* top = lay_piece(dy0, dy1, right, depth_road);
    auto* floor = w.create<obj_race_ground>(top->x, dy0 + tonel_depth, depth_tonel);
    floor->numb = numb;
    floor->vfmt = v_format;
    floor->dy = {dy0 + tonel_depth, dy1 + tonel_depth};
    floor->nx = right + tonel_depth;
    floor->tonel = 1;
    // The inner corners: after a full tunnel's entrance, before any exit.
    if (tonel_left == tonel_size - 1) floor->tonel_inn = 1;
    if (tonel_left == 2) floor->tonel_out = 1;
    floor->build_road_mesh();
    // Spawns go below while the car is inside, tested on the top piece's angle.
    place_spawns(in_tonel == 1 ? floor->id : top->id, top->image_angle, true);
  }
  tonel_left -= 1;
}

void obj_race_control::lay_platform() {
  // The platform's deck stands over 17 flat pieces: ((3*2 + 2) * 184 + (3*2 + 2) * 200) div 192 + 1.
  constexpr int pieces = ((3 * 2 + 2) * 184 + (3 * 2 + 2) * 200) / 192 + 1;
  static_assert(pieces == 17);
  for (int i = 0; i < pieces; ++i) lay_flat_piece(rv, depth_road);
}

void obj_race_control::lay_station_ground() {
  obj_race_ground* last = nullptr;
  for (int i = 0; i < 4; ++i) last = lay_flat_piece(rv, depth_road);
  // Behind the road, a little left of the last flat piece.
  if (last) rt::world().create<obj_race_p_station>(last->x - 100, rv, depth_road + 1);
}

void scr_create_p_station() {
  obj_race_control* rc = race_control();
  if (!rc) return;
  rc->to_house = 1;
  if (rt::ds_list_exists(rc->create_queue)) rt::ds_list_clear(rc->create_queue);
  // A begun tunnel is closed before the station: one middle step when only its
  // entrance is laid, then the exit. One that was only queued went with the queue.
  if (rc->tonel_left > 0 && rc->tonel_left < rc->tonel_size) {
    if (rc->tonel_left == rc->tonel_size - 1) {
      rc->tonel_left = 2;
      rc->lay_tunnel_step();
    } else {
      rc->tonel_left = 1;
    }
    rc->lay_tunnel_step();
  }
  rc->lay_station_ground();
  for (int i = 0; i < 4; ++i) rc->lay_ground_piece();
  // The next level's first robber waits on the road beyond the station.
  rc->first_rob = 1;
  rc->create_robber = 1;
  rc->lay_ground_piece();
}

}  // namespace pc
