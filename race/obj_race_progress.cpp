// obj_race_progress.cpp: the progress bar; nothing is drawn yet.
#include "race/obj_race_progress.h"

namespace pc {

void obj_race_progress::on_draw() {}

}  // namespace pc
