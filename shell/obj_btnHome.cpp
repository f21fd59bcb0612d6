// obj_btnHome.cpp: the corner button.
// Depends on: obj_btnHome.h and the headers named there.
#include "shell/obj_btnHome.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_persistent_controller.h"
#include "shell/pause.h"
#include "shell/room_flow.h"
#include "text/lang_download.h"
#include "text/lang_state.h"

namespace pc {

namespace {

// Built on the first call, so another file may register a kind at any time, even during static
// initialisation. The list holds addresses, so each registered kind must outlive it.
std::vector<const rt::Kind*>& back_blockers() {
  static std::vector<const rt::Kind*> list;
  return list;
}

bool back_key_blocked() {
  rt::World& w = rt::world();
  if (w.any<obj_nointernet>()) return true;
  for (const rt::Kind* k : back_blockers())
    if (w.count(*k) > 0) return true;
  return false;
}

}  // namespace

void btnHome_back_blocked_by(const rt::Kind& kind) {
  for (const rt::Kind* k : back_blockers())
    if (k == &kind) return;
  back_blockers().push_back(&kind);
}

// handle_click switches on the same rooms: a room with its own action needs a case in both, or
// picture and action disagree.
int btnHome_sprite(int room) {
  switch (room) {
    case rm_langSel: return rt::sprite_builtin("spr_btnBack");
    case rm_pc_new: return rt::sprite_builtin("spr_btnHome");
    default: return rt::sprite_builtin("spr_btnPause");
  }
}

void obj_btnHome::on_create() {
  obj_btn::on_create();
  // Stands only until on_room_start picks the room's own picture.
  sprite_index = rt::sprite_builtin("spr_btnPause");
  normal_scl = 1;
  depth = -50;
  rt::World& w = rt::world();
  // The language room inside the start flow has no way back.
  if (w.room() == rm_langSel && after_update == 1) {
    sd(first_session == 1 ? "first session, remove Home btn" : "after update, remove Home btn");
    w.destroy(this);
  }
}

void obj_btnHome::on_room_start() { sprite_index = btnHome_sprite(rt::world().room()); }

void obj_btnHome::on_mt_press() {
  // Returning before the base press leaves md at 0, so the lift that follows runs no click.
  if (auto* ctl = rt::world().first<obj_persistent_controller>(); ctl && cover_shows(*ctl)) return;
  obj_btn::on_mt_press();
}

void obj_btnHome::on_step() {
  obj_btn::on_step();
  // The key sends the click event directly: md is not touched, so the button neither shrinks nor
  // plays the press sound.
  if (rt::keyboard_check_pressed(rt::vk_back) && visible && !back_key_blocked())
    rt::world().user_event(id, ev_handle_click);
}

void obj_btnHome::handle_click() {
  // Tested before the room, so a click during a download stays in the room; a further click, once
  // the download has ended, leaves it.
  if (language_download_running()) {
    rt::remote_assets_cancel();
    return;
  }
  switch (rt::world().room()) {
    case rm_langSel:
      room_goto_ext(rm_pc_new);
      showInParental = 0;  // no rating prompt on the way back
      break;
    case rm_pc_new:
      room_goto_ext(rm_menu);
      break;
    default:
      pause_game();
      break;
  }
}

}  // namespace pc
