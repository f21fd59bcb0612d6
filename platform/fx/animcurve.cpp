// animcurve.cpp: animation curves (rules in animcurve.h).
//
// Smooth channels are cubic Hermite pieces whose slope at each point is the slope
// between its two neighbours, m_i = (v[i+1] - v[i-1]) / (t[i+1] - t[i-1]), and at an
// end the slope of the end piece (Catmull-Rom with the end points repeated, allowing
// for unevenly spaced points). On a piece of width h, s = (t - t_i) / h:
//   v = (2s^3 - 3s^2 + 1) v_i + (s^3 - 2s^2 + s) h m_i + (-2s^3 + 3s^2) v_{i+1}
//       + (s^3 - s^2) h m_{i+1}.
// Depends on: animcurve.h, fx_internal.h, core (handles).
#include "platform/fx/animcurve.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/fx/fx_internal.h"

namespace rt {
namespace {

struct CurvePoint {
  double pos, value;
};

struct Channel {
  std::string name;
  CurveInterp interp = CurveInterp::linear;
  std::vector<CurvePoint> points;  // sorted by position
};

struct Curve {
  std::vector<Channel> channels;
};

std::map<int, Curve>& curves() {
  static std::map<int, Curve> c;
  return c;
}

Curve* find_curve(int curve) {
  auto it = curves().find(curve);
  return it == curves().end() ? nullptr : &it->second;
}

Channel* find_channel(int curve, int channel) {
  Curve* c = find_curve(curve);
  if (!c || channel < 0 || channel >= static_cast<int>(c->channels.size())) return nullptr;
  return &c->channels[channel];
}

double slope(const std::vector<CurvePoint>& p, size_t i) {
  size_t a = i == 0 ? 0 : i - 1;
  size_t b = i + 1 == p.size() ? i : i + 1;
  double dt = p[b].pos - p[a].pos;
  return dt > 0 ? (p[b].value - p[a].value) / dt : 0;
}

double evaluate(const Channel& ch, double t) {
  const auto& p = ch.points;
  if (p.empty()) return 0;
  t = std::clamp(t, 0.0, 1.0);
  if (t <= p.front().pos) return p.front().value;
  if (t >= p.back().pos) return p.back().value;
  auto it = std::upper_bound(p.begin(), p.end(), t, [](double v, const CurvePoint& q) { return v < q.pos; });
  size_t i = static_cast<size_t>(it - p.begin()) - 1;
  double h = p[i + 1].pos - p[i].pos;
  double s = h > 0 ? (t - p[i].pos) / h : 0;
  if (ch.interp == CurveInterp::linear) return p[i].value + (p[i + 1].value - p[i].value) * s;
  double s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p[i].value + (s3 - 2 * s2 + s) * h * slope(p, i) +
         (-2 * s3 + 3 * s2) * p[i + 1].value + (s3 - s2) * h * slope(p, i + 1);
}

}  // namespace

namespace fx_detail {
void curves_reset() { curves().clear(); }
}  // namespace fx_detail

int animcurve_create() {
  int h = next_resource_handle();
  curves()[h];
  return h;
}

void animcurve_destroy(int curve) { curves().erase(curve); }
bool animcurve_exists(int curve) { return find_curve(curve) != nullptr; }

int animcurve_channel_add(int curve, const std::string& name, CurveInterp interp) {
  Curve* c = find_curve(curve);
  if (!c) return -1;
  int i = animcurve_channel_index(curve, name);
  if (i < 0) {
    c->channels.push_back(Channel{name, interp, {}});
    return static_cast<int>(c->channels.size()) - 1;
  }
  c->channels[i].interp = interp;
  return i;
}

int animcurve_channel_index(int curve, const std::string& name) {
  Curve* c = find_curve(curve);
  if (!c) return -1;
  for (size_t i = 0; i < c->channels.size(); ++i)
    if (c->channels[i].name == name) return static_cast<int>(i);
  return -1;
}

int animcurve_channel_count(int curve) {
  Curve* c = find_curve(curve);
  return c ? static_cast<int>(c->channels.size()) : 0;
}

void animcurve_point_add(int curve, int channel, double pos, double value) {
  Channel* ch = find_channel(curve, channel);
  if (!ch) return;
  pos = std::clamp(pos, 0.0, 1.0);
  auto& p = ch->points;
  auto it = std::lower_bound(p.begin(), p.end(), pos, [](const CurvePoint& q, double v) { return q.pos < v; });
  if (it != p.end() && it->pos == pos)
    it->value = value;
  else
    p.insert(it, {pos, value});
}

double animcurve_channel_evaluate(int curve, int channel, double pos) {
  Channel* ch = find_channel(curve, channel);
  return ch ? evaluate(*ch, pos) : 0;
}

double animcurve_channel_evaluate(int curve, const std::string& channel, double pos) {
  return animcurve_channel_evaluate(curve, animcurve_channel_index(curve, channel), pos);
}

}  // namespace rt
