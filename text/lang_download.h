// lang_download.h: whether the language room is downloading a voice pack.
#pragma once

namespace pc {

// True while a language download runs in the language room.
bool language_download_running();

}  // namespace pc
