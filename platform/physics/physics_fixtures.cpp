// physics_fixtures.cpp: fixture shapes, binding fixtures to instances and removing them.
// Depends on: physics_world.h; Box2D.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace rt {

FixtureDef& FixtureDef::box(double hw, double hh) {
  shape = Shape::box;
  half_w = std::fabs(hw);
  half_h = std::fabs(hh);
  // Clears a centre left by an earlier box_from_origin on the same def. Density, friction and the
  // other settings stay.
  centre_x = centre_y = 0;
  return *this;
}

// The sizes lose their sign but the centre keeps it: w = -20, h = 10 gives half-extents 10 and 5
// about (-10, 5), a box to the left of and below the origin.
FixtureDef& FixtureDef::box_from_origin(double w, double h) {
  shape = Shape::box;
  half_w = std::fabs(w) / 2;
  half_h = std::fabs(h) / 2;
  centre_x = w / 2;
  centre_y = h / 2;
  return *this;
}

// Stores the points as they come. The hull and the checks wait for the bind, so a bad list shows
// up only as -4 there.
FixtureDef& FixtureDef::polygon(std::vector<PhysicsPoint> pts) {
  shape = Shape::polygon;
  points = std::move(pts);
  return *this;
}

FixtureDef& FixtureDef::circle(double r) {
  shape = Shape::circle;
  radius = std::fabs(r);
  return *this;
}

namespace {

// Compared with full widths and diameters, so a half-extent of 0.25 still passes. It is also the
// merging distance in hull().
constexpr double min_size = 0.5;  // pixels; smaller shapes are refused
// Catches slivers whose corners lie far apart: (0,0), (100,0), (50,0.01) has an area of 0.5 and is
// refused.
constexpr double min_area = 1.0;  // square pixels

// Twice the signed area of the triangle o, a, b: positive when the path turns from +x towards +y,
// 0 when the points are in line. (0,0), (1,0), (0,1) gives 1.
double cross(const PhysicsPoint& o, const PhysicsPoint& a, const PhysicsPoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise in Box2D's sense whatever order the points
// came in (monotone chain). Points closer than min_size are merged, and collinear
// ones dropped, so Box2D's own hull of the result keeps every point.
std::vector<PhysicsPoint> hull(std::vector<PhysicsPoint> p) {
  // Both chains below rely on this order, by x and then by y.
  std::sort(p.begin(), p.end(), [](const PhysicsPoint& a, const PhysicsPoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<PhysicsPoint> u;
  for (const PhysicsPoint& q : p)
    if (u.empty() || std::hypot(q.x - u.back().x, q.y - u.back().y) >= min_size) u.push_back(q);
  // The empty result makes make_shape refuse the polygon. It also keeps u.size() - 1 below from
  // wrapping round on an empty list.
  if (u.size() < 3) return {};
  // Each point is pushed at most once per chain, so twice the count is enough.
  std::vector<PhysicsPoint> h(2 * u.size());
  size_t k = 0;
  for (size_t i = 0; i < u.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], u[i]) <= 0) --k;
    h[k++] = u[i];
  }
  // The way back starts at the last point but one, since the last already ends the first chain. t
  // stops the popping from eating into that first chain.
  for (size_t i = u.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], u[i]) <= 0) --k;
    h[k++] = u[i];
  }
  // The way back ends on the starting point again, so the last entry is dropped: a square fills
  // five entries and keeps four.
  h.resize(k - 1);
  return h;
}

// Shoelace sum, the same for either winding: a square of side 10 sums to 200 or -200 and gives
// 100.
double area(const std::vector<PhysicsPoint>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const PhysicsPoint& q = p[i];
    const PhysicsPoint& r = p[(i + 1) % p.size()];
    a += q.x * r.y - r.x * q.y;
  }
  return std::fabs(a) / 2;
}

// Fills the Box2D shape for `def`; false when the shape is unusable (Box2D would
// assert on it).
bool make_shape(const FixtureDef& def, b2PolygonShape& poly, b2CircleShape& circle, const b2Shape*& out) {
  switch (def.shape) {
    case FixtureDef::Shape::box:
      if (def.half_w * 2 < min_size || def.half_h * 2 < min_size) return false;
      poly.SetAsBox(PhysicsWorld::metres(def.half_w), PhysicsWorld::metres(def.half_h),
                    PhysicsWorld::metres(def.centre_x, def.centre_y), 0.0f);
      out = &poly;
      return true;
    case FixtureDef::Shape::polygon: {
      std::vector<PhysicsPoint> h = hull(def.points);
      // The vertex limit applies to the hull, not to the list given: nine points with one inside
      // the others still bind. The size test has to come before the copy, because v has room for
      // no more.
      if (h.size() < 3 || h.size() > b2_maxPolygonVertices || area(h) < min_area) return false;
      b2Vec2 v[b2_maxPolygonVertices];
      for (size_t i = 0; i < h.size(); ++i) v[i] = PhysicsWorld::metres(h[i].x, h[i].y);
      poly.Set(v, static_cast<int32>(h.size()));
      out = &poly;
      return true;
    }
    case FixtureDef::Shape::circle:
      if (def.radius * 2 < min_size) return false;
      circle.m_radius = PhysicsWorld::metres(def.radius);
      // A circle sits on the body's origin; centre_x and centre_y count for boxes only.
      circle.m_p.SetZero();
      out = &circle;
      return true;
    case FixtureDef::Shape::none:
      break;
  }
  return false;
}

// Box2D keeps the group in 16 bits. A plain cast would turn 40000 into -25536, a group that never
// collides; clamping gives 32767 and keeps the sign.
int16 clamp_group(int g) { return static_cast<int16>(std::clamp(g, -32768, 32767)); }

}  // namespace

int physics_fixture_bind(const FixtureDef& def, InstRef ref) {
  World* w = World::current();
  Instance* inst = w ? w->find(ref.id) : nullptr;
  if (!inst) return noone;
  b2PolygonShape poly;
  b2CircleShape circle;
  const b2Shape* shape = nullptr;
  // Checked before the world and the body are asked for, so a refused shape creates neither.
  if (!make_shape(def, poly, circle, shape)) return noone;
  PhysicsWorld* pw = physics_world_of_room(true);
  b2Body* b = pw->body_for(*inst, def);
  b2FixtureDef fd;
  fd.shape = shape;
  fd.density = static_cast<float>(def.density);
  fd.friction = static_cast<float>(def.friction);
  fd.restitution = static_cast<float>(def.restitution);
  fd.isSensor = def.sensor;
  fd.filter.groupIndex = clamp_group(def.group);
  return pw->add_fixture(b, fd);
}

void physics_remove_fixture(InstRef inst, int fixture) {
  PhysicsWorld* pw = physics_world_of_room(false);
  if (!pw) return;
  // Looked up by handle alone, so a destroy handler that ran already may still tidy up.
  b2Fixture* f = pw->fixture(fixture);
  // The owner is compared too, so a handle to another instance's fixture removes nothing.
  if (f && body_owner(f->GetBody()) == inst.id) pw->remove_fixture(f);
}

// Takes the head of the list anew on each turn, because the removed fixture's own next pointer can
// no longer be read.
void physics_remove_all_fixtures(InstRef inst) {
  PhysicsWorld* pw = physics_world_of_room(false);
  if (!pw) return;
  b2Body* b = pw->body(*World::current(), inst.id);
  if (!b) return;
  while (b2Fixture* f = b->GetFixtureList()) pw->remove_fixture(f);
}

bool physics_fixture_exists(int fixture) {
  PhysicsWorld* pw = physics_world_of_room(false);
  if (!pw) return false;
  b2Fixture* f = pw->fixture(fixture);
  // A known handle is not enough: its owner must also pass the body lookup that physics_has_body
  // uses.
  return f && pw->body(*World::current(), body_owner(f->GetBody()));
}

int physics_fixture_count(InstRef inst) {
  PhysicsWorld* pw = physics_world_of_room(false);
  b2Body* b = pw ? pw->body(*World::current(), inst.id) : nullptr;
  int n = 0;
  for (b2Fixture* f = b ? b->GetFixtureList() : nullptr; f; f = f->GetNext()) ++n;
  return n;
}

void physics_body_destroy(InstRef inst) {
  if (PhysicsWorld* pw = physics_world_of_room(false)) pw->destroy_body(inst.id);
}

bool physics_has_body(InstRef inst) {
  PhysicsWorld* pw = physics_world_of_room(false);
  return pw && pw->body(*World::current(), inst.id);
}

}  // namespace rt
