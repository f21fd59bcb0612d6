// obj_race_handcuffs.cpp: the handcuffs' flight, their hold and the chain.
#include "race/obj_race_handcuffs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_samokat.h"
#include "race/robber_link.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

// After on_destroy both ids are already noone; the deletes here matter when the object goes
// without that event.
obj_race_handcuffs::~obj_race_handcuffs() {
  delete_sprite(sprite_index);
  delete_sprite(chain);
}

void obj_race_handcuffs::on_create() {
  sprite_index = add_sprite("game_misc/race/handcuffs_1.png");
  chain = add_sprite("game_misc/race/handcuffs_2.png", 0, 0);
  if (const obj_race_car* c = rt::world().first<obj_race_car>()) car = c->id;
  if (const obj_race_control* rc = race_control()) snd_chain = sound_play(1, rc->loaded_chain, 1);
}

void obj_race_handcuffs::on_destroy() {
  audio_stop(snd_chain);
  snd_chain = rt::noone;
  delete_sprite(sprite_index);
  delete_sprite(chain);
  sprite_index = chain = rt::noone;
}

// Runs in two phases split by catched: in flight the position is worked out anew from the window,
// afterwards it is pinned to the robber. The robber and its link are looked up each step, since
// either may be gone.
void obj_race_handcuffs::on_step() {
  auto& w = rt::world();
  obj_race_robber* r = w.find<obj_race_robber>(rob);
  RobberLink* l = robber_link(rob);
  if (!r || !l) {
    w.destroy(this);
    return;
  }
  // This runs in flight too, so a link found in state 8 is put into 5 before the handcuffs arrive.
  if (l->state == 8) l->state = 5;
  const double tx = r->x, ty = r->y - above;
  if (catched == 0) {
    // Tests the x left by the previous step. At 60 fps perc grows by 1/30: with window and robber
    // standing 400 pixels apart, 13.3 remain after 29 steps, and the 30th fastens.
    if (std::abs(tx - x) > reach) {
      perc = std::min(1.0, perc + 2.0 / w.room_speed());
      const obj_race_car* c = w.find<obj_race_car>(car);
      const double wx = c ? c->window_x : x, wy = c ? c->window_y : y;
      x = wx + (tx - wx) * perc;
      y = wy + (ty - wy) * perc;
      return;
    }
    catched = 1;
    // Read before "floating" replaces it, because the samokat test below still needs the old
    // animation.
    const std::string anim = r->sprite_index != rt::noone ? rt::skeleton_animation_get(*r) : "";
    if (r->sprite_index != rt::noone) rt::skeleton_animation_set(*r, "floating");
    l->perc = 1;
    // A greater depth lies further back, so the handcuffs and chain are drawn behind the robber.
    depth = r->depth + 1;
    if (l->on_samokat == 1 || anim == "samokat_take") {
      const obj_race_control* rc = race_control();
      w.create<obj_race_samokat>(r->x, r->y, rc ? rc->depth_samokat : -16);
    }
    l->state = 5;
  }
  x = tx;
  y = ty;
}

void obj_race_handcuffs::on_draw() {
  auto& w = rt::world();
  const obj_race_robber* r = w.find<obj_race_robber>(rob);
  if (!r) return;
  const obj_race_car* c = w.find<obj_race_car>(car);
  const double wx = c ? c->window_x : x, wy = c ? c->window_y : y;
  const double a = road_direction(wx, wy, r->x, r->y - above);
  image_angle = a;
  if (rt::sprite_exists(chain)) {
    const double h = rt::sprite_get_height(chain), cw = rt::sprite_get_width(chain);
    // Length of the chain in image widths; the floor of 1 avoids dividing by zero. With an image
    // 50 wide and 200 pixels to span, len is 4 and the texture runs to 8: eight links of 25
    // pixels, half size like the strip's height.
    const double len = std::hypot(x - wx, y - wy) / std::max(cw, 1.0);
    // Across the strip: a quarter of the chain's height to each side of its line.
    const double rad = a * M_PI / 180;
    // With y down the chain runs along (cos, -sin), so (sin, cos) is square to it; at angle 0 the
    // offset is purely vertical.
    const double nx = std::sin(rad) * h / 4, ny = std::cos(rad) * h / 4;
    const int buf = rt::vertex_create_buffer();
    rt::vertex_begin(buf);
    rt::vertex_add(buf, wx - nx, wy - ny, rt::c_white, 1, 0, 0);
    rt::vertex_add(buf, wx + nx, wy + ny, rt::c_white, 1, 0, 1);
    rt::vertex_add(buf, x - nx, y - ny, rt::c_white, 1, 2 * len, 0);
    rt::vertex_add(buf, x + nx, y + ny, rt::c_white, 1, 2 * len, 1);
    rt::vertex_end(buf);
    // Texture coordinates beyond 1 tile only with repeat on; it is switched off again so later
    // drawing is unaffected.
    rt::gpu_set_texrepeat(true);
    rt::vertex_submit(buf, rt::Prim::triangle_strip, chain);
    rt::gpu_set_texrepeat(false);
    rt::vertex_delete_buffer(buf);
  }
  if (catched == 0 && sprite_index != rt::noone)
    rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, a, rt::c_white, image_alpha);
}

// Its sounds stop with the race room (kept only while frozen for the pause room).
void obj_race_handcuffs::on_room_end() {
  auto& w = rt::world();
  if (!w.room_persistent(w.room())) w.destroy(this);
}

}  // namespace pc
