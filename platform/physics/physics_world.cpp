// physics_world.cpp: the room's Box2D world, its handle maps and its callbacks.
// Depends on: physics_world.h; Box2D.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/handles.h"

namespace rt {

namespace {
long g_next_serial = 1;
int g_bodies = 0;  // in every PhysicsWorld alive
}

int physics_body_count() { return g_bodies; }

PhysicsWorld::PhysicsWorld(double frames_per_second)
    : fps_(frames_per_second > 0 ? frames_per_second : physics_frame_rate),
      serial_(g_next_serial++),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, static_cast<float>(physics_gravity)))) {
  world_->SetContactListener(static_cast<b2ContactListener*>(this));
  world_->SetContactFilter(static_cast<b2ContactFilter*>(this));
  world_->SetDestructionListener(static_cast<b2DestructionListener*>(this));
  // Forces are cleared once per frame, after all sub-steps, so that a force acts
  // over the whole frame rather than over its first sub-step only.
  world_->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Box2D frees everything without calling the listeners; the maps go with us.
  g_bodies -= static_cast<int>(bodies_.size());
  world_.reset();
}

void PhysicsWorld::set_gravity(double gx, double gy) {
  // px/frame^2 -> m/s^2
  double k = fps_ * fps_ / physics_pixels_per_metre;
  world_->SetGravity(b2Vec2(static_cast<float>(gx * k), static_cast<float>(gy * k)));
}

// ---- bodies ---------------------------------------------------------------------

b2Body* PhysicsWorld::body(const World& w, int inst) {
  auto it = bodies_.find(inst);
  if (it == bodies_.end()) return nullptr;
  if (!w.find(inst)) {
    destroy_body(inst);
    return nullptr;
  }
  return it->second;
}

b2Body* PhysicsWorld::body_for(Instance& inst, const FixtureDef& def) {
  b2BodyType type = def.kinematic ? b2_kinematicBody : def.density > 0 ? b2_dynamicBody : b2_staticBody;
  auto it = bodies_.find(inst.id);
  b2Body* b;
  if (it != bodies_.end()) {
    b = it->second;
    // A fixture without density leaves a moving body moving.
    if (def.kinematic || def.density > 0) {
      if (b->GetType() != type) b->SetType(type);
    }
  } else {
    b2BodyDef bd;
    bd.type = type;
    bd.position = metres(inst.x, inst.y);
    bd.angle = radians(-inst.image_angle);
    bd.userData.pointer = static_cast<uintptr_t>(inst.id);
    b = world_->CreateBody(&bd);
    bodies_[inst.id] = b;
    ++g_bodies;
  }
  b->SetLinearDamping(static_cast<float>(def.linear_damping));
  b->SetAngularDamping(static_cast<float>(def.angular_damping));
  b->SetBullet(def.bullet);
  b->SetAwake(def.awake);
  return b;
}

void PhysicsWorld::destroy_body(int inst) {
  auto it = bodies_.find(inst);
  if (it == bodies_.end()) return;
  b2Body* b = it->second;
  bodies_.erase(it);
  --g_bodies;
  // Box2D says goodbye to each fixture and joint, which drops their handles.
  world_->DestroyBody(b);
}

// ---- fixtures ---------------------------------------------------------------------

int PhysicsWorld::add_fixture(b2Body* b, b2FixtureDef& fd) {
  int handle = next_resource_handle();
  fd.userData.pointer = static_cast<uintptr_t>(handle);
  fixtures_[handle] = b->CreateFixture(&fd);
  return handle;
}

b2Fixture* PhysicsWorld::fixture(int handle) {
  auto it = fixtures_.find(handle);
  return it == fixtures_.end() ? nullptr : it->second;
}

void PhysicsWorld::remove_fixture(b2Fixture* f) {
  fixtures_.erase(static_cast<int>(f->GetUserData().pointer));
  f->GetBody()->DestroyFixture(f);
}

// ---- joints -------------------------------------------------------------------------

int PhysicsWorld::add_joint(const b2JointDef& jd) {
  b2Joint* j = world_->CreateJoint(&jd);
  int handle = next_resource_handle();
  j->GetUserData().pointer = static_cast<uintptr_t>(handle);
  joints_[handle] = j;
  return handle;
}

b2Joint* PhysicsWorld::joint(const World& w, int handle) {
  auto it = joints_.find(handle);
  if (it == joints_.end()) return nullptr;
  b2Joint* j = it->second;
  int a = body_owner(j->GetBodyA()), b = body_owner(j->GetBodyB());
  if (!w.find(a) || !w.find(b)) {
    destroy_body(w.find(a) ? b : a);  // takes the joint with it
    return nullptr;
  }
  return j;
}

void PhysicsWorld::remove_joint(int handle) {
  auto it = joints_.find(handle);
  if (it == joints_.end()) return;
  b2Joint* j = it->second;
  joints_.erase(it);
  world_->DestroyJoint(j);
}

// ---- the frame ------------------------------------------------------------------------

void PhysicsWorld::sweep(const World& w) {
  std::vector<int> gone;
  for (const auto& [inst, b] : bodies_)
    if (!w.find(inst)) gone.push_back(inst);
  // Sorted, so that the world's lists change in the same order in every run.
  std::sort(gone.begin(), gone.end());
  for (int inst : gone) destroy_body(inst);
}

void PhysicsWorld::step() {
  touching_.clear();
  float dt = static_cast<float>(1.0 / (fps_ * substeps_));
  for (int i = 0; i < substeps_; ++i)
    world_->Step(dt, physics_velocity_iterations, physics_position_iterations);
  world_->ClearForces();
  // Pairs still touching at the end of the frame (those that began earlier were
  // recorded by BeginContact, which also catches a touch over within the frame).
  for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) add_pair(c);
}

void PhysicsWorld::sync(World& w) const {
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody) continue;
    Instance* inst = w.find(body_owner(b));
    if (!inst) continue;
    const b2Vec2& p = b->GetPosition();
    inst->x = pixels(p.x);
    inst->y = pixels(p.y);
    inst->image_angle = -degrees(b->GetAngle());
  }
}

std::vector<std::pair<int, int>> PhysicsWorld::take_touching() {
  std::vector<std::pair<int, int>> out = std::move(touching_);
  touching_.clear();
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void PhysicsWorld::add_pair(const b2Contact* c) {
  int a = body_owner(c->GetFixtureA()->GetBody());
  int b = body_owner(c->GetFixtureB()->GetBody());
  if (a == b) return;
  touching_.emplace_back(std::min(a, b), std::max(a, b));
}

// ---- Box2D callbacks (the world is locked: record only) ----------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  int16 ga = a->GetFilterData().groupIndex, gb = b->GetFilterData().groupIndex;
  return ga == gb && ga > 0;
}

void PhysicsWorld::BeginContact(b2Contact* c) { add_pair(c); }

void PhysicsWorld::SayGoodbye(b2Joint* j) { joints_.erase(static_cast<int>(j->GetUserData().pointer)); }

void PhysicsWorld::SayGoodbye(b2Fixture* f) { fixtures_.erase(static_cast<int>(f->GetUserData().pointer)); }

// ---- the current room's world ------------------------------------------------------------

PhysicsWorld* physics_world_of_room(bool make) {
  World* w = World::current();
  if (!w) return nullptr;
  PhysicsWorld* pw = w->attachment<PhysicsWorld>();
  if (!pw && make) pw = w->attach(std::make_unique<PhysicsWorld>(w->room_speed()));
  return pw;
}

}  // namespace rt
