// help.cpp: the hint calls. (To be filled in: for now they make nothing.)
#include "race/help.h"

namespace pc {

int help_set(const HintRequest&) { return -4; }
void help_remove() {}
int set_help_circle(double, double, double, double) { return -4; }
void scr_pause_for_help(double, double) {}
void scr_unpause_after_help() {}

}  // namespace pc
