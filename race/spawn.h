// spawn.h: the race's spawn functions, each given the road piece that
// lay_ground_piece (or a tunnel step) just laid, as an obj_race_ground handle.
//
// Each does nothing when the piece no longer exists, and all but scr_create_robber
// place nothing while the controller's to_house is 1. They return nothing: the
// request that led to the call is spent whether or not anything was placed.
// What each places:
//   scr_create_robber   a robber at a cash machine (bankomat 1, then cleared) or out
//                       of a manhole, x from piece x + 40 to x + 152, 50 px above y
//   scr_create_escape   a manhole at x + 30 .. x + 162 at the height nx, for a robber
//                       ready to flee
//   scr_create_samokat  a scooter at x + 30 .. x + 162 at y, for the first running
//                       robber at least 50 px behind it (or, later, one behind it)
//   scr_create_tramp    a jump ramp at the piece's middle (x + 96, y)
//   scr_create_byaka    an obstacle of a random kind (or the given kind, e.g. a
//                       fence) at x + 20 .. x + 172, 10 px above y
//   scr_create_flash    a boost pick-up made at the piece's (x, y), depth_flash (it
//                       then hovers above the road, see obj_race_flash.h)
// scr_create_byaka's third argument, moving, makes the obstacle pop up at once and
// keeps it from being handed to a robber; without it the first robber behind the
// obstacle that holds none may take it to throw. An escape hatch that no waiting
// robber takes is removed at once.
// Depends on: obj_race_control.h, obj_race_ground.h, obj_race_byaka.h, obj_race_flash.h,
// obj_race_robber.h, obj_race_samokat.h, obj_race_tramplin.h, robber_link.h.
#pragma once

#include <string>

namespace pc {

void scr_create_robber(int piece);
void scr_create_escape(int piece);
void scr_create_samokat(int piece);
void scr_create_tramp(int piece);
void scr_create_byaka(int piece, const std::string& kind = "", int moving = 0);
void scr_create_flash(int piece);

}  // namespace pc
