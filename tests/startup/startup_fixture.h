// Helpers for the start-up and controller tests: the real game, headless.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/value.h"
#include "platform/io/map_store.h"

namespace test {


// Index of the first debug line equal to `line`, or -1.
inline int line_index(const Harness& h, const std::string& line) {
  const auto& l = h.debug_lines();
  auto it = std::find(l.begin(), l.end(), line);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

// Steps until the room is `room` (at most `limit` frames); the frames it took.
inline long frames_until_room(Harness& h, int room, long limit) {
  long start = h.frame();
  while (h.world().room() != room && h.frame() - start < limit) h.step();
  return h.frame() - start;
}

// The events sent to the event service, as "name json" texts.
inline std::vector<std::string> events(Harness& h) {
  std::vector<std::string> out;
  for (const auto& c : h.calls().calls()) {
    if (c.name == "Yandex_reportEvent") out.push_back(c.args[0].str());
    if (c.name == "Yandex_reportEvent_ext") out.push_back(c.args[0].str() + " " + c.args[1].str());
  }
  return out;
}

// The saved game map read back with the app's own key.
inline rt::Value saved(const std::string& key) {
  int m = rt::ds_map_secure_load("game.data");
  rt::Value v = m >= 0 ? rt::ds_map_find_value(m, key) : rt::Value{};
  rt::ds_map_destroy(m);
  return v;
}

}  // namespace test
