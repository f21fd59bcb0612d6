// obj_race_bridge.cpp: a bridge post or plank: image and fixture, joints, culling,
// the road ends and ropes it draws, and its rebuild after the pause room.
#include "race/obj_race_bridge.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "race/obj_race_control.h"
#include "shell/sprites.h"

namespace pc {

namespace {

constexpr double cull_margin = 512;   // pixels behind the camera's left edge
constexpr double plank_density = 3;
constexpr double bridge_friction = 2.1;
constexpr double bridge_damping = 0.1;   // linear and angular, 1/s
constexpr double bridge_restitution = 0.1;
constexpr int bridge_group = 1;          // the road's group
constexpr double rope_width = 4;
constexpr double post_rope_rise = 3;     // a rope ends this far above a post's origin
constexpr double road_end_reach = 50;    // the road end's corner from the post

// A point given in a piece's own frame (lx along its angle, ly at right angles,
// y down), in the room.
void local_to_room(const rt::Instance& i, double lx, double ly, double& px, double& py) {
  const double a = i.image_angle * M_PI / 180;
  px = i.x + lx * std::cos(a) + ly * std::sin(a);
  py = i.y - lx * std::sin(a) + ly * std::cos(a);
}

}  // namespace

void obj_race_bridge::on_user(int n) {
  if (n == ev_build_body) build_body();
}

void obj_race_bridge::build_body() {
  const obj_race_control* rc = race_control();
  if (rc) {
    if (corner == 1)
      sprite_index = rc->spr_bridge_corner;
    else
      sprite_index = rt::irandom(1) == 0 ? rc->spr_bridge_1 : rc->spr_bridge_2;
  }
  bind_fixture();
}

void obj_race_bridge::bind_fixture() {
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
  const bool image = rt::sprite_exists(sprite_index);
  // Without its image a piece still gets the planks' size, so the bridge holds.
  const double w = image ? rt::sprite_get_width(sprite_index) : plank_w;
  const double h = image ? rt::sprite_get_height(sprite_index) : 14;
  rt::FixtureDef d;
  d.box_from_origin(w, h);
  d.group = bridge_group;
  d.friction = bridge_friction;
  d.linear_damping = bridge_damping;
  d.angular_damping = bridge_damping;
  d.restitution = bridge_restitution;
  if (corner == 1) {
    d.sensor = true;  // a fixed post nothing bumps into
  } else {
    d.density = plank_density;
  }
  fix_grnd_id = rt::physics_fixture_bind(d, *this);
  rt::phy_active_set(*this, true);
}

void obj_race_bridge::join_previos(double frequency) {
  if (joint_id != rt::noone) rt::physics_joint_delete(joint_id);
  joint_id = rt::noone;
  const obj_race_bridge* p = rt::world().find<obj_race_bridge>(previos);
  if (!p) return;
  rt::DistanceJointDef j;
  if (numb == 0) {
    j.ax = p->x;
    j.ay = p->y;
  } else {
    local_to_room(*p, plank_w, 0, j.ax, j.ay);
  }
  j.bx = x;
  j.by = y;
  j.frequency = frequency;
  j.damping_ratio = 0;
  j.collide_connected = true;
  joint_id = rt::physics_joint_distance_create(*p, *this, j);
}

void obj_race_bridge::own_rope_point(double& px, double& py) const {
  const double h = rt::sprite_exists(sprite_index) ? rt::sprite_get_height(sprite_index) : 0;
  local_to_room(*this, 0, -h / 2, px, py);
}

void obj_race_bridge::rope_end_point(double& px, double& py) const {
  if (corner == 1) {
    px = x;
    py = y - post_rope_rise;
    return;
  }
  const bool image = rt::sprite_exists(sprite_index);
  const double w = image ? rt::sprite_get_width(sprite_index) : 0;
  const double h = image ? rt::sprite_get_height(sprite_index) : 0;
  local_to_room(*this, w - 2, -h / 2, px, py);
}

void obj_race_bridge::on_step() {
  const obj_race_control* rc = race_control();
  if (rc && x < rc->cam_x - cull_margin) rt::world().destroy(this);
}

void obj_race_bridge::on_destroy() {
  if (joint_id != rt::noone) rt::physics_joint_delete(joint_id);
  joint_id = rt::noone;
  if (fix_grnd_id != rt::noone) rt::physics_remove_fixture(*this, fix_grnd_id);
  fix_grnd_id = rt::noone;
  // The right post goes last of its bridge: the gap's slots come back.
  if (corner == 1 && left == 0)
    if (obj_race_control* rc = race_control()) rc->free_ground += rc->bridge_len;
}

void obj_race_bridge::on_room_start() {
  // The body turns back to the angle it had when the room was left, once the
  // fixture and joint are made anew.
  const double angle = image_angle;
  bind_fixture();
  join_previos(rebuilt_frequency);  // none when the piece on the left is gone
  rt::phy_rotation_set(*this, -angle);
  rt::phy_active_set(*this, true);
}

void obj_race_bridge::on_draw() {
  const obj_race_control* rc = race_control();
  if (corner == 1 && rc && rt::sprite_exists(rc->spr_ground_corner)) {
    if (left == 1)
      rt::draw_sprite_ext(rc->spr_ground_corner, 0, x - road_end_reach, y, 1, 1, 0, rt::c_white, 1);
    else
      rt::draw_sprite_ext(rc->spr_ground_corner, 0, x + road_end_reach, y, -1, 1, 0, rt::c_white, 1);
  }
  if (const obj_race_bridge* p = rt::world().find<obj_race_bridge>(previos)) {
    double x1, y1, x2, y2;
    own_rope_point(x1, y1);
    p->rope_end_point(x2, y2);
    const int colour = rt::draw_get_colour();
    rt::draw_set_colour(rt::make_colour_rgb(128, 0, 0));
    rt::draw_line_width(x1, y1, x2, y2, rope_width);
    rt::draw_set_colour(colour);
  }
  self_draw(*this);
}

}  // namespace pc
