// physics_joints.cpp: wheel and distance joints between two instances' bodies.
// Depends on: physics_world.h; Box2D.
#include <cmath>

#include "platform/physics/physics_world.h"

namespace rt {

namespace {

struct Pair {
  PhysicsWorld* pw = nullptr;
  b2Body* a = nullptr;
  b2Body* b = nullptr;
};

// Gives both bodies or, when they are the same, neither. One may still be null when only one
// instance has a body, so callers test both.
Pair bodies_of(InstRef a, InstRef b) {
  Pair p;
  p.pw = physics_world_of_room(false);
  if (!p.pw) return p;
  const World& w = *World::current();
  p.a = p.pw->body(w, a.id);
  p.b = p.pw->body(w, b.id);
  if (p.a == p.b) p.a = p.b = nullptr;  // a body cannot be joined to itself
  return p;
}

b2Joint* find_joint(int joint) {
  PhysicsWorld* pw = physics_world_of_room(false);
  return pw ? pw->joint(*World::current(), joint) : nullptr;
}

// The type test has to come before the cast: a distance joint's handle gives null here, which
// makes the motor calls below do nothing or read 0 or false.
b2WheelJoint* find_wheel(int joint) {
  b2Joint* j = find_joint(joint);
  return j && j->GetType() == e_wheelJoint ? static_cast<b2WheelJoint*>(j) : nullptr;
}

// A spring of `hz` and damping ratio `zeta` between the two bodies' masses.
void spring(float& stiffness, float& damping, double hz, double zeta, const b2Body* a, const b2Body* b) {
  // Both zero means no spring, the result for hz of 0 or less.
  stiffness = damping = 0.0f;
  if (hz > 0) b2LinearStiffness(stiffness, damping, static_cast<float>(hz), static_cast<float>(zeta), a, b);
}

}  // namespace

int physics_joint_wheel_create(InstRef a, InstRef b, const WheelJointDef& def) {
  Pair p = bodies_of(a, b);
  if (!p.a || !p.b) return noone;
  double len = std::hypot(def.axis_x, def.axis_y);
  // Box2D needs a unit axis: (3, 4) becomes (0.6, 0.8). A zero axis cannot be normalised and falls
  // back to straight down the room.
  b2Vec2 axis = len > 0 ? b2Vec2(static_cast<float>(def.axis_x / len), static_cast<float>(def.axis_y / len))
                        : b2Vec2(0.0f, 1.0f);
  b2WheelJointDef jd;
  // Initialize converts the room anchor and axis into each body's own frame from where the bodies
  // are now, so both must be in place and turned before the joint is made.
  jd.Initialize(p.a, p.b, PhysicsWorld::metres(def.anchor_x, def.anchor_y), axis);
  jd.enableMotor = def.motor;
  jd.motorSpeed = p.pw->spin_in(def.motor_speed);
  jd.maxMotorTorque = static_cast<float>(def.max_torque);
  // The stiffness is worked out from the masses at this moment. Fixtures bound or masses set later
  // do not retune it, so the body's mass should be final first.
  spring(jd.stiffness, jd.damping, def.frequency, def.damping_ratio, p.a, p.b);
  jd.collideConnected = def.collide_connected;
  return p.pw->add_joint(jd);
}

int physics_joint_distance_create(InstRef a, InstRef b, const DistanceJointDef& def) {
  Pair p = bodies_of(a, b);
  if (!p.a || !p.b) return noone;
  b2DistanceJointDef jd;
  jd.Initialize(p.a, p.b, PhysicsWorld::metres(def.ax, def.ay), PhysicsWorld::metres(def.bx, def.by));
  // Must follow Initialize, which sets these three from the anchors' distance. Equal limits make a
  // rigid rod; a length of 0 counts as given.
  if (def.length >= 0) jd.length = jd.minLength = jd.maxLength = PhysicsWorld::metres(def.length);
  // Comes after the length is set, since it widens the limits but leaves jd.length as the rest
  // length.
  if (def.frequency > 0) {
    // A spring pulls and pushes about its rest length; Box2D wants its limits apart.
    jd.minLength = 0.0f;
    jd.maxLength = FLT_MAX;
    spring(jd.stiffness, jd.damping, def.frequency, def.damping_ratio, p.a, p.b);
  }
  jd.collideConnected = def.collide_connected;
  return p.pw->add_joint(jd);
}

void physics_joint_delete(int joint) {
  if (PhysicsWorld* pw = physics_world_of_room(false)) pw->remove_joint(joint);
}

bool physics_joint_exists(int joint) { return find_joint(joint) != nullptr; }

void physics_joint_motor_enable(int joint, bool on) {
  if (b2WheelJoint* j = find_wheel(joint)) j->EnableMotor(on);
}

bool physics_joint_motor_enabled(int joint) {
  b2WheelJoint* j = find_wheel(joint);
  return j && j->IsMotorEnabled();
}

void physics_joint_motor_speed_set(int joint, double deg_per_frame) {
  // A wheel was found, so the room has a physics world and the second lookup needs no null test.
  if (b2WheelJoint* j = find_wheel(joint)) j->SetMotorSpeed(physics_world_of_room(false)->spin_in(deg_per_frame));
}

// The speed the motor aims for, not how fast the wheel really turns.
double physics_joint_motor_speed(int joint) {
  b2WheelJoint* j = find_wheel(joint);
  return j ? physics_world_of_room(false)->spin_out(j->GetMotorSpeed()) : 0;
}

void physics_joint_max_torque_set(int joint, double torque) {
  if (b2WheelJoint* j = find_wheel(joint)) j->SetMaxMotorTorque(static_cast<float>(torque));
}

// The rest length stays the same while a spring stretches; it is not the anchors' present
// distance.
double physics_joint_length(int joint) {
  b2Joint* j = find_joint(joint);
  if (!j || j->GetType() != e_distanceJoint) return 0;
  return PhysicsWorld::pixels(static_cast<b2DistanceJoint*>(j)->GetLength());
}

double physics_joint_frequency(int joint) {
  b2Joint* j = find_joint(joint);
  if (!j) return 0;
  // Stays 0 for any other joint type, which then reads as no spring.
  float k = 0;
  if (j->GetType() == e_distanceJoint)
    k = static_cast<b2DistanceJoint*>(j)->GetStiffness();
  else if (j->GetType() == e_wheelJoint)
    k = static_cast<b2WheelJoint*>(j)->GetStiffness();
  // The mass the spring was tuned with (b2LinearStiffness): both bodies' reduced
  // mass, or the one moving body's; stiffness = mass * (2 pi f)^2.
  const double ma = j->GetBodyA()->GetMass(), mb = j->GetBodyB()->GetMass();
  // Masses of 2 and 2 give 1. A static body has mass 0, so 3 and 0 give 3, the moving body's own
  // mass.
  const double m = ma > 0 && mb > 0 ? ma * mb / (ma + mb) : (ma > 0 ? ma : mb);
  // Also avoids dividing by zero when neither body has mass.
  if (k <= 0 || m <= 0) return 0;
  // The formula above solved for f: stiffness 4 on mass 1 gives 2 / (2 pi), about 0.32 Hz. With
  // the stiffness fixed, four times the mass halves the result.
  return std::sqrt(k / m) / (2 * M_PI);
}

}  // namespace rt
