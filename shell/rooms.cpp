// rooms.cpp: the game's rooms by number, with their names and creation code.
#include "platform/core/app_control.h"
#include "platform/core/world.h"
#include "race/random_insp.h"
#include "services/ads_globals.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_start.h"
#include "shell/resource_packs.h"
#include "shell/room_flow.h"
#include "shell/sound.h"
#include "text/lang_state.h"

namespace pc {

// Rooms and the sound hook go into each world passed in, while the reset functions are registered
// once per process; the static flag keeps a second world from registering them again.
void register_game(rt::World& w) {
  static bool resets_registered = false;
  if (!resets_registered) {
    resets_registered = true;
    rt::on_app_reset(reset_shell_globals);
    rt::on_app_reset(reset_lang_state);
    rt::on_app_reset(reset_ads_globals);
    rt::on_app_reset(reset_resource_packs);
    rt::on_app_reset(reset_race_globals);
  }
  struct Row {
    int number;
    const char* name;
  };
  static const Row rows[] = {
      {rm_pc_new, "rm_pc_new"}, {rm_race, "rm_race"},   {rm_age_input, "rm_age_input"},
      {rm_whats_new, "rm_whats_new"}, {rm_pause, "rm_pause"}, {rm_init, "rm_init"},
      {rm_menu, "rm_menu"},     {rm_langSel, "rm_langSel"},
  };
  for (const Row& r : rows) {
    rt::RoomDef d;
    d.number = r.number;
    d.name = r.name;
    // 1024 / 576 is about 1.778, just under fitToScreen's limit of 1.78, so a 1920 x 1080 display
    // takes the full-width branch: nh = 1024 * 1080 / 1920 = 576, with no offset.
    d.width = 1024;
    d.height = 576;
    // Step counts depend on this: the screen cover's 6-second guard is 6 * 60 = 360 steps.
    d.speed = 60;
    switch (r.number) {
      case rm_init: d.creation_code = rm_init_create; break;
      case rm_menu: d.creation_code = rm_menu_create; break;
      case rm_langSel: d.creation_code = rm_langSel_create; break;
      case rm_race: d.creation_code = rm_race_create; break;
      case rm_pause: d.creation_code = rm_pause_create; break;
      case rm_pc_new: d.creation_code = rm_pc_new_create; break;
      case rm_whats_new: d.creation_code = rm_whats_new_create; break;
      case rm_age_input: d.creation_code = rm_age_input_create; break;
      default: break;
    }
    w.add_room(std::move(d));
  }
  // Outside the once-only block because the frame-end hook belongs to the world; without it,
  // streams handed to release_after_fade would stay pending.
  sound_attach(w);
}

}  // namespace pc
