/*
 * Turns the language stored in settings.ini into the shared flags that the loader and the menu act
 * on. The shared state is reset first. Then "XX" (none stored), or a pack whose check is anything
 * but ready, sets after_update and chose_lang and points obj_start at rm_langSel, while "en"
 * passes without a check.
 */
#include "text/obj_persistent_lang.h"

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/io/ini.h"
#include "platform/services/asset_packs.h"
#include "platform/services/services.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_start.h"
#include "shell/sound.h"
#include "text/lang_state.h"

namespace pc {

namespace {
// Sends the start-up to the language room.
void ask_for_language_room() {
  if (obj_start* s = rt::world().first<obj_start>()) s->goto_ = rm_langSel;
}

bool says_not_ready(const std::string& answer) {
  int m = rt::json_decode(answer);
  // An answer that is no JSON decodes to a negative handle, with no map to destroy, and counts as
  // false.
  if (m < 0) return false;
  bool not_ready = rt::ds_map_find_value(m, "r").str() == "not_ready";
  rt::ds_map_destroy(m);
  return not_ready;
}
}  // namespace

void obj_persistent_lang::on_create() {
  persistent = true;
  reset_lang_state();
  lang_voice = -4;
  rt::ini_open("settings.ini");
  current_mod = rt::ini_read_string("main", "lang", "XX");
  rt::ini_close();

  if (current_mod == "XX") {
    first_session = 1;
    chose_lang = 1;
    after_update = 1;
    ask_for_language_room();
  } else if (current_mod != "en") {
    std::string rs = rt::remote_assets_check(current_mod);
    sd("use_rasc rs = " + rs);
    if (rs != rt::pack_ready) {
      after_update = 1;
      chose_lang = 1;
      if (says_not_ready(rs) && rt::os_is_network_connected()) auto_download = 1;
      ask_for_language_room();
    }
  }
}

void obj_persistent_lang::on_room_start() {
  if (rt::world().room() == rm_menu && play_hello == 1) {
    // Cleared before the voice plays, so the greeting is heard once and not at every return to the
    // menu.
    play_hello = 0;
    voice_play(0, "common/race_game_enter");
  }
}

}  // namespace pc
