// spawn.cpp: the spawn functions. Their objects are not in the game yet: each one
// checks its preconditions and places nothing.
#include "race/spawn.h"

#include "platform/core/world.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"

namespace pc {

namespace {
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
  if (!spawn_piece(piece, true) || !rc) return;
  if (rc->to_house == 1 && rc->bankomat != 1 && rc->first_rob != 1) return;
}

void scr_create_escape(int piece) { (void)spawn_piece(piece, false); }

void scr_create_samokat(int piece) { (void)spawn_piece(piece, false); }

void scr_create_tramp(int piece) { (void)spawn_piece(piece, false); }

void scr_create_byaka(int piece, const std::string& /*kind*/, int /*fence*/) { (void)spawn_piece(piece, false); }

void scr_create_flash(int piece) { (void)spawn_piece(piece, false); }

}  // namespace pc
