// obj_race_btn_repair.cpp: the repair button, hidden until it has behaviour.
// Depends on: obj_race_btn_repair.h.
#include "race/obj_race_btn_repair.h"

namespace pc {

void obj_race_btn_repair::on_create() { visible = false; }

void obj_race_btn_repair::on_draw() {}

}  // namespace pc
