// physics_debug.cpp: the world's shapes and joints as line segments in room pixels,
// for a debug overlay that the drawing layer may draw. Off by default.
// Depends on: physics_world.h; Box2D (b2Draw).
#include <cmath>

#include "platform/physics/physics_world.h"

namespace rt {

namespace {

bool g_debug_on = false;

// Collects what Box2D's debug drawing would draw; circles become 16-sided polygons.
class LineCollector final : public b2Draw {
 public:
  std::vector<PhysicsLine> lines;

  void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
    for (int32 i = 0; i < n; ++i) line(v[i], v[(i + 1) % n], c);
  }
  void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { DrawPolygon(v, n, c); }
  void DrawCircle(const b2Vec2& centre, float r, const b2Color& c) override {
    constexpr int sides = 16;
    for (int i = 0; i < sides; ++i) {
      double a0 = 2 * M_PI * i / sides, a1 = 2 * M_PI * (i + 1) / sides;
      line(b2Vec2(centre.x + r * static_cast<float>(std::cos(a0)), centre.y + r * static_cast<float>(std::sin(a0))),
           b2Vec2(centre.x + r * static_cast<float>(std::cos(a1)), centre.y + r * static_cast<float>(std::sin(a1))), c);
    }
  }
  void DrawSolidCircle(const b2Vec2& centre, float r, const b2Vec2& axis, const b2Color& c) override {
    DrawCircle(centre, r, c);
    line(centre, centre + r * axis, c);  // shows the turn
  }
  void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& c) override { line(p1, p2, c); }
  void DrawTransform(const b2Transform&) override {}
  void DrawPoint(const b2Vec2&, float, const b2Color&) override {}

 private:
  void line(const b2Vec2& a, const b2Vec2& b, const b2Color& c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255)); };
    int colour = byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16;
    lines.push_back({PhysicsWorld::pixels(a.x), PhysicsWorld::pixels(a.y), PhysicsWorld::pixels(b.x),
                     PhysicsWorld::pixels(b.y), colour});
  }
};

}  // namespace

void physics_debug_set(bool on) { g_debug_on = on; }

bool physics_debug_on() { return g_debug_on; }

std::vector<PhysicsLine> physics_debug_lines() {
  PhysicsWorld* pw = physics_world_of_room(false);
  if (!g_debug_on || !pw) return {};
  pw->sweep(*World::current());  // no shapes of instances gone since the step
  LineCollector draw;
  draw.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
  pw->box().SetDebugDraw(&draw);
  pw->box().DebugDraw();
  pw->box().SetDebugDraw(nullptr);
  return std::move(draw.lines);
}

}  // namespace rt
