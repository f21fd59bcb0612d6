// physics_body.cpp: a body's position, rotation, velocities, flags, mass and pushes,
// read and written in the runtime's units.
// Depends on: physics_world.h; Box2D.
#include <cmath>

#include "platform/physics/physics_world.h"

namespace rt {

namespace {

// Carries the world along with the body, because the velocity and spin conversions are members of
// that world, while pixels, metres and degrees are static. It tests true only when a body was
// found; pw may be set without one.
struct Found {
  PhysicsWorld* pw = nullptr;
  b2Body* body = nullptr;
  explicit operator bool() const { return body != nullptr; }
};

// Looks the body up afresh for each call, so no b2Body pointer outlives the call that uses it.
// World::current() is dereferenced only once the room has given a physics world.
Found find_body(InstRef inst) {
  Found f;
  f.pw = physics_world_of_room(false);
  if (f.pw) f.body = f.pw->body(*World::current(), inst.id);
  return f;
}

Instance* instance_of(InstRef inst) { return World::current() ? World::current()->find(inst.id) : nullptr; }

}  // namespace

// The body's position wins over the instance's own x, so a direct write to x does not show here
// while a body exists. An instance that is gone reads 0.
double phy_position_x(InstRef inst) {
  if (Found f = find_body(inst)) return PhysicsWorld::pixels(f.body->GetPosition().x);
  Instance* i = instance_of(inst);
  return i ? i->x : 0;
}

double phy_position_y(InstRef inst) {
  if (Found f = find_body(inst)) return PhysicsWorld::pixels(f.body->GetPosition().y);
  Instance* i = instance_of(inst);
  return i ? i->y : 0;
}

void phy_position_set(InstRef inst, double x, double y) {
  Found f = find_body(inst);
  if (!f) return;
  // SetTransform sets position and angle together, so the present angle is handed back to keep it.
  f.body->SetTransform(PhysicsWorld::metres(x, y), f.body->GetAngle());
  // SetTransform does not wake a sleeping body; left asleep, one moved into mid-air would hang
  // there.
  f.body->SetAwake(true);
  Instance* i = instance_of(inst);
  // Written here as well, since the step copies only moving bodies back: a fixed body's instance
  // would otherwise keep its old place.
  i->x = x;
  i->y = y;
}

double phy_rotation(InstRef inst) {
  if (Found f = find_body(inst)) return PhysicsWorld::degrees(f.body->GetAngle());
  Instance* i = instance_of(inst);
  // The signs are opposite: an image_angle of 90 reads as a rotation of -90.
  return i ? -i->image_angle : 0;
}

void phy_rotation_set(InstRef inst, double deg) {
  Found f = find_body(inst);
  if (!f) return;
  f.body->SetTransform(f.body->GetPosition(), PhysicsWorld::radians(deg));
  f.body->SetAwake(true);
  // The angle is not wrapped: 450 leaves image_angle at -450.
  instance_of(inst)->image_angle = -deg;
}

double phy_speed_x(InstRef inst) {
  Found f = find_body(inst);
  return f ? f.pw->velocity_out(f.body->GetLinearVelocity().x) : 0;
}

double phy_speed_y(InstRef inst) {
  Found f = find_body(inst);
  return f ? f.pw->velocity_out(f.body->GetLinearVelocity().y) : 0;
}

double phy_speed(InstRef inst) {
  Found f = find_body(inst);
  return f ? f.pw->velocity_out(f.body->GetLinearVelocity().Length()) : 0;
}

void phy_speed_set(InstRef inst, double vx, double vy) {
  // Box2D ignores this on a static body, and a velocity other than zero wakes a sleeping one.
  if (Found f = find_body(inst)) f.body->SetLinearVelocity(b2Vec2(f.pw->velocity_in(vx), f.pw->velocity_in(vy)));
}

double phy_angular_velocity(InstRef inst) {
  Found f = find_body(inst);
  return f ? f.pw->spin_out(f.body->GetAngularVelocity()) : 0;
}

void phy_angular_velocity_set(InstRef inst, double deg_per_frame) {
  if (Found f = find_body(inst)) f.body->SetAngularVelocity(f.pw->spin_in(deg_per_frame));
}

bool phy_active(InstRef inst) {
  Found f = find_body(inst);
  return f && f.body->IsEnabled();
}

void phy_active_set(InstRef inst, bool on) {
  if (Found f = find_body(inst)) f.body->SetEnabled(on);
}

bool phy_awake(InstRef inst) {
  Found f = find_body(inst);
  return f && f.body->IsAwake();
}

// Box2D gives static and kinematic bodies mass 0, so 0 does not prove that the body is missing;
// physics_has_body tells the two apart.
double phy_mass(InstRef inst) {
  Found f = find_body(inst);
  return f ? f.body->GetMass() : 0;
}

double phy_inertia(InstRef inst) {
  Found f = find_body(inst);
  return f ? f.body->GetInertia() : 0;
}

void phy_mass_set(InstRef inst, double mass) {
  Found f = find_body(inst);
  if (!f) return;
  // GetMassData gives the inertia about the origin; with the centre at the origin
  // SetMassData keeps exactly that inertia.
  b2MassData md;
  f.body->GetMassData(&md);
  // Box2D ignores SetMassData on a body that is not dynamic, and takes a mass of 0 or less as 1
  // kg.
  md.mass = static_cast<float>(mass);
  md.center.SetZero();
  f.body->SetMassData(&md);
}

// Changes the velocity at once: 4 N*s on a 2 kg body adds 2 m/s. A point off the centre of mass
// also changes the spin. The last argument wakes the body, and bodies that are not dynamic ignore
// the push.
void physics_apply_impulse(InstRef inst, double px, double py, double ix, double iy) {
  if (Found f = find_body(inst))
    f.body->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), PhysicsWorld::metres(px, py),
                               true);
}

// Unlike an impulse, a force is only summed up in Box2D until the world steps, so several calls in
// a frame add together and phy_speed shows no change before the step.
void physics_apply_force(InstRef inst, double px, double py, double fx, double fy) {
  if (Found f = find_body(inst))
    f.body->ApplyForce(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), PhysicsWorld::metres(px, py), true);
}

}  // namespace rt
