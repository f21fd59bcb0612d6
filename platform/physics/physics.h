// physics.h: 2D rigid-body physics (Box2D 2.4) in the runtime's units.
//
// Each room has its own physics world, kept with the room's visit (frozen with a
// persistent room, back when it is entered again). It is made on first use in the
// room or by physics_world_create. Bodies belong to instances: binding the first
// fixture to an instance gives it a body at its x, y and drawn angle. After the
// step event of every frame the world is stepped (physics_attach), each moving
// body's position and angle are copied to its instance (x, y, image_angle) and the
// contact events are delivered (Instance::on_collision).
//
// Units, everywhere in this header unless a field says otherwise:
//   lengths and positions   room pixels, y down
//   velocities              pixels per frame
//   drawn angles            degrees counter-clockwise on the screen (image_angle)
//   body rotation           degrees, the negative of the drawn angle: positive turns
//                           clockwise on the screen ("a quarter turn counter-clockwise"
//                           is body rotation -90)
//   angular velocity        degrees per frame, in the sense of the body rotation
//   mass kg, density kg/m^2, force N, impulse N*s, torque N*m, frequency Hz
//                           (Box2D's own units, at the scale of physics_units.h)
// A body's x, y and image_angle are outputs: writing them does not move the body;
// phy_position_set and phy_rotation_set teleport it.
//
// Collision groups: two fixtures collide only when they share a positive group.
// The same negative group never collides, and different groups never do, group 0
// included: a fixture in a group of its own (as 10 for a car's counter-wheels, which
// has no other member within reach) touches nothing. Sensors follow the same rule
// and report their overlaps as contacts without pushing anything.
//
// Every call but physics_attach and physics_step works on the current room of the
// current World (World::current()). Fixtures and joints are integer handles (-4
// none), never reused. Instances are taken by handle, reference or pointer; a stale
// handle, a destroyed instance or one without a body makes a call do nothing and
// return 0 or false (positions and rotation read the instance's own fields then).
// Depends on: platform/core (instance.h, world.h), physics_units.h; Box2D.
#pragma once

#include <vector>

#include "platform/core/instance.h"
#include "platform/physics/physics_units.h"

namespace rt {

class World;

// An instance named by handle, reference or pointer (null is none).
struct InstRef {
  int id;
  InstRef(int handle) : id(handle) {}
  InstRef(const Instance& i) : id(i.id) {}
  InstRef(const Instance* i) : id(i ? i->id : noone) {}
};

struct PhysicsPoint {
  double x, y;  // pixels
};

// ---- the world -------------------------------------------------------------------

// Registers the after-step hook on `w` (call once per World): every frame it runs
// physics_step(w).
void physics_attach(World& w);
// One frame of the current room's world: bodies of instances that no longer exist
// are removed, the world takes its sub-steps, moving bodies are copied to their
// instances, then the contact events are delivered. Nothing when the room has no
// physics world.
void physics_step(World& w);

// Gives the current room its physics world (default gravity and sub-steps) unless
// it has one already.
void physics_world_create();
bool physics_world_exists();
// Gravity in pixels per frame^2 (default: 0, physics_gravity_pixels).
void physics_world_gravity(double gx, double gy);
// Box2D steps per frame, at least 1 (default physics_substeps).
void physics_world_update_iterations(int substeps);
// Bodies alive in every physics world, frozen rooms' included (a body of an ended
// instance counts until the next step removes it).
int physics_body_count();

// ---- fixtures ----------------------------------------------------------------------

// What a fixture is made of; a plain value, reusable for any number of binds.
struct FixtureDef {
  enum class Shape { none, box, polygon, circle };
  Shape shape = Shape::none;
  double half_w = 0, half_h = 0;     // box: half-extents
  double centre_x = 0, centre_y = 0;  // box: its centre in the instance's frame
  std::vector<PhysicsPoint> points;  // polygon: in the instance's frame
  double radius = 0;                 // circle, centred on the instance's origin

  // Density 0 makes a fixed (static) body, unless the body already moves; a
  // positive density makes a moving (dynamic) body.
  double density = 0;
  double friction = 0.2;
  double restitution = 0;
  double linear_damping = 0;   // 1/s, set on the body at bind
  double angular_damping = 0;  // 1/s, set on the body at bind
  bool sensor = false;
  int group = 0;               // collision group, see above
  bool kinematic = false;      // body moved only by its velocity
  bool awake = true;           // a new body starts awake
  bool bullet = false;         // continuous collision against moving bodies too

  // A box centred on the origin, by half-extents.
  FixtureDef& box(double hw, double hh);
  // A box from the origin to (w, h), that is right of and below it for positive w, h.
  FixtureDef& box_from_origin(double w, double h);
  // A convex polygon of 3 to 8 points in either winding (a non-convex list stands
  // for its hull). Too many points or no area: the bind fails.
  FixtureDef& polygon(std::vector<PhysicsPoint> pts);
  FixtureDef& circle(double r);
};

// Binds a fixture to the instance (making its body when it has none) and returns
// the fixture's handle, or -4 when the instance is gone or the shape is invalid.
// Binding or removing a fixture recomputes the body's mass from the densities.
int physics_fixture_bind(const FixtureDef& def, InstRef inst);
// Removes one fixture of the instance (the body stays, without it).
void physics_remove_fixture(InstRef inst, int fixture);
// Removes every fixture of the instance; its body and joints stay.
void physics_remove_all_fixtures(InstRef inst);
bool physics_fixture_exists(int fixture);
// Fixtures bound to the instance's body now (0 without a body).
int physics_fixture_count(InstRef inst);
// Removes the instance's body with its fixtures and joints.
void physics_body_destroy(InstRef inst);
bool physics_has_body(InstRef inst);

// ---- body properties ---------------------------------------------------------------

double phy_position_x(InstRef inst);
double phy_position_y(InstRef inst);
// Teleports the body (and the instance's x, y) to a room position.
void phy_position_set(InstRef inst, double x, double y);
double phy_rotation(InstRef inst);
// Turns the body (image_angle becomes -deg).
void phy_rotation_set(InstRef inst, double deg);
double phy_speed_x(InstRef inst);
double phy_speed_y(InstRef inst);
double phy_speed(InstRef inst);  // length of the velocity
void phy_speed_set(InstRef inst, double vx, double vy);
double phy_angular_velocity(InstRef inst);
void phy_angular_velocity_set(InstRef inst, double deg_per_frame);
// An inactive body is out of the world: it neither moves nor touches anything.
bool phy_active(InstRef inst);
void phy_active_set(InstRef inst, bool on);
bool phy_awake(InstRef inst);
double phy_mass(InstRef inst);
// Rotational inertia about the body's origin, kg*m^2.
double phy_inertia(InstRef inst);
// Sets the mass, puts the centre of mass at the body's origin and keeps the
// rotational inertia about the origin. Binding or removing a fixture afterwards
// recomputes the mass from the densities again.
void phy_mass_set(InstRef inst, double mass);
// Impulse (N*s) and force (N) at a room point; the force acts over the whole next
// frame (all its sub-steps).
void physics_apply_impulse(InstRef inst, double px, double py, double ix, double iy);
void physics_apply_force(InstRef inst, double px, double py, double fx, double fy);

// ---- joints --------------------------------------------------------------------

struct WheelJointDef {
  double anchor_x = 0, anchor_y = 0;  // room point, usually the wheel's centre
  double axis_x = 0, axis_y = 1;      // suspension direction in the room (normalised)
  bool motor = false;
  double motor_speed = 0;             // degrees per frame of the wheel relative to the
                                      // first body; positive rolls to +x on the ground
  double max_torque = 0;              // N*m
  double frequency = 0;               // spring, Hz; 0: no spring, free along the axis
  double damping_ratio = 0;
  bool collide_connected = false;
};
// Wheel joint between a (the chassis) and b (the wheel); -4 when either has no body.
int physics_joint_wheel_create(InstRef a, InstRef b, const WheelJointDef& def);

struct DistanceJointDef {
  double ax = 0, ay = 0;         // anchor on a, room point
  double bx = 0, by = 0;         // anchor on b, room point
  double length = -1;            // rest length; negative: the anchors' distance now
  double frequency = 0;          // spring, Hz; 0: a rigid rod
  double damping_ratio = 0;
  bool collide_connected = false;
};
int physics_joint_distance_create(InstRef a, InstRef b, const DistanceJointDef& def);

void physics_joint_delete(int joint);
bool physics_joint_exists(int joint);
// Wheel joints only; other joints ignore them and read 0 or false.
void physics_joint_motor_enable(int joint, bool on);
bool physics_joint_motor_enabled(int joint);
void physics_joint_motor_speed_set(int joint, double deg_per_frame);
double physics_joint_motor_speed(int joint);
void physics_joint_max_torque_set(int joint, double torque);
// Distance joints only: the rest length.
double physics_joint_length(int joint);
// Wheel and distance joints: the spring's frequency in Hz, from its stiffness and
// the two bodies' masses as they are now (0: no spring, or no such joint).
double physics_joint_frequency(int joint);

// ---- queries -------------------------------------------------------------------

// Whether the instance's fixtures, placed at (x, y) with drawn angle `angle`,
// overlap a fixture of any instance of kind `k` (descendants included; sensors
// count; groups do not matter; the instance itself never counts).
bool physics_test_overlap(InstRef inst, double x, double y, double angle, const Kind& k);
template <class T>
bool physics_test_overlap(InstRef inst, double x, double y, double angle) {
  return physics_test_overlap(inst, x, y, angle, T::static_kind());
}

// ---- debug drawing -----------------------------------------------------------------

struct PhysicsLine {
  double x1, y1, x2, y2;  // room pixels
  int colour;             // 0xBBGGRR
};
// Off by default (the desk build switches it on).
void physics_debug_set(bool on);
bool physics_debug_on();
// The current room's shapes and joints as line segments; empty while off.
std::vector<PhysicsLine> physics_debug_lines();

}  // namespace rt
