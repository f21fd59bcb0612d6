// mtObj.cpp: the touch receiver base.
// Depends on: platform/core/world.h.
#include "shell/mtObj.h"

#include "platform/core/world.h"

namespace pc {

void mtObj::run_global_release() {
  if (!alive()) return;
  rt::world().run_handler(this, [](rt::Instance& self) {
    static_cast<mtObj&>(self).on_mt_global_release();
  });
}

}  // namespace pc
