// obj_spromo_btn.cpp: see obj_spromo_btn.h.
#include "services/obj_spromo_btn.h"

#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/services.h"
#include "services/obj_SPromo.h"
#include "services/promo_rules.h"
#include "shell/debug_log.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr float edge_softness = 1;  // room pixels
}  // namespace

void obj_spromo_btn::on_create() {
  obj_btn::on_create();
  sd("SPROMO: btn create");
  lay_x = x;
}

// Call it after creation: it sets the scale, the box and the icon that on_draw and on_mt_press
// rely on. The sprite loaded here is released by the destructor.
void obj_spromo_btn::setup(const std::string& link, const std::string& package, const std::string& icon,
                           const std::array<double, 4>& box, double scale) {
  url = link;
  bundle = package;
  borders = box;
  normal_scl = scale;
  image_xscale = image_yscale = scale;
  sprite_index = add_sprite(icon);
}

obj_spromo_btn::~obj_spromo_btn() { delete_sprite(sprite_index); }

void obj_spromo_btn::on_mt_press() {
  // An icon may stick out of the strip, and its cut-off part must not react. The edges themselves
  // count as inside.
  if (mt_mouse_x < borders[0] || mt_mouse_x > borders[2] || mt_mouse_y < borders[1] || mt_mouse_y > borders[3])
    return;
  obj_btn::on_mt_press();
}

void obj_spromo_btn::handle_click() {
  if (promo_offline_notice()) return;
  // A refused link leaves opened at 0 and the alarm unset, so the installation check starts only
  // after a link was really opened.
  if (!promo_url_open(url)) return;
  opened = 1;
  alarm[0] = first_check;
}

void obj_spromo_btn::on_alarm(int n) {
  if (n != 0 || opened != 1) return;
  if (rt::RQ_pack(bundle)) {
    // Arms the strip's own alarm for the next frame instead of rebuilding from here. This button's
    // alarm is not set again, so its checks end once the app is found.
    if (auto* strip = rt::world().first<obj_SPromo>()) strip->alarm[1] = 1;
  } else {
    alarm[0] = check_every;
  }
}

void obj_spromo_btn::on_draw() {
  // With no icon loaded the outline is left out as well, so no empty frame appears.
  if (sprite_index == rt::noone) return;
  const int shd = rt::shader_get("shd_spromo");
  const double w = rt::sprite_get_width(sprite_index) * image_xscale;
  const double h = rt::sprite_get_height(sprite_index) * image_yscale;
  // x and y mark the sprite's origin, while the shader gets the top-left corner. With x 200, an
  // origin offset of 50 and a scale of 0.5, left is 175.
  const double left = x - rt::sprite_get_xoffset(sprite_index) * image_xscale;
  const double top = y - rt::sprite_get_yoffset(sprite_index) * image_yscale;
  rt::shader_set(shd);
  rt::shader_set_uniform_f(rt::shader_get_uniform(shd, "softness"), edge_softness);
  // The borders hold edges, but the shader takes a position and a size: {100, 50, 400, 250} is
  // passed as 100, 50, 300, 200.
  rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "box"), static_cast<float>(borders[0]),
                            static_cast<float>(borders[1]), static_cast<float>(borders[2] - borders[0]),
                            static_cast<float>(borders[3] - borders[1]));
  rt::shader_set_uniform_f4(rt::shader_get_uniform(shd, "rect"), static_cast<float>(left),
                            static_cast<float>(top), static_cast<float>(w), static_cast<float>(h));
  rt::shader_set_uniform_f2(rt::shader_get_uniform(shd, "radius"), corner_radius, corner_radius);
  const int bol = rt::shader_get_uniform(shd, "bol");
  // Only bol changes between the two draws. The icon and its outline share the box, rect and
  // radius, so both must be drawn at the same place and scale.
  rt::shader_set_uniform_f(bol, 1);
  rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white, image_alpha);
  rt::shader_set_uniform_f(bol, 0);
  rt::draw_sprite_ext(rt::sprite_builtin("spr_spromo_outline"), 0, x, y, image_xscale, image_yscale, 0,
                      rt::c_white, image_alpha);
  // Without the reset, whatever is drawn next would still go through this shader.
  rt::shader_reset();
}

}  // namespace pc
