// race_fixture.h: the real game headless, in the race room, for the race suites.
#pragma once

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/io/map_store.h"
#include "platform/core/value.h"
#include "race/obj_race_control.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_ground_c.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace race_test {

inline const std::map<std::string, std::string> english = {{"settings.ini", "[main]\nlang=en\n"}};

// A key of the saved game map "game.data" as it stands in the file.
inline rt::Value saved(const std::string& key) {
  int m = rt::ds_map_secure_load("game.data");
  rt::Value v = m >= 0 ? rt::ds_map_find_value(m, key) : rt::Value{};
  rt::ds_map_destroy(m);
  return v;
}

// A screenshot of the next frame as RGB bytes, row by row (empty when it could not
// be read). When the environment variable `keep` names a folder, the picture is
// copied there as `name` to be looked at.
inline std::vector<unsigned char> shot_rgb(test::Harness& h, const std::string& name, const char* keep,
                                           int* width = nullptr) {
  const std::string png = h.path(name);
  h.step();
  EXPECT_TRUE(h.screenshot(png));
  if (const char* dir = std::getenv(keep))
    std::filesystem::copy_file(png, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
  int w = 0, ht = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &ht, &n, 3);
  if (!px) return {};
  std::vector<unsigned char> v(px, px + static_cast<size_t>(w) * ht * 3);
  stbi_image_free(px);
  if (width) *width = w;
  return v;
}

struct RaceOptions {
  bool tutorial = false;
  uint64_t seed = 1;
  int window_w = 256, window_h = 144;
  bool pixels = true;  // false: long drives that read no pixels step without GL work
};

// The app at the menu, then the race room entered and its first frame run (the
// race has started). The tutorial is off unless asked for.
class Race {
 public:
  explicit Race(RaceOptions o = {})
      : h({.seed = o.seed, .window_w = o.window_w, .window_h = o.window_h, .files = english,
           .pixels = o.pixels}) {
    h.step();  // the desk reaches the menu
    pc::race_tutorial = o.tutorial ? 1 : 0;
    h.world().room_goto(pc::rm_race);
    h.step();  // the controller's timer: start_race
  }

  pc::obj_race_control& rc() {
    pc::obj_race_control* c = pc::race_control();
    if (!c) throw std::runtime_error("no race controller");
    return *c;
  }

  // Road pieces by x (a tunnel's floor after the road above it).
  std::vector<pc::obj_race_ground*> pieces() {
    auto v = h.world().all<pc::obj_race_ground>();
    std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->x < b->x; });
    return v;
  }
  std::vector<pc::obj_race_ground*> generated() {
    std::vector<pc::obj_race_ground*> out;
    for (auto* g : pieces())
      if (g->numb >= 0) out.push_back(g);
    return out;
  }

  // Takes the car out, so that only the test moves the camera.
  void remove_car() {
    for (const char* k : {"obj_race_car", "obj_race_wheel", "obj_race_antiwheel", "obj_race_btn_repair"})
      if (const rt::Kind* kind = rt::kind_by_name(k)) h.world().destroy_all(*kind);
  }

  static void move_camera(double x, double y) {
    const rt::ViewState& v = rt::view_state();
    rt::view_set(x, y, v.view_w, v.view_h);
  }

  // Runs a handler of the controller as the world would.
  template <class F>
  void run(F&& f) {
    pc::obj_race_control* c = &rc();
    h.world().run_handler(c, [&](rt::Instance&) { f(*c); });
  }

  // Race objects of every kind the race clears, still in the world.
  int race_objects() {
    int n = 0;
    for (const rt::Instance* i : h.world().all(rt::Instance::static_kind())) {
      std::string name = i->kind().name;
      if (name.rfind("obj_race_", 0) == 0 && name != "obj_race_control") ++n;
      if (name == "obj_help_circle" || name == "obj_help") ++n;
    }
    return n;
  }

  test::Harness h;
};

// A race without its car, so that only the test moves the camera, as a fixture.
class BareRace : public ::testing::Test {
 protected:
  explicit BareRace(RaceOptions o = {}) : r(o), rc((r.remove_car(), r.rc())) {}

  Race r;
  pc::obj_race_control& rc;
};

}  // namespace race_test
