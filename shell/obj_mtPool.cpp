// obj_mtPool.cpp: the touch dispatcher's pass over the receivers.
// Depends on: shell/mtObj.h, platform/core/world.h, platform/input/input.h.
#include "shell/obj_mtPool.h"

#include <cstdint>

#include "platform/core/world.h"
#include "shell/mtObj.h"

namespace pc {
namespace {

// Above every depth, so the first receiver hit becomes the winner.
constexpr std::int64_t no_depth = 4294967296;

// Whether pointer k lies on the receiver: its sprite's (or its mask's) rectangle at
// its position, scale and rotation. mt_prec = 1 would ask for a per-pixel test, but
// nothing sets it, so the rectangle is the only test.
bool hits(const mtObj& r, int k) {
  return r.point_in_mask(rt::device_mouse_x(k), rt::device_mouse_y(k));
}

void take_position(mtObj& r, int k) {
  r.mt_mouse_x = rt::device_mouse_x(k);
  r.mt_mouse_y = rt::device_mouse_y(k);
}

}  // namespace

void obj_mtPool::on_create() {
  persistent = true;
  found_.reserve(64);
  order_.reserve(64);
}

void obj_mtPool::on_begin_step() {
  constexpr int n = rt::pointer_count;
  for (int k = 0; k < n; ++k) {
    mt_left_pressed[k] = rt::device_mouse_check_button_pressed(k);
    mt_left_released[k] = rt::device_mouse_check_button_released(k);
  }

  std::int64_t best_depth = no_depth;
  int winner = rt::noone;
  int win_dev = -1;

  // The receivers by handle, in creation order: a handler may destroy any of them,
  // and a handle of a destroyed one finds nothing.
  rt::World& w = rt::world();
  w.all_into(mtObj::static_kind(), found_);
  order_.clear();
  for (rt::Instance* i : found_) order_.push_back(i->id);

  for (int id : order_) {
    mtObj* r = w.find<mtObj>(id);
    if (!r || !r->mt_enable || !r->visible) continue;
    // After each handler the receiver is looked up again; gone means nothing more for it.
    auto still = [&] { return (r = w.find<mtObj>(id)) != nullptr; };

    if (r->mt_global) {
      for (int k = 0; k < n && r; ++k) {
        if (mt_left_pressed[k]) {
          take_position(*r, k);
          r->mt_devId_p = k;
          r->on_mt_global_press();
          if (!still()) break;
        }
        if (mt_left_released[k]) {
          take_position(*r, k);
          r->mt_devId_p = k;
          r->on_mt_global_release();
          if (!still()) break;
        }
      }
      if (!r) continue;
    }

    for (int k = 0; k < n; ++k) {
      bool hit = hits(*r, k);
      if (r->mt_devId_p == k) {
        r->mt_mouse_xprev = r->mt_mouse_x;
        r->mt_mouse_yprev = r->mt_mouse_y;
        take_position(*r, k);
        r->mt_over = hit ? 1 : 0;
      }
      // Strictly lower: on equal depth the receiver visited first keeps the win.
      if (mt_left_pressed[k] && hit && r->depth < best_depth) {
        best_depth = r->depth;
        winner = id;
        win_dev = k;
      }
      if (mt_left_released[k] && r->mt_devId_p == k) {
        if (hit) {
          r->on_mt_release();
          if (!still()) break;
        }
        r->on_mt_global_release();
        if (!still()) break;
        r->mt_over = 0;
        r->mt_devId_p = -1;
      }
    }
  }

  // The winner may have been destroyed by a handler visited after it.
  if (mtObj* r = w.find<mtObj>(winner)) {
    r->mt_devId_p = win_dev;
    r->mt_mouse_xprev = r->mt_mouse_x;
    r->mt_mouse_yprev = r->mt_mouse_y;
    take_position(*r, win_dev);
    r->mt_over = 1;
    r->on_mt_press();
  }

  // Nothing after the dispatcher sees this frame's presses and releases.
  rt::input_clear_pointer_edges();
}

}  // namespace pc
