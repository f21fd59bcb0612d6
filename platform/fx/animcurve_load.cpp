// animcurve_load.cpp: animation curves read from JSON (rules in animcurve.h).
//
// The text is an object with "channels": a list of {"name", "interp" ("linear" or
// "smooth", default linear), "points": [[pos, value], ...]}; channels are numbered in
// list order. Anything else in it is ignored. A text that does not hold that shape
// makes no curve.
// Depends on: animcurve.h, nlohmann-json.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/handles.h"
#include "platform/fx/animcurve.h"

namespace rt {

namespace {

using json = nlohmann::json;

bool valid(const json& j) {
  if (!j.is_object() || !j.contains("channels") || !j["channels"].is_array()) return false;
  for (const json& ch : j["channels"]) {
    if (!ch.is_object() || !ch.contains("name") || !ch["name"].is_string()) return false;
    if (ch.contains("interp") && ch["interp"] != "linear" && ch["interp"] != "smooth") return false;
    if (!ch.contains("points") || !ch["points"].is_array()) return false;
    for (const json& p : ch["points"])
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
  }
  return true;
}

}  // namespace

int animcurve_from_json(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !valid(j)) return noone;
  const int curve = animcurve_create();
  for (const json& ch : j["channels"]) {
    const CurveInterp interp = ch.value("interp", "linear") == "smooth" ? CurveInterp::smooth : CurveInterp::linear;
    const int c = animcurve_channel_add(curve, ch["name"].get<std::string>(), interp);
    for (const json& p : ch["points"]) animcurve_point_add(curve, c, p[0].get<double>(), p[1].get<double>());
  }
  return curve;
}

int animcurve_load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return noone;
  std::ostringstream s;
  s << in.rdbuf();
  return animcurve_from_json(s.str());
}

}  // namespace rt
