// rig.h: the hand-made skeleton the skeleton tests use, and their world fixture.
//
// The rig: bone "root" at the origin; "upper" on root at (10, 0), turned 90 degrees,
// scaleX 1.5, length 40; "lower" on upper at (40, 0). Slot "s_upper" shows "arm"
// (40 x 10, centred 20 along upper), slot "s_lower" shows "hand" (20 x 20 on lower).
// Skin "red" swaps the hand's region for "hand_red" and has no arm.
// Animation "go", 1 s: upper turns +90 stepped at 0.5 s, its scaleX goes x1 to x2
// linearly; lower moves x 0 to 20 on a bezier whose value is 20 s^3 (time linear
// in s); s_upper's colour goes white to 00000080; s_lower's attachment is hidden
// at 0.75 s; at 0.6 s s_lower is drawn behind s_upper; event "stomp" at 0.5 s.
// Animation "wave", 0.5 s: upper turns 0 to -30.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/world.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/skeleton/skeleton.h"

namespace rig {

inline const char* json_text() {
  return R"({
  "skeleton": {"spine": "4.1.20"},
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "x": 10, "rotation": 90, "scaleX": 1.5, "length": 40},
    {"name": "lower", "parent": "upper", "x": 40, "length": 20}
  ],
  "slots": [
    {"name": "s_upper", "bone": "upper", "attachment": "arm"},
    {"name": "s_lower", "bone": "lower", "attachment": "hand"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "s_upper": {"arm": {"x": 20, "width": 40, "height": 10}},
      "s_lower": {"hand": {"width": 20, "height": 20}}}},
    {"name": "red", "attachments": {
      "s_lower": {"hand": {"path": "hand_red", "width": 20, "height": 20}}}}
  ],
  "events": {"stomp": {"int": 3}},
  "animations": {
    "go": {
      "bones": {
        "upper": {
          "rotate": [{"value": 0, "curve": "stepped"}, {"time": 0.5, "value": 90}, {"time": 1, "value": 90}],
          "scale": [{"x": 1, "y": 1}, {"time": 1, "x": 2, "y": 1}]
        },
        "lower": {
          "translate": [
            {"x": 0, "y": 0, "curve": [0.333333333333, 0, 0.666666666667, 0, 0.333333333333, 0, 0.666666666667, 0]},
            {"time": 1, "x": 20, "y": 0}]
        }
      },
      "slots": {
        "s_upper": {"rgba": [{"color": "ffffffff"}, {"time": 1, "color": "00000080"}]},
        "s_lower": {"attachment": [{"time": 0.75, "name": null}]}
      },
      "drawOrder": [{"time": 0.6, "offsets": [{"slot": "s_lower", "offset": -1}]}],
      "events": [{"time": 0.5, "name": "stomp"}]
    },
    "wave": {"bones": {"upper": {"rotate": [{"value": 0}, {"time": 0.5, "value": -30}]}}}
  }
})";
}

inline const char* atlas_text() {
  return "rig.png\n"
         "size: 64, 64\n"
         "filter: Linear, Linear\n"
         "repeat: none\n"
         "arm\n"
         "  bounds: 0, 0, 40, 10\n"
         "hand\n"
         "  bounds: 0, 16, 20, 20\n"
         "hand_red\n"
         "  bounds: 24, 16, 20, 20\n";
}

inline void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A w x h opaque PNG.
void write_png(const std::string& path, int w, int h);

// Writes <dir>/<name>.json, .atlas and the page image rig.png.
inline std::string write_rig(const std::string& dir, const std::string& name = "rig") {
  write(dir + "/" + name + ".json", json_text());
  write(dir + "/" + name + ".atlas", atlas_text());
  write_png(dir + "/rig.png", 64, 64);
  return dir + "/" + name + ".json";
}

// A test object that records its animation ends and draws nothing by itself.
class obj_rig : public rt::Instance {
  RT_OBJECT(obj_rig, rt::Instance)
 public:
  std::vector<std::string> ends;
  std::string next_on_end;  // animation to start from the end handler
  void on_animation_end() override {
    ends.push_back(rt::skeleton_animation_ended(*this));
    if (!next_on_end.empty()) rt::skeleton_animation_set(*this, next_on_end);
  }
  void on_draw() override {}
};

// A world with one room, skeletons attached, the display open and a temporary folder.
class World : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // An instance at (500, 300) showing the rig.
  obj_rig* make(int spr = -4);
  void step(int frames) {
    for (int i = 0; i < frames; ++i) w.frame();
  }

  rt::World w;
  std::string dir;
  int spr = rt::noone;
};

}  // namespace rig
