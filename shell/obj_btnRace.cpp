// obj_btnRace.cpp: the race button's pulse and click.
// Depends on: obj_btnRace.h and the headers named there.
#include "shell/obj_btnRace.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/os.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/room_flow.h"

namespace pc {

namespace {
constexpr double rest_seconds = 3;
constexpr double pulse_step = 0.02;  // extra scale per frame
constexpr double pulse_turn = 0.05;  // growing turns to shrinking from this extra scale on
constexpr int pulses_per_rest = 2;

int rest_frames() { return static_cast<int>(rest_seconds * rt::world().room_speed()); }
}  // namespace

void obj_btnRace::on_create() {
  create_as("spr_btnRace", 0.8);
  image_xscale = image_yscale = normal_scl;
  scl_add = 1;
  scl_change = 0;
  scl_cd = rest_frames();
  scl_cnt = 0;
}

void obj_btnRace::on_step() {
  obj_btn::on_step();  // the scale: normal_scl, or 0.9 of it while pressed
  if (md == 1) return;
  double change;
  if (scl_add == 1) {
    change = pulse_step;
    if (scl_change >= pulse_turn) scl_add = 0;
  } else {
    change = -pulse_step;
    if (scl_change <= 0) {  // the pulse is over
      if (++scl_cnt >= pulses_per_rest) {
        scl_cnt = 0;
        scl_cd = rest_frames();
      }
      scl_add = 1;
      change = 0;
    }
  }
  if (scl_cd <= 0)
    // Kept in whole hundredths, so four steps down from 0.08 land on 0 exactly.
    scl_change = std::round((scl_change + change) * 100) / 100;
  else
    --scl_cd;
  image_xscale = image_yscale = normal_scl + scl_change;
}

void obj_btnRace::handle_click() {
  captcha_opened = 0;
  if (rt::os_type() == rt::Os::desk && rt::keyboard_check(rt::vk_shift)) race_tutorial = 1;
  room_goto_ext(rm_race);
}

}  // namespace pc
