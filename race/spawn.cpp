// spawn.cpp: the spawn functions: robbers, escape hatches, obstacles, scooters, jump
// ramps and boosts.
#include "race/spawn.h"

#include "platform/core/world.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_bankomat.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_flash.h"
#include "race/obj_race_luke.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_samokat.h"
#include "race/obj_race_tramplin.h"
#include "race/robber_link.h"
#include "platform/skeleton/skeleton.h"
#include "shell/debug_log.h"
#include <cmath>
#include "platform/core/random.h"
#include "shell/globals.h"

namespace pc {

namespace {
// A new scooter goes to a running robber at least this far behind it (pixels).
constexpr double samokat_margin = 50;

// The piece still stands, and (unless `even_to_house`) the car is not heading for
// the station.
obj_race_ground* spawn_piece(int piece, bool even_to_house) {
  auto* g = rt::world().find<obj_race_ground>(piece);
  if (!g) return nullptr;
  obj_race_control* rc = race_control();
  if (!even_to_house && rc && rc->to_house == 1) return nullptr;
  return g;
}
}  // namespace

void scr_create_robber(int piece) {
  obj_race_control* rc = race_control();
  obj_race_ground* g = spawn_piece(piece, true);
  if (!g || !rc) return;
  if (rc->to_house == 1 && rc->bankomat != 1 && rc->first_rob != 1) return;
  sd("create new robber");
  auto& w = rt::world();
  const double x = rt::irandom_range(static_cast<int>(g->x) + 40, static_cast<int>(g->x) + 152);
  auto* r = w.create<obj_race_robber>(x, g->y - 50, rc->depth_robber);
  if (rc->bankomat == 1) {
    rc->bankomat = 0;
    r->bankomat = w.create<obj_race_bankomat>(r->x, r->y, rc->depth_bankomat)->id;
    if (r->sprite_index != rt::noone) rt::skeleton_animation_set(*r, "start", false);
    r->first_start = 1;
    if (race_tutorial == 1 && rc->robber_count() == 2) r->tutor_wait = 5;
    return;
  }
  rc->first_rob = 0;
  auto* l = w.create<obj_race_luke>(x, g->y - 50, rc->depth_luke);
  l->image_speed = 0;
  l->start = 1;
  l->robber = r->id;
  if (l->sprite_index != rt::noone) {
    rt::skeleton_animation_set(*l, "hatch_ open2", false);
    l->image_index = 0;
  }
  const double a = (l->image_angle + 1) * M_PI / 180;
  r->x += obj_race_luke::hold_reach * std::cos(a);
  r->y -= obj_race_luke::hold_reach * std::sin(a);
  r->luke = l->id;
  if (r->sprite_index != rt::noone) {
    rt::skeleton_animation_set(*r, "hatch_jump_1", false);
    r->image_index = 0;
  }
}

void scr_create_escape(int piece) {
  obj_race_ground* g = spawn_piece(piece, false);
  obj_race_control* rc = race_control();
  if (!g || !rc) return;
  auto& w = rt::world();
  auto* l = w.create<obj_race_luke>(rt::irandom_range(static_cast<int>(g->x) + 30, static_cast<int>(g->x) + 162),
                                    g->nx, rc->depth_luke);
  for (obj_race_robber* r : w.all<obj_race_robber>()) {
    // A handcuffed robber is the car's: no hatch takes it out of the pull.
    if (r->escape_ready != 1 || r->luke != rt::noone || r->catched != 0) continue;
    r->luke = l->id;
    r->state = obj_race_robber::st_to_luke;
    return;
  }
  w.destroy(l);  // nobody waits for it
}

void scr_create_samokat(int piece) {
  obj_race_ground* g = spawn_piece(piece, false);
  obj_race_control* rc = race_control();
  if (!g || !rc) return;
  auto& w = rt::world();
  auto* s = w.create<obj_race_samokat>(rt::irandom_range(static_cast<int>(g->x) + 30,
                                                          static_cast<int>(g->x) + 162),
                                       g->y, rc->depth_samokat);
  // A robber in state 6 only runs forward: it must still be behind the scooter,
  // with room to reach it.
  for (obj_race_robber* r : w.all<obj_race_robber>()) {
    const RobberLink* l = robber_link(r->id);
    if (l && l->state == 1 && r->x < s->x - samokat_margin) {
      s->hand_to(r->id);
      return;
    }
  }
}

void scr_create_tramp(int piece) {
  obj_race_ground* g = spawn_piece(piece, false);
  obj_race_control* rc = race_control();
  if (!g || !rc) return;
  rt::world().create<obj_race_tramplin>(g->x + road_piece_w / 2, g->y, rc->depth_tramp);
}

void scr_create_byaka(int piece, const std::string& kind, int moving) {
  obj_race_ground* g = spawn_piece(piece, false);
  obj_race_control* rc = race_control();
  if (!g || !rc) return;
  std::string type = kind;
  if (type.empty()) {
    rt::randomize();
    const auto& kinds = obj_race_byaka::random_kinds();
    type = kinds[rt::irandom(static_cast<int>(kinds.size()) - 1)];
  }
  auto& w = rt::world();
  auto* b = w.create<obj_race_byaka>(g->x + rt::irandom_range(20, 172), g->y - 10, rc->depth_byaka);
  b->type = type;
  b->set_obstacle_kind();
  if (moving == 1 || race_tutorial == 1) b->move = 1;
  if (moving != 0) return;
  // Only the first robber behind it that holds none is asked; a faster one is less
  // likely to take it.
  for (obj_race_robber* r : w.all<obj_race_robber>()) {
    if (r->x >= b->x || w.find<obj_race_byaka>(r->byaka)) continue;
    if (!b->can_be_thrown()) break;
    const double chance = 40 - 40 / (r->mspeed / r->normal_speed);
    if (rt::irandom(100) >= chance) r->byaka = b->id;
    break;
  }
}

void scr_create_flash(int piece) {
  obj_race_ground* g = spawn_piece(piece, false);
  const obj_race_control* rc = race_control();
  if (!g || !rc) return;
  rt::world().create<obj_race_flash>(g->x, g->y, rc->depth_flash);
}

}  // namespace pc
