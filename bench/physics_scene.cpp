// physics_scene.cpp: the race-like scene as one layout, built through the runtime's
// physics layer and, by hand, directly on Box2D.
// Depends on: physics_scene.h, platform/physics, platform/core; Box2D.
#include "physics_scene.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace bench {

namespace {

// Lays out one scene in pixels and feeds it to two simulations, so that both run on the same
// numbers. make_layout fills the lists of bodies and joints; LayerScene turns them into runtime
// instances, while RawScene converts them to metres and radians for a b2World of its own. Joints
// name bodies by their index, so each constructor creates the bodies in list order and the joints
// afterwards. Then frame() advances the simulation and car_x() reads the chassis position back in
// pixels.
struct BodyPlan {
  double x, y, angle;  // pixels, drawn angle
  std::vector<rt::FixtureDef> fixtures;
  double mass = -1;  // set by hand when not negative
};

struct JointPlan {
  int a, b;  // indices into the bodies
  bool wheel;
  rt::WheelJointDef wj;
  rt::DistanceJointDef dj;
};

struct Layout {
  std::vector<BodyPlan> bodies;
  std::vector<JointPlan> joints;
  int car = -1;
};

rt::FixtureDef base(int group, double density, double friction) {
  rt::FixtureDef d;
  d.group = group;
  d.density = density;
  d.friction = friction;
  return d;
}

Layout make_layout() {
  Layout l;
  auto road_y = [](int i) { return 400 + 10 * std::sin(i * 0.7); };
  // 40 road halves, the gap after the 20th.
  const double gap_x = 20 * 96.0;
  for (int i = 0; i < 40; ++i) {
    double x = i * 96.0 + (i >= 20 ? 576 : 0);
    // A half ends at the height where the next begins, so the surface has no steps. The halves on
    // both sides of the gap meet it at road_y(20), which keeps the two banks level.
    double y = road_y(i), pr = road_y(i + 1);
    rt::FixtureDef d = base(1, 0, 2.1);
    d.polygon({{0, 0}, {96, pr - y}, {96, 70}, {0, 70}});
    l.bodies.push_back({x, y, 0, {d}});
  }

  // The bridge: fixed sensor posts turned a quarter turn, ten planks, springy joints.
  const double y0 = road_y(20) - 36 + 30;
  rt::FixtureDef post = base(1, 0, 2.1);
  post.box_from_origin(20, 40);
  post.sensor = true;
  post.restitution = 0.1;
  rt::FixtureDef plank = base(1, 3, 2.1);
  plank.box_from_origin(55, 12);
  plank.linear_damping = plank.angular_damping = 0.1;
  plank.restitution = 0.1;
  int left = static_cast<int>(l.bodies.size());
  l.bodies.push_back({gap_x - 10, y0, 90, {post}});
  int first = static_cast<int>(l.bodies.size());
  // The planks' origins are 58.6 px apart and the springs leave from 55 px along, so the springs
  // between planks span 58.6 - 55 = 3.6 px.
  for (int i = 0; i < 10; ++i) l.bodies.push_back({gap_x + 58.6 * i - 5, y0 + 20, 0, {plank}});
  int right = static_cast<int>(l.bodies.size());
  l.bodies.push_back({gap_x + 581, y0, 90, {post}});
  // Ties a point on body a to the origin of body b. It reads b's position from the list, so both
  // bodies must have been added before the call.
  auto join = [&](int a, double ax, double ay, int b, double hz) {
    JointPlan j{a, b, false, {}, {}};
    j.dj.ax = ax;
    j.dj.ay = ay;
    j.dj.bx = l.bodies[b].x;
    j.dj.by = l.bodies[b].y;
    j.dj.frequency = hz;
    j.dj.collide_connected = true;
    l.joints.push_back(j);
  };
  join(left, l.bodies[left].x, l.bodies[left].y, first, 30);
  for (int i = first; i < first + 9; ++i) join(i, l.bodies[i].x + 55, l.bodies[i].y, i + 1, 30);
  join(first + 9, l.bodies[first + 9].x + 55, l.bodies[first + 9].y, right, 40);

  // 20 small debris boxes in four piles on the road beyond the bridge.
  const double sizes[][2] = {{14, 11}, {10, 7}, {12, 8}, {8, 6}, {5, 4}};
  for (int k = 0; k < 20; ++k) {
    rt::FixtureDef d = base(1, 0.01, 0.1);
    d.box(sizes[k % 5][0], sizes[k % 5][1]);
    d.linear_damping = 0.1;
    d.angular_damping = 0.3;
    int pile = k / 5;
    // For k = 7 the pile is 1 and the slot 2: x = 2700 + 300 + 16 = 3016, y = road_y(25) - 20 -
    // 50. Three road halves are 288 px, close to the 300 px between piles, so the index 22 + 3 *
    // pile follows the road under each pile.
    l.bodies.push_back({2700 + 300 * pile + 8.0 * (k % 5), road_y(22 + 3 * pile) - 20 - 25.0 * (k % 5), 0, {d}, 0.01});
  }

  // The car, as the race builds it, 200 px in.
  const double cx = 200, cy = road_y(2) - 24, s = 1.2;
  rt::FixtureDef chassis = base(1, 0.5, 0.1);
  chassis.polygon({{-100 * s, -50 * s}, {-30 * s, -80 * s}, {10 * s, -80 * s}, {100 * s, -50 * s},
                   {100 * s, -15 * s}, {-100 * s, -15 * s}});
  chassis.restitution = 0.2;
  chassis.linear_damping = 0.9;
  chassis.angular_damping = 1.5;
  l.car = static_cast<int>(l.bodies.size());
  // The mass of 1.4 replaces the one that follows from density, but the density must stay above
  // zero: RawScene makes a body dynamic by it.
  l.bodies.push_back({cx, cy, 0, {chassis}, 1.4});
  rt::FixtureDef wheel = base(1, 0.2, 3);
  wheel.circle(20);
  rt::FixtureDef anti = base(10, 0.2, 30);
  anti.circle(20);
  const double wx[2] = {cx - 60 * s, cx + 60 * s}, wy = cy - 5 * s;
  // The anchor is the wheel's own centre, so the wheel's body must already be in the list.
  auto axle = [&](int b, double speed, bool motor) {
    JointPlan j{l.car, b, true, {}, {}};
    j.wj.anchor_x = l.bodies[b].x;
    j.wj.anchor_y = l.bodies[b].y;
    j.wj.motor = motor;
    j.wj.motor_speed = speed;
    j.wj.max_torque = 28;
    j.wj.frequency = 11;
    j.wj.damping_ratio = 0.32;
    l.joints.push_back(j);
  };
  const double wspeed = 24;  // degrees per frame
  // n and n + 1 are the left and right road wheels, n + 2 and n + 3 the counter-wheels at the same
  // two places. The motors run on the right-hand pair, at opposite speeds and with the same torque
  // limit, so their reactions on the chassis oppose each other.
  int n = static_cast<int>(l.bodies.size());
  l.bodies.push_back({wx[0], wy, 0, {wheel}});
  l.bodies.push_back({wx[1], wy, 0, {wheel}});
  l.bodies.push_back({wx[0], wy, 0, {anti}});
  l.bodies.push_back({wx[1], wy, 0, {anti}});
  axle(n, -wspeed, false);
  axle(n + 1, wspeed, true);
  axle(n + 3, -wspeed, true);
  axle(n + 2, wspeed, false);
  return l;
}

class Piece : public rt::Instance {
  RT_OBJECT(bench_piece, rt::Instance)
};

}  // namespace

// ---- through the layer ---------------------------------------------------------

struct LayerScene::Impl {
  rt::World w;
  std::vector<int> ids;
  int car = rt::noone;
};

LayerScene::LayerScene() : impl_(std::make_unique<Impl>()) {
  rt::World& w = impl_->w;
  // The current world is global state and the fixture and joint calls below take no world
  // argument, so only one LayerScene can be current at a time.
  rt::World::set_current(&w);
  rt::RoomDef room;
  room.number = 0;
  room.name = "bench";
  w.add_room(room);
  w.start(0);
  Layout l = make_layout();
  for (const BodyPlan& b : l.bodies) {
    Piece* p = w.create<Piece>(b.x, b.y, 0);
    p->image_angle = b.angle;
    for (const rt::FixtureDef& f : b.fixtures) rt::physics_fixture_bind(f, p);
    if (b.mass >= 0) rt::phy_mass_set(p, b.mass);
    impl_->ids.push_back(p->id);
  }
  for (const JointPlan& j : l.joints) {
    if (j.wheel)
      rt::physics_joint_wheel_create(impl_->ids[j.a], impl_->ids[j.b], j.wj);
    else
      rt::physics_joint_distance_create(impl_->ids[j.a], impl_->ids[j.b], j.dj);
  }
  impl_->car = impl_->ids[l.car];
}

LayerScene::~LayerScene() {
  // The world is emptied while it is still current; the global pointer is then reset before Impl
  // is freed, so it does not dangle.
  impl_->w.clear();
  rt::World::set_current(nullptr);
}

void LayerScene::frame() { rt::physics_step(impl_->w); }

double LayerScene::car_x() const { return impl_->w.find(impl_->car)->x; }

// ---- directly on Box2D -------------------------------------------------------------

struct RawScene::Impl {
  b2World world{b2Vec2(0.0f, static_cast<float>(rt::physics_gravity))};
  // Owned by the world, which frees its bodies when it is destroyed.
  b2Body* car = nullptr;
};

namespace {

constexpr double ppm = rt::physics_pixels_per_metre;
constexpr double fps = 60;

b2Vec2 m(double x, double y) { return b2Vec2(static_cast<float>(x / ppm), static_cast<float>(y / ppm)); }

void add_fixture(b2Body* body, const rt::FixtureDef& f) {
  b2PolygonShape poly;
  b2CircleShape circle;
  b2FixtureDef fd;
  if (f.shape == rt::FixtureDef::Shape::box) {
    poly.SetAsBox(static_cast<float>(f.half_w / ppm), static_cast<float>(f.half_h / ppm), m(f.centre_x, f.centre_y),
                  0.0f);
    fd.shape = &poly;
  } else if (f.shape == rt::FixtureDef::Shape::polygon) {
    b2Vec2 v[b2_maxPolygonVertices];
    // The array holds b2_maxPolygonVertices points, so a polygon may not have more; the largest
    // here, the chassis, has six.
    for (size_t i = 0; i < f.points.size(); ++i) v[i] = m(f.points[i].x, f.points[i].y);
    poly.Set(v, static_cast<int32>(f.points.size()));
    fd.shape = &poly;
  } else {
    circle.m_radius = static_cast<float>(f.radius / ppm);
    fd.shape = &circle;
  }
  fd.density = static_cast<float>(f.density);
  fd.friction = static_cast<float>(f.friction);
  fd.restitution = static_cast<float>(f.restitution);
  fd.isSensor = f.sensor;
  // The counter-wheels' group touches nothing; everything else is one group.
  if (f.group != 1) fd.filter.maskBits = 0;
  // Box2D clones the shape, so the local poly and circle may go out of scope afterwards.
  body->CreateFixture(&fd);
  // Box2D keeps damping per body, not per fixture, so with several fixtures the last one's values
  // would stand.
  body->SetLinearDamping(static_cast<float>(f.linear_damping));
  body->SetAngularDamping(static_cast<float>(f.angular_damping));
}

}  // namespace

RawScene::RawScene() : impl_(std::make_unique<Impl>()) {
  b2World& world = impl_->world;
  // Forces then last through all the substeps of a frame; frame() clears them once at the end.
  world.SetAutoClearForces(false);
  Layout l = make_layout();
  std::vector<b2Body*> bodies;
  for (const BodyPlan& b : l.bodies) {
    b2BodyDef bd;
    bd.type = b.fixtures[0].density > 0 ? b2_dynamicBody : b2_staticBody;
    bd.position = m(b.x, b.y);
    // Drawn angles turn the opposite way to Box2D's here, hence the sign: a post's 90 degrees
    // become -pi/2.
    bd.angle = static_cast<float>(-b.angle * M_PI / 180.0);
    b2Body* body = world.CreateBody(&bd);
    for (const rt::FixtureDef& f : b.fixtures) add_fixture(body, f);
    // Must follow the fixtures, since adding one with density recomputes the body's mass. The
    // centre of mass moves to the body's origin, which for the car lies 18 px below the chassis
    // polygon's lower edge.
    if (b.mass >= 0) {
      b2MassData md;
      body->GetMassData(&md);
      md.mass = static_cast<float>(b.mass);
      md.center.SetZero();
      body->SetMassData(&md);
    }
    bodies.push_back(body);
  }
  for (const JointPlan& j : l.joints) {
    b2Body* a = bodies[j.a];
    b2Body* b = bodies[j.b];
    if (j.wheel) {
      b2WheelJointDef jd;
      jd.Initialize(a, b, m(j.wj.anchor_x, j.wj.anchor_y), b2Vec2(0.0f, 1.0f));
      jd.enableMotor = j.wj.motor;
      // Degrees per frame to radians per second: 24 * pi / 180 * 60 is about 25.1.
      jd.motorSpeed = static_cast<float>(j.wj.motor_speed * M_PI / 180.0 * fps);
      jd.maxMotorTorque = static_cast<float>(j.wj.max_torque);
      // Stiffness and damping are derived from the masses of both bodies, so the masses must be
      // final before any joint is made.
      b2LinearStiffness(jd.stiffness, jd.damping, static_cast<float>(j.wj.frequency),
                        static_cast<float>(j.wj.damping_ratio), a, b);
      world.CreateJoint(&jd);
    } else {
      b2DistanceJointDef jd;
      jd.Initialize(a, b, m(j.dj.ax, j.dj.ay), m(j.dj.bx, j.dj.by));
      // Initialize sets both limits to the current length, which would make a rigid rod; opening
      // them lets the spring work.
      jd.minLength = 0.0f;
      jd.maxLength = FLT_MAX;
      b2LinearStiffness(jd.stiffness, jd.damping, static_cast<float>(j.dj.frequency),
                        static_cast<float>(j.dj.damping_ratio), a, b);
      jd.collideConnected = j.dj.collide_connected;
      world.CreateJoint(&jd);
    }
  }
  impl_->car = bodies[l.car];
}

RawScene::~RawScene() = default;

void RawScene::frame() {
  const float dt = static_cast<float>(1.0 / (fps * rt::physics_substeps));
  for (int i = 0; i < rt::physics_substeps; ++i)
    impl_->world.Step(dt, rt::physics_velocity_iterations, rt::physics_position_iterations);
  impl_->world.ClearForces();
}

double RawScene::car_x() const { return impl_->car->GetPosition().x * ppm; }

}  // namespace bench
