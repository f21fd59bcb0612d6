// obj_block_make.h: making the full-screen dimmer obj_block from code that needs no
// more of it than its handle (the screen cover's invisible block).
#pragma once

namespace pc {

// Makes an obj_block at (x, y) room pixels and `depth`; with `draw` false it is
// invisible and ignores taps on itself, yet still takes every new press in front of
// what lies behind it. Returns its instance handle.
int make_block(double x, double y, int depth, bool draw);

}  // namespace pc
