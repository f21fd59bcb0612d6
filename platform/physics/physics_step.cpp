// physics_step.cpp: the world's settings, the per-frame step with its contact events,
// and the overlap test.
// Depends on: physics_world.h, platform/core/world.h; Box2D.
#include "platform/physics/physics_world.h"

namespace rt {

void physics_attach(World& w) {
  World* wp = &w;
  w.add_phase_hook(Phase::after_step, [wp] { physics_step(*wp); });
}

void physics_step(World& w) {
  PhysicsWorld* pw = w.attachment<PhysicsWorld>();
  if (!pw) return;
  pw->sweep(w);
  pw->step();
  pw->sync(w);

  // Contact events run game code, which may destroy instances or change the room
  // (and with it this world): each delivery looks both instances up again, and the
  // rest is dropped once the room's world is another one.
  long serial = pw->serial();
  auto still_here = [&w, serial] {
    PhysicsWorld* cur = w.attachment<PhysicsWorld>();
    return cur && cur->serial() == serial;
  };
  auto deliver = [&w](int self, int other) {
    Instance* s = w.find(self);
    Instance* o = w.find(other);
    if (s && o) w.run_handler(s, [o](Instance& i) { i.on_collision(*o); });
  };
  for (auto [a, b] : pw->take_touching()) {
    if (!still_here()) break;
    deliver(a, b);
    if (!still_here()) break;
    deliver(b, a);
  }
}

void physics_world_create() { physics_world_of_room(true); }

bool physics_world_exists() { return physics_world_of_room(false) != nullptr; }

void physics_world_gravity(double gx, double gy) {
  if (PhysicsWorld* pw = physics_world_of_room(true)) pw->set_gravity(gx, gy);
}

void physics_world_update_iterations(int substeps) {
  if (PhysicsWorld* pw = physics_world_of_room(true)) pw->set_substeps(substeps);
}

// ---- overlap test ------------------------------------------------------------------

namespace {

// Box2D's broad phase gives candidates by box; this keeps the first exact overlap.
struct OverlapQuery final : b2QueryCallback {
  const World& w;
  const Kind& kind;
  const b2Body* self;
  const b2Shape* shape;
  int child;
  b2Transform xf;
  bool hit = false;

  OverlapQuery(const World& w_, const Kind& k, const b2Body* s) : w(w_), kind(k), self(s) {}

  bool ReportFixture(b2Fixture* f) override {
    const b2Body* other = f->GetBody();
    if (other == self) return true;
    const Instance* inst = w.find(body_owner(other));
    if (!inst || !inst->kind().is_a(kind)) return true;
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      if (b2TestOverlap(shape, child, f->GetShape(), i, xf, other->GetTransform())) {
        hit = true;
        return false;  // stop the query
      }
    }
    return true;
  }
};

}  // namespace

bool physics_test_overlap(InstRef inst, double x, double y, double angle, const Kind& k) {
  PhysicsWorld* pw = physics_world_of_room(false);
  if (!pw) return false;
  const World& w = *World::current();
  b2Body* b = pw->body(w, inst.id);
  if (!b) return false;
  OverlapQuery q(w, k, b);
  q.xf = b2Transform(PhysicsWorld::metres(x, y), b2Rot(PhysicsWorld::radians(-angle)));
  for (b2Fixture* f = b->GetFixtureList(); f && !q.hit; f = f->GetNext()) {
    q.shape = f->GetShape();
    for (q.child = 0; q.child < q.shape->GetChildCount() && !q.hit; ++q.child) {
      b2AABB box;
      q.shape->ComputeAABB(&box, q.xf, q.child);
      pw->box().QueryAABB(&q, box);
    }
  }
  return q.hit;
}

}  // namespace rt
