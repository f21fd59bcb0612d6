// obj_mtPool.h: the touch dispatcher. One persistent instance, made before every
// other object, turns the five pointers into the receivers' events in its begin
// step, before any step handler runs:
// - at most one press per frame in the whole app: the front-most (lowest depth;
//   on equal depth the first made) enabled, visible receiver under any pointer that
//   went down in this frame wins it and holds that pointer; other new touches of the
//   frame are lost;
// - a holder follows its pointer however far it moves; on the lift it gets the
//   release inside when the pointer is over it, then the global release in any case;
// - global receivers hear every press and lift of every pointer, and take hold of
//   each pointer they hear go down, so on its lift they get the global release twice
//   (their handlers act on the first call only);
// - handlers run during the pass: what they change (enabling, destroying) holds for
//   the receivers visited after them; a destroyed receiver gets nothing more;
// - afterwards the frame's pointer presses and releases are cleared, so nothing
//   else sees them.
// Depends on: shell/mtObj.h, platform/core/world.h, platform/input/input.h.
#pragma once

#include <array>
#include <vector>

#include "platform/core/instance.h"
#include "platform/input/input.h"

namespace pc {

class obj_mtPool : public rt::Instance {
  RT_OBJECT(obj_mtPool, rt::Instance)
 public:
  void on_create() override;
  void on_begin_step() override;

  int mt_singleMode = 1;  // the only mode: one new press per frame
  // Per pointer: its button went down, or up, in this frame.
  std::array<bool, rt::pointer_count> mt_left_pressed{};
  std::array<bool, rt::pointer_count> mt_left_released{};

 private:
  // Scratch lists of the frame's receivers; their capacity stays, so a frame
  // allocates nothing once the most receivers ever made have been seen.
  std::vector<rt::Instance*> found_;
  std::vector<int> order_;  // handles, in creation order
};

}  // namespace pc
