// mtObj.h: the touch receiver base. Every object that takes touches derives from it;
// its four pointer events come only from the dispatcher obj_mtPool, in the begin
// step (see obj_mtPool.h for who gets what and when).
// Depends on: platform/core/instance.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class mtObj : public rt::Instance {
  RT_OBJECT(mtObj, rt::Instance)
 public:
  // ---- pointer events, run at once by obj_mtPool; inside them mt_mouse_x and
  // mt_mouse_y hold the position of the pointer concerned ----
  // A new touch that this receiver won (the front-most under it).
  virtual void on_mt_press() {}
  // The held pointer lifted while over the receiver (always followed by the global release).
  virtual void on_mt_release() {}
  // Any pointer went down anywhere; global receivers only.
  virtual void on_mt_global_press() {}
  // The held pointer lifted, anywhere; for global receivers also any pointer lifting.
  virtual void on_mt_global_release() {}

  // Runs the global release now, from outside the dispatcher, as an event handler
  // (a room change it asks for happens once it has finished).
  void run_global_release();

  // Every field is 0 or 1 unless noted; the creation values are the ones below.
  int mt_enable = 1;            // 0: takes part in nothing (no events, no position updates)
  int mt_global = 0;            // 1: hears every press and release of every pointer anywhere
  double mt_mouse_x = 0;        // room pixels: pointer of the last event, or the held pointer now
  double mt_mouse_y = 0;
  double mt_mouse_xprev = 0;    // room pixels: the position before the last update
  double mt_mouse_yprev = 0;
  int mt_devId_p = -1;          // the pointer held (0 to 4), -1 when none
  int mt_over = 0;              // 1 while the held pointer lies over the receiver
  int mt_prec = 0;              // 1 would ask for a per-pixel hit test; nothing sets it
};

}  // namespace pc
