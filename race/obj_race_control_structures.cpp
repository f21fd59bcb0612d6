// obj_race_control_structures.cpp: the road's structures at its end: bridges,
// tunnel steps, platforms and the station ground.
//
// Each takes the slots and the budget its structure takes and leaves the height
// function where the structure leaves it (only a tunnel's middle steps take
// columns), so the road after it is the same road. A bridge hangs its planks over a
// gap of three slots; a platform stands on pillars over 17 flat pieces; a tunnel's
// floor runs tonel_depth below the road outside the slot count. The station
// ground carries the station.
#include <cmath>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_control.h"
#include "race/obj_race_flash.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_platform.h"
#include "race/obj_race_tonnel_luke.h"
#include "race/obj_race_tonnel_sign.h"
#include "shell/globals.h"

namespace pc {

void obj_race_control::lay_bridge() {
  auto& w = rt::world();
  const double gap = road_piece_w * bridge_len;  // 576
  const double x0 = start_x + road_piece_w * count_ground;
  const double y0 = rv + 30;
  // Planks of 55 spread over the gap: 10 of them, 3.6 apart.
  const int planks = static_cast<int>(gap) / static_cast<int>(obj_race_bridge::plank_w);
  const double spacing = (gap + 10 - planks * obj_race_bridge::plank_w) / planks;
  auto piece = [&](double px, double py, int corner, int left) {
    auto* b = w.create<obj_race_bridge>(px, py, depth_bridge);
    b->corner = corner;
    b->left = left;
    b->build_body();
    return b;
  };
  obj_race_bridge* prev = piece(x0 - 10, y0, 1, 1);
  rt::phy_rotation_set(*prev, -90);  // stood upright
  for (int i = 0; i < planks; ++i) {
    obj_race_bridge* p = piece(x0 + (obj_race_bridge::plank_w + spacing) * i - 5, y0 + 20, 0, 0);
    p->previos = prev->id;
    p->numb = i;
    p->join_previos(obj_race_bridge::laid_frequency);
    prev = p;
  }
  obj_race_bridge* right = piece(x0 + gap + 5, y0, 1, 0);
  right->previos = prev->id;
  rt::phy_rotation_set(*right, -90);
  right->numb = planks;
  right->join_previos(obj_race_bridge::right_frequency);
  // The gap's slots, given back when the right post goes; then the flat piece after it.
  count_ground += bridge_len;
  free_ground -= bridge_len;
  lay_flat_piece(rv, depth_road);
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
  auto& w = rt::world();
  // Three ramps up, three decks, the jump gap, three decks and three ramps down:
  // decks 200 wide and 22 thick, ramps 184 across and 78 up (23 degrees).
  constexpr double deck_w = 200, deck_t = 22, ramp_w = 184, ramp_h = 78;
  // A jump ramp's centre from the centre of the deck beside it.
  constexpr double jump_step = deck_w / 2 + ramp_w / 2 + (deck_w - ramp_w) / 4;  // 196
  // The platform's deck stands over 17 flat pieces: ((3*2 + 2) * 184 + (3*2 + 2) * 200) div 192 + 1.
  constexpr int pieces = ((3 * 2 + 2) * 184 + (3 * 2 + 2) * 200) / 192 + 1;
  static_assert(pieces == 17);
  const double X = start_x + road_piece_w * count_ground, R = rv;
  for (int i = 0; i < pieces; ++i) lay_flat_piece(rv, depth_road);

  auto piece = [&](double px, double py, const char* type, int left, int depth) {
    auto* p = w.create<obj_race_platform>(px, py, depth);
    p->type = type;
    p->left = left;
    p->build_body();
    return p;
  };
  // A column of pillar sections under a piece, 200 apart from 122 below it down to
  // the road: the top one with its capital, the bottom one drawn in part.
  const double fill_to = R + 50;
  auto pillars = [&](const obj_race_platform* on, const char* top_type) {
    const double fill = std::abs(on->y - fill_to) - deck_t;
    const int whole = static_cast<int>(fill) / 200;
    const double rest = fill - 200.0 * whole;
    const int n = whole + (rest > 0 ? 1 : 0);
    for (int k = 0; k < n; ++k) {
      auto* c = piece(on->x, on->y + deck_t + deck_w / 2 + 200.0 * k, "pillar", 0, depth_platform);
      c->set_top_type(top_type);
      c->draw_top = k == 0 ? 1 : 0;
      if (k == n - 1 && rest > 0) c->draw_prc = rest / 200;
    }
  };
  auto ramp = [&](double px, double py, int left, int depth = 0) {
    return piece(px, py, "ramp", left, depth ? depth : depth_platform);
  };
  auto deck = [&](double px, double py) {
    auto* d = piece(px, py, "platform", 0, depth_platform);
    pillars(d, "flat");
    return d;
  };

  // Up: the first ramp 152 into the first piece and 9 above the road.
  double px = X + ramp_w / 2 + 60, py = R - 9;
  ramp(px, py, 1);
  for (int i = 1; i < 3; ++i) {
    px += ramp_w;
    py -= ramp_h;
    pillars(ramp(px, py, 1), "left");
  }
  // The first decks, level with the top of the last ramp.
  px += ramp_w + (deck_w - ramp_w) / 4;
  py -= ramp_h / 2;
  const double deck_y = py;
  for (int i = 0; i < 3; ++i) deck(px + deck_w * i, deck_y);
  const double flash_x = px + deck_w * 2 + deck_w / 2;  // the right end of the third deck
  // The gap: a jump ramp at either side, 584 apart, the trigger between them.
  const double jump_up_x = px + deck_w * 2 + jump_step, jump_y = deck_y - ramp_h / 2;
  const double gap = 2 * deck_w + ramp_w;
  auto* up = ramp(jump_up_x, jump_y, 1, depth_platform - 1);
  up->jump_ramp = up->checked = 1;
  piece(jump_up_x + gap / 2, jump_y + 100, "trigger", 0, depth_platform);
  auto* down = ramp(jump_up_x + gap, jump_y, 0, depth_platform - 1);
  down->jump_ramp = down->checked = 1;
  // The decks after the gap and the ramps down, mirroring the way up.
  px = jump_up_x + gap + jump_step;
  for (int i = 0; i < 3; ++i) deck(px + deck_w * i, deck_y);
  px += deck_w * 2 + ramp_w + (deck_w - ramp_w) / 4;
  py = deck_y + ramp_h / 2;
  for (int i = 0; i < 3; ++i) {
    auto* r = ramp(px, py, 0);
    if (i < 2) pillars(r, "right");
    if (i == 2) r->last_platform = 1;
    px += ramp_w;
    py += ramp_h;
  }

  // The boost pick-up at the end of the first decks, just before the jump, resting
  // 200 above their level (its own hint counter decides whether it points itself out).
  auto* flash = w.create<obj_race_flash>(flash_x, deck_y, depth_flash);
  flash->set_platform(deck_y);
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
