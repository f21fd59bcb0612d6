// obj_persistent_lang.h: the long-lived owner of the language state. At its
// creation it loads the stored language, asks whether its voice pack is on the
// device and decides whether the language room must open first; at each entry to
// the menu after a language was taken it plays the greeting.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_persistent_lang : public rt::Instance {
  RT_OBJECT(obj_persistent_lang, rt::Instance)

 public:
  int lang_voice = -4;  // the language room's last "download" voice

  void on_create() override;
  void on_room_start() override;
};

}  // namespace pc
