// touch_fixture.h: the real app headless with the touch dispatcher and receivers
// that log their events. Receivers with the fixture sprite are hit on a 100 x 100
// square around their position; the fixture's own mask hook answers for that sprite
// only and hands every other one to the hook it replaced.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/handles.h"
#include "shell/mtObj.h"
#include "shell/obj_mtPool.h"

namespace touch {

inline std::vector<std::string> g_events;  // "name:event/held pointer", in order
inline int g_fixture_sprite = rt::noone;
inline bool (*g_prev_mask)(int, double&, double&, double&, double&) = nullptr;

inline bool fixture_mask(int spr, double& l, double& t, double& r, double& b) {
  if (spr == g_fixture_sprite) {
    l = t = -50;
    r = b = 50;
    return true;
  }
  return g_prev_mask ? g_prev_mask(spr, l, t, r, b) : false;
}

class obj_touch_probe : public pc::mtObj {
  RT_OBJECT(obj_touch_probe, pc::mtObj)
 public:
  std::string name;
  // Runs after each of its events is logged, with the event's name.
  std::function<void(const std::string& ev)> react;

  void on_mt_press() override { note("press"); }
  void on_mt_release() override { note("rel"); }
  void on_mt_global_press() override { note("gpress"); }
  void on_mt_global_release() override { note("grel"); }
  void on_draw() override {}

 private:
  void note(const std::string& ev) {
    g_events.push_back(name + ":" + ev + "/" + std::to_string(mt_devId_p));
    if (react) react(ev);
  }
};

inline std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_fixture_sprite = rt::next_resource_handle();
    g_prev_mask = rt::sprite_hooks().mask_rect;
    rt::sprite_hooks().mask_rect = fixture_mask;
    pool = h.first<pc::obj_mtPool>();
    if (!pool) pool = h.world().create<pc::obj_mtPool>(0, 0, 0);
  }
  void TearDown() override {
    rt::sprite_hooks().mask_rect = g_prev_mask;
    g_prev_mask = nullptr;
  }

  // A receiver at (x, y); `sprite` gives it the fixture's square, else it is never hit.
  obj_touch_probe* make(const std::string& name, double x, double y, int depth,
                        bool global = false, bool sprite = true) {
    auto* r = h.world().create<obj_touch_probe>(x, y, depth);
    r->name = name;
    r->mt_global = global ? 1 : 0;
    if (sprite) r->sprite_index = g_fixture_sprite;
    return r;
  }
  std::string events() const { return joined(g_events); }

  test::Harness h{{.bare = true}};
  pc::obj_mtPool* pool = nullptr;
};

}  // namespace touch
