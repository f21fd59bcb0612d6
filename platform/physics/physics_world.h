// physics_world.h: one room's Box2D world and the bookkeeping that binds it to instances.
//
// The world is a room attachment, so it is frozen and thawed with its room. Bodies
// are keyed by instance handle and carry that handle as user data; fixtures and
// joints carry their own handles. A body whose instance can no longer be found is
// removed the next time it is looked up, and before every step. Box2D's callbacks
// only record what happened; nothing outside this class runs inside them.
// Depends on: platform/core (world.h, handles.h), physics.h, physics_units.h; Box2D.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rt {

class PhysicsWorld final : public RoomAttachment,
                           private b2ContactListener,
                           private b2ContactFilter,
                           private b2DestructionListener {
 public:
  explicit PhysicsWorld(double frames_per_second);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2World& box() { return *world_; }
  // Distinguishes this world from a later one made at the same address.
  long serial() const { return serial_; }

  // ---- units ----
  double fps() const { return fps_; }
  static float metres(double px) { return static_cast<float>(px / physics_pixels_per_metre); }
  static b2Vec2 metres(double px, double py) { return b2Vec2(metres(px), metres(py)); }
  static double pixels(float m) { return m * physics_pixels_per_metre; }
  // pixels per frame <-> metres per second
  float velocity_in(double v) const { return static_cast<float>(v * fps_ / physics_pixels_per_metre); }
  double velocity_out(float v) const { return v * physics_pixels_per_metre / fps_; }
  // degrees per frame <-> radians per second
  float spin_in(double w) const { return static_cast<float>(w * M_PI / 180.0 * fps_); }
  double spin_out(float w) const { return w * 180.0 / M_PI / fps_; }
  // degrees <-> radians
  static float radians(double deg) { return static_cast<float>(deg * M_PI / 180.0); }
  static double degrees(float rad) { return rad * 180.0 / M_PI; }

  void set_gravity(double gx, double gy);  // pixels per frame^2
  void set_substeps(int n) { substeps_ = n < 1 ? 1 : n; }

  // ---- bodies, fixtures, joints ----
  // The instance's body, or null; a body whose instance is gone is removed here.
  b2Body* body(const World& w, int inst);
  // The body for a new fixture of `def`, made at the instance's place when missing.
  b2Body* body_for(Instance& inst, const FixtureDef& def);
  void destroy_body(int inst);
  int add_fixture(b2Body* b, b2FixtureDef& fd);
  b2Fixture* fixture(int handle);
  void remove_fixture(b2Fixture* f);
  int add_joint(const b2JointDef& jd);
  // The joint, or null; one whose instances are gone is removed here.
  b2Joint* joint(const World& w, int handle);
  void remove_joint(int handle);

  // ---- the frame ----
  // Removes the bodies of instances that can no longer be found.
  void sweep(const World& w);
  // The sub-steps; collects the pairs of instances that touched.
  void step();
  // Copies each moving body's position and angle to its instance.
  void sync(World& w) const;
  // The touching pairs of the last step, each once, lower handle first.
  std::vector<std::pair<int, int>> take_touching();

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* c) override;
  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture* f) override;
  void add_pair(const b2Contact* c);

  double fps_;
  int substeps_ = physics_substeps;
  long serial_;
  std::unordered_map<int, b2Body*> bodies_;     // by instance handle
  std::unordered_map<int, b2Fixture*> fixtures_;  // by fixture handle
  std::unordered_map<int, b2Joint*> joints_;      // by joint handle
  std::vector<std::pair<int, int>> touching_;
  std::unique_ptr<b2World> world_;  // last member: goes first
};

// The current room's physics world; `make` creates it when missing. Null without a
// current World (or without a physics world when make is false).
PhysicsWorld* physics_world_of_room(bool make);

// The handle of the instance that owns a body (Box2D 2.4 has no const GetUserData).
inline int body_owner(const b2Body* b) {
  return static_cast<int>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

}  // namespace rt
