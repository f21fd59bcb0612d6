// room_flow.cpp: room_goto_ext, room_goto_anm and fitToScreen.
//
// fitToScreen keeps the display's aspect in the visible area. With k = dw / dh:
//   k > 1.78:  nw = H * dw / dh wide, the room's full height; the view is centred
//              across at floor((W - nw) / 2), deltaW keeps the fraction.
//   k <= 1.78: nh = W * dh / dw high, the room's full width; centred down likewise.
// GUI units equal room units of the visible area, so gui_sc = dw / game_w.
// Depends on: platform/core/world.h, platform/gfx (view, port, GUI layer, application
// surface), globals.h, screen_cover.h, debug_log.h.
#include "shell/room_flow.h"

#include <cmath>
#include <string>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "shell/debug_log.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "shell/screen_cover.h"

namespace pc {

namespace {
constexpr double max_k = 1.78;  // widest display that still shows the room's full width
std::string num(double v) { return rt::number_text(v); }
}  // namespace

void room_goto_ext(int room) {
  room_next_ = room;
  rt::room_goto(room);
}

void room_goto_anm(int room) {
  if (auto* ctl = rt::world().first<obj_persistent_controller>())
    cover_start_room(*ctl, room);
  else
    room_goto_ext(room);  // no controller to carry a cover: change at once
}

void fitToScreen() {
  const double dw = display_w, dh = display_h;
  // A minimised desk window reports no size: keep the last fitting.
  if (!(dw > 0 && dh > 0)) return;
  const double W = rt::world().room_width(), H = rt::world().room_height();

  const double k = dw / dh;
  sd("kk = " + num(k));
  if (k > max_k) {
    sd("kk > max_k");
    const double nw = H * dw / dh;
    const double xv = std::floor((W - nw) / 2);
    rt::view_set(xv, 0, nw, H);
    sd("nw=" + num(nw) + " room_width=" + num(W) + " xv=" + num(xv));
    deltaW = (W - nw) / 2;
    deltaH = 0;
    game_w = nw;
    game_h = H;
  } else {
    sd("kk <= max_k");
    const double nh = W * dh / dw;
    const double yv = std::floor((H - nh) / 2);
    rt::view_set(0, yv, W, nh);
    sd("nh=" + num(nh) + " room_height=" + num(H) + " yv=" + num(yv));
    deltaW = 0;
    deltaH = (H - nh) / 2;
    game_w = W;
    game_h = nh;
  }
  gui_sc = dw / game_w;
  rt::gui_set_size(game_w, game_h);
  rt::port_set(0, 0, static_cast<int>(dw), static_cast<int>(dh));
  rt::application_surface_resize(static_cast<int>(dw), static_cast<int>(dh));
}

}  // namespace pc
