// pause.cpp: pause_game, unpause_game, the blurred snapshot and open_gallery.
// Depends on: pause.h and the headers named there.
#include "shell/pause.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/room_flow.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr int snapshot_width = 128;  // pixels

// The camera view of a frozen room, kept with the room's own state.
struct PausedView : rt::RoomAttachment {
  double x = 0, y = 0, w = 0, h = 0;  // room pixels
};

void free_work_surfaces() {
  for (int* s : {&blur_surf_1, &blur_surf_2}) {
    rt::surface_free(*s);
    *s = -1;
  }
}

// A work surface of w x h pixels: the one that is there, resized when need be, or a
// new one. False when none can be had.
bool work_surface(int& surf, int w, int h) {
  if (rt::surface_exists(surf) &&
      (rt::surface_get_width(surf) != w || rt::surface_get_height(surf) != h))
    rt::surface_resize(surf, w, h);  // a failed resize frees it
  if (!rt::surface_exists(surf)) surf = rt::surface_create(w, h);
  return rt::surface_exists(surf);
}

// Draws `src` into `dest` through the bound blur shader with the step (sx, sy).
void blur_pass(int src, int dest, int uniform, float sx, float sy) {
  rt::shader_set_uniform_f2(uniform, sx, sy);
  rt::surface_set_target(dest);
  rt::draw_surface(src, 0, 0);
  rt::surface_reset_target();
}

}  // namespace

void free_pause_snapshot() {
  delete_sprite(pause_blur);
  pause_blur = rt::noone;
}

void pause_game() {
  rt::World& w = rt::world();
  const int room = w.room();
  if (room == rm_pause) return;
  w.room_set_persistent(room, true);
  pause_room = room;
  const rt::ViewState& v = rt::view_state();
  auto kept = std::make_unique<PausedView>();
  kept->x = v.view_x;
  kept->y = v.view_y;
  kept->w = v.view_w;
  kept->h = v.view_h;
  w.attach(std::move(kept));
  // A second pause before the room has changed must not leave the first
  // snapshot behind.
  free_pause_snapshot();
  pause_blur = get_blur_back(snapshot_width);
  rt::audio_pause_all();
  room_goto_ext(rm_pause);
}

void unpause_game() { unpause_game(pause_room); }

void unpause_game(int room) {
  free_pause_snapshot();
  after_pause_room = room;
  room_goto_ext(pause_room);
}

void open_gallery() {
  gallery = 1;
  pause_game();
}

void stop_every_sound() {
  rt::World& w = rt::world();
  for (obj_sound* s : w.all<obj_sound>()) {
    s->stop = 1;
    w.destroy(s);
  }
  rt::audio_stop_all();
}

void restore_paused_view() {
  if (const PausedView* v = rt::world().attachment<PausedView>()) rt::view_set(v->x, v->y, v->w, v->h);
}

int get_blur_back(int w) {
  const int frame = rt::application_surface();
  if (!rt::surface_exists(frame) || w <= 0) return -1;
  const int fw = rt::surface_get_width(frame), fh = rt::surface_get_height(frame);
  if (fw <= 0 || fh <= 0) return -1;
  const int h = std::max(1, static_cast<int>(std::lround(w * (static_cast<double>(fh) / fw))));
  if (!work_surface(blur_surf_1, w, h) || !work_surface(blur_surf_2, w, h)) {
    free_work_surfaces();
    return -1;
  }

  // The frame scaled down onto opaque white; with blending and alpha writes off the
  // snapshot stays opaque through every pass.
  rt::surface_set_target(blur_surf_1);
  rt::draw_clear_alpha(rt::c_white, 1);
  rt::gpu_set_blendenable(false);
  rt::gpu_set_colorwriteenable(true, true, true, false);
  rt::draw_surface_stretched(frame, 0, 0, w, h);
  rt::surface_reset_target();

  // Two rounds of a horizontal and a vertical pass; both steps are one pixel of
  // the width.
  const int shd = rt::shader_get("shd_blur_5");
  const int ps = rt::shader_get_uniform(shd, "v_ps");
  rt::shader_set(shd);
  const float step = 1.0f / static_cast<float>(w);
  for (int round = 0; round < 2; ++round) {
    blur_pass(blur_surf_1, blur_surf_2, ps, step, 0);
    blur_pass(blur_surf_2, blur_surf_1, ps, 0, step);
  }
  rt::shader_reset();
  rt::gpu_set_blendenable(true);
  rt::gpu_set_colorwriteenable(true, true, true, true);

  const int spr = rt::sprite_create_from_surface(blur_surf_1, 0, 0, w, h, 0, 0);
  free_work_surfaces();
  return spr;
}

}  // namespace pc
