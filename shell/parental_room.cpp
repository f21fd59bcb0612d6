// parental_room.cpp: creation code of the parental settings room rm_pc_new.
// In this order: the corner button (home) at the visible area's top-right corner,
// the frame with its heading, the left column of wide buttons at a quarter of the
// room's width (sound, music, language, other games) and the two legal links on
// the right.
#include "platform/core/world.h"
#include "services/obj_btnOtherGames.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_btnMusic.h"
#include "shell/obj_btnSound.h"
#include "shell/obj_mnt_button.h"
#include "shell/obj_mnt_pc_bg.h"
#include "shell/room_flow.h"
#include "text/obj_btnLang.h"

namespace pc {

namespace {

constexpr double corner_inset = 42;  // room pixels
// Fractions of the room's size.
constexpr double column_x = 0.25, column_top = 0.27, column_step = 0.17;
constexpr double links_x = 0.7, privacy_y = 0.8, terms_y = 0.87;

void make_link(const char* type, const char* key, double fy) {
  rt::World& w = rt::world();
  auto* l = w.create<obj_mnt_button>(links_x * w.room_width(), fy * w.room_height(), -1);
  l->type = type;
  l->set_text(key);
}

}  // namespace

void rm_pc_new_create() {
  fitToScreen();
  rt::World& w = rt::world();
  w.create<obj_btnHome>(deltaW + game_w - corner_inset, deltaH + corner_inset, -3);
  w.create<obj_mnt_pc_bg>(w.room_width() / 2.0, w.room_height() / 2.0, 0);
  const double cx = column_x * w.room_width(), h = w.room_height();
  w.create<obj_btnSound>(cx, (column_top + 0 * column_step) * h, -1);
  w.create<obj_btnMusic>(cx, (column_top + 1 * column_step) * h, -1);
  w.create<obj_btnLang>(cx, (column_top + 2 * column_step) * h, -1);
  w.create<obj_btnOtherGames>(cx, (column_top + 3 * column_step) * h, -1);
  make_link("mnt_privacy", "privacy", privacy_y);
  make_link("mnt_terms", "terms", terms_y);
}

}  // namespace pc
