// obj_bg.h: the long-lived background behind every room (depth 10), a global touch
// receiver. Made by the start-up sequence, invisible until the start room ends.
// The pictures it draws per room come with the menu.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_bg : public mtObj {
  RT_OBJECT(obj_bg, mtObj)

 public:
  void on_create() override;
  void on_room_end() override;
};

}  // namespace pc
