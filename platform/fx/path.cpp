// path.cpp: path geometry and the per-frame following (rules in path.h).
//
// Each path keeps a polyline of samples with their distance from the start: its
// points (straight), or 16 samples per curve piece (smooth). Places and speed
// factors are read off it by distance, so positions are fractions of the length.
// Depends on: path.h, fx_internal.h, core (handles, world).
#include "platform/fx/path.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/world.h"
#include "platform/fx/fx_internal.h"

namespace rt {
namespace {

struct Point {
  double x, y, speed;
};

struct Sample {
  double x, y, speed;
  double dist;  // pixels from the start along the path
};

constexpr int smooth_steps = 16;  // samples per curve piece of a smooth path
constexpr double end_tolerance = 1e-9;  // of the length

struct Path {
  std::vector<Point> points;
  bool closed = false;
  PathKind kind = PathKind::straight;
  bool dirty = true;
  std::vector<Sample> samples;
};

struct Follow {
  int path = noone;  // -4 once stopped (the position is kept for path_position)
  double speed = 0;  // pixels per frame, negative runs backwards
  PathAction action = PathAction::stop;
  double xoff = 0, yoff = 0;  // where the path's coordinates are put, room pixels
  double pos = 0;
  int room = -1;  // the room it lives in; -1 while persistent
};

std::map<int, Path>& paths() {
  static std::map<int, Path> p;
  return p;
}
std::map<int, Follow>& follows() {
  static std::map<int, Follow> f;
  return f;
}

Path* find_path(int path) {
  auto it = paths().find(path);
  return it == paths().end() ? nullptr : &it->second;
}

Point mid(const Point& a, const Point& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

// A quadratic piece from a to b pulled towards c; a itself is not added.
void add_piece(std::vector<Point>& out, const Point& a, const Point& c, const Point& b) {
  for (int i = 1; i <= smooth_steps; ++i) {
    double t = static_cast<double>(i) / smooth_steps, u = 1 - t;
    auto q = [&](double pa, double pc, double pb) { return u * u * pa + 2 * t * u * pc + t * t * pb; };
    out.push_back({q(a.x, c.x, b.x), q(a.y, c.y, b.y), q(a.speed, c.speed, b.speed)});
  }
}

std::vector<Point> polyline(const Path& p) {
  const auto& pt = p.points;
  size_t n = pt.size();
  std::vector<Point> out;
  if (p.kind == PathKind::straight || n < 3) {
    out = pt;
    if (p.closed && n > 1) out.push_back(pt.front());
    return out;
  }
  if (p.closed) {
    Point start = mid(pt[n - 1], pt[0]);
    out.push_back(start);
    for (size_t i = 0; i < n; ++i) add_piece(out, mid(pt[(i + n - 1) % n], pt[i]), pt[i], mid(pt[i], pt[(i + 1) % n]));
    return out;
  }
  out.push_back(pt[0]);
  for (size_t i = 1; i + 1 < n; ++i) {
    Point a = i == 1 ? pt[0] : mid(pt[i - 1], pt[i]);
    Point b = i + 2 == n ? pt[n - 1] : mid(pt[i], pt[i + 1]);
    add_piece(out, a, pt[i], b);
  }
  return out;
}

const std::vector<Sample>& samples(Path& p) {
  if (!p.dirty) return p.samples;
  p.samples.clear();
  double d = 0;
  const Point* prev = nullptr;
  std::vector<Point> line = polyline(p);
  for (const Point& q : line) {
    if (prev) d += std::hypot(q.x - prev->x, q.y - prev->y);
    p.samples.push_back({q.x, q.y, q.speed, d});
    prev = &q;
  }
  p.dirty = false;
  return p.samples;
}

double length(Path& p) {
  const auto& s = samples(p);
  return s.empty() ? 0 : s.back().dist;
}

// The sample-interpolated place and speed at position pos (clamped to 0..1).
Sample at(Path& p, double pos) {
  const auto& s = samples(p);
  if (s.empty()) return {0, 0, 0, 0};
  double total = s.back().dist;
  double d = std::clamp(pos, 0.0, 1.0) * total;
  auto it = std::lower_bound(s.begin(), s.end(), d, [](const Sample& a, double v) { return a.dist < v; });
  if (it == s.begin()) return s.front();
  if (it == s.end()) return s.back();
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  double t = b.dist > a.dist ? (d - a.dist) / (b.dist - a.dist) : 0;
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t, d};
}

void place(Instance& inst, Path& p, const Follow& f) {
  Sample s = at(p, f.pos);
  inst.x = s.x + f.xoff;
  inst.y = s.y + f.yoff;
}

// Moves one follower on by one frame; true when it reached an end.
bool advance(Follow& f, Path& p) {
  double len = length(p);
  if (f.speed == 0) return false;
  if (len <= 0) {
    f.pos = f.speed > 0 ? 1 : 0;
  } else {
    f.pos += f.speed * at(p, f.pos).speed / 100 / len;
  }
  // A hair short of an end counts as there, so sums of steps that land on it in
  // exact arithmetic end on that frame.
  bool forward = f.speed > 0;
  if (forward ? f.pos < 1 - end_tolerance : f.pos > end_tolerance) return false;
  switch (f.action) {
    case PathAction::stop:
      f.pos = forward ? 1 : 0;
      f.path = noone;
      break;
    case PathAction::continue_: {
      Sample a = at(p, 0), b = at(p, 1);
      double sign = forward ? 1 : -1;
      f.xoff += sign * (b.x - a.x);
      f.yoff += sign * (b.y - a.y);
      f.pos += forward ? -1 : 1;
      break;
    }
    case PathAction::restart:
      f.pos += forward ? -1 : 1;
      break;
    case PathAction::reverse:
      f.speed = -f.speed;
      f.pos = forward ? 2 - f.pos : -f.pos;
      break;
  }
  f.pos = std::clamp(f.pos, 0.0, 1.0);
  return true;
}

}  // namespace

namespace fx_detail {

void paths_frame(World& w) {
  std::vector<int> ids;
  for (const auto& [id, f] : follows()) ids.push_back(id);
  for (int id : ids) {
    auto it = follows().find(id);
    if (it == follows().end()) continue;
    Follow& f = it->second;
    Instance* inst = w.find(id);
    if (!inst) {
      // Frozen with its room: it goes on when the room is entered again.
      if (f.room != -1 && w.room_frozen(f.room)) continue;
      follows().erase(it);
      continue;
    }
    f.room = inst->persistent ? -1 : w.room();
    if (f.path == noone) continue;
    Path* p = find_path(f.path);
    if (!p) {
      f.path = noone;
      continue;
    }
    bool ended = advance(f, *p);
    place(*inst, *p, f);
    // The handler may start another path or destroy the instance: f is not used after.
    if (ended) w.run_handler(inst, [](Instance& i) { i.on_path_end(); });
  }
}

void paths_reset() {
  paths().clear();
  follows().clear();
}

}  // namespace fx_detail

int path_add() {
  int h = next_resource_handle();
  paths()[h];
  return h;
}

void path_delete(int path) {
  if (!paths().erase(path)) return;
  for (auto& [id, f] : follows())
    if (f.path == path) f.path = noone;
}

bool path_exists(int path) { return find_path(path) != nullptr; }

void path_add_point(int path, double x, double y, double speed_factor) {
  if (Path* p = find_path(path)) {
    p->points.push_back({x, y, speed_factor});
    p->dirty = true;
  }
}

void path_clear_points(int path) {
  if (Path* p = find_path(path)) {
    p->points.clear();
    p->dirty = true;
  }
}

void path_set_closed(int path, bool closed) {
  if (Path* p = find_path(path)) {
    p->closed = closed;
    p->dirty = true;
  }
}

void path_set_kind(int path, PathKind kind) {
  if (Path* p = find_path(path)) {
    p->kind = kind;
    p->dirty = true;
  }
}

double path_get_length(int path) {
  Path* p = find_path(path);
  return p ? length(*p) : 0;
}

double path_get_x(int path, double pos) {
  Path* p = find_path(path);
  return p ? at(*p, pos).x : 0;
}

double path_get_y(int path, double pos) {
  Path* p = find_path(path);
  return p ? at(*p, pos).y : 0;
}

double path_get_speed(int path, double pos) {
  Path* p = find_path(path);
  return p ? at(*p, pos).speed : 0;
}

void path_start(int inst, int path, double speed, PathAction end_action, bool absolute) {
  World* w = World::current();
  Instance* i = w ? w->find(inst) : nullptr;
  Path* p = find_path(path);
  if (!i || !p) return;
  Follow f;
  f.path = path;
  f.speed = speed;
  f.action = end_action;
  f.pos = speed < 0 ? 1 : 0;
  f.room = i->persistent ? -1 : w->room();
  if (!absolute) {
    Sample s = at(*p, f.pos);
    f.xoff = i->x - s.x;
    f.yoff = i->y - s.y;
  }
  place(*i, *p, f);
  follows()[inst] = f;
}

void path_end(int inst) {
  auto it = follows().find(inst);
  if (it != follows().end()) it->second.path = noone;
}

int path_index(int inst) {
  auto it = follows().find(inst);
  return it == follows().end() ? noone : it->second.path;
}

double path_position(int inst) {
  auto it = follows().find(inst);
  return it == follows().end() ? 0 : it->second.pos;
}

void path_position_set(int inst, double pos) {
  auto it = follows().find(inst);
  if (it == follows().end()) return;
  Follow& f = it->second;
  f.pos = std::clamp(pos, 0.0, 1.0);
  World* w = World::current();
  Instance* i = w ? w->find(inst) : nullptr;
  Path* p = find_path(f.path);
  if (i && p) place(*i, *p, f);
}

}  // namespace rt
