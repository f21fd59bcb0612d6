// obj_SPromo.h: the promotion strip of the menu.
// Long-lived; made by the start-up sequence. Its behaviour belongs to the
// ads, analytics and promotion subsystem and grows there.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_SPromo : public mtObj {
  RT_OBJECT(obj_SPromo, mtObj)

 public:
  void on_create() override {
    persistent = true;
    mt_global = 1;
  }
};

}  // namespace pc
