// lang_room_actions.h: the steps that the language room's loader, tiles and dialog
// buttons share: storing the language, leaving the room, the notice, the dialog,
// the tiles and the "download" voice.
// Depends on: text (lang_state, obj_persistent_lang, obj_lang_selector,
// obj_english), shell (obj_nointernet, obj_start, room_flow, sound, game),
// platform/io/ini.h.
#pragma once

#include <string>

namespace pc {

// "settings.ini" [main] lang = code.
void store_language(const std::string& code);

// The language is taken: inside the start flow (after_update 1) after_update
// becomes 0 and after_lang_goto decides; otherwise back to the parental room.
void leave_language_room();

// A no-internet notice at the room centre (depth -1000), unless one is open.
void open_nointernet_notice();

// The selector dialog at the room centre (depth -100), unless one is open; the
// tiles go.
void open_lang_selector();

// Removes every language tile.
void remove_language_tiles();

// Stops the last "download" voice and plays "common/language_download" from the
// voice path of `lang`, or the built-in English one when that file is missing or
// `lang` is no language ("XX"); the new handle is kept in lang_voice of
// obj_persistent_lang.
void play_download_voice(const std::string& lang);
// Stops the last "download" voice, if any.
void stop_download_voice();

}  // namespace pc
