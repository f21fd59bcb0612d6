// lang_room_actions.cpp: the language room's shared steps.
#include "text/lang_room_actions.h"

#include <filesystem>

#include "platform/core/world.h"
#include "platform/io/ini.h"
#include "shell/game.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_start.h"
#include "shell/room_flow.h"
#include "shell/sound.h"
#include "text/lang_state.h"
#include "text/obj_english.h"
#include "text/obj_lang_selector.h"
#include "text/obj_persistent_lang.h"

namespace pc {

namespace {
constexpr int notice_depth = -1000;
constexpr int dialog_depth = -100;
constexpr const char* download_voice = "common/language_download";
constexpr const char* builtin_lang = "en";
}  // namespace

void store_language(const std::string& code) {
  rt::ini_open("settings.ini");
  rt::ini_write_string("main", "lang", code);
  rt::ini_close();
}

void leave_language_room() {
  if (after_update == 1) {
    after_update = 0;
    after_lang_goto();
  } else {
    room_goto_ext(rm_pc_new);
  }
}

void open_nointernet_notice() {
  rt::World& w = rt::world();
  if (w.any<obj_nointernet>()) return;
  w.create<obj_nointernet>(w.room_width() / 2.0, w.room_height() / 2.0, notice_depth);
}

void open_lang_selector() {
  rt::World& w = rt::world();
  // The dialog stands alone: the grid gives way to it.
  remove_language_tiles();
  if (w.any<obj_lang_selector>()) return;
  w.create<obj_lang_selector>(w.room_width() / 2.0, w.room_height() / 2.0, dialog_depth);
}

void remove_language_tiles() { rt::world().destroy_all<obj_english>(); }

void stop_download_voice() {
  if (obj_persistent_lang* l = rt::world().first<obj_persistent_lang>()) {
    audio_stop(l->lang_voice);
    l->lang_voice = -4;
  }
}

void play_download_voice(const std::string& lang) {
  stop_download_voice();
  // The voice path follows current_mod: switched for this one call. The voice is
  // asked for while the language's pack is missing (or none is chosen), so it is
  // mostly the built-in English one that speaks.
  const std::string current = current_mod;
  current_mod = lang;
  std::error_code ec;
  if (!std::filesystem::exists(voice_file(download_voice), ec)) current_mod = builtin_lang;
  int voice = voice_play(0, download_voice);
  current_mod = current;
  if (obj_persistent_lang* l = rt::world().first<obj_persistent_lang>()) l->lang_voice = voice;
}

}  // namespace pc
