// roomflow_fixture.cpp: see roomflow_fixture.h.
#include "roomflow_fixture.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/world.h"

namespace roomflow {

// Every byte of the buffer is 255, so the picture is white as well as opaque.
void write_png(const std::string& path, int w, int h) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 255);
  // Rows are packed, hence a stride of w * 4 bytes. A failed assertion returns from this function
  // only, so the caller still runs on.
  ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4), 0);
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string write_cover_skeleton(const std::string& dir, const std::string& name) {
  // The equal rotation keys of "idle" move nothing; the second one, at time 1, gives the animation
  // its length.
  const char* json = R"({
  "skeleton": {"spine": "4.1.20"},
  "bones": [{"name": "root"}],
  "slots": [{"name": "panel", "bone": "root", "attachment": "panel"}],
  "skins": [{"name": "default", "attachments": {"panel": {"panel": {"width": 64, "height": 64}}}}],
  "animations": {
    "start": {"bones": {"root": {"scale": [{"x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 1}]}}},
    "idle": {"bones": {"root": {"rotate": [{"value": 0}, {"time": 1, "value": 0}]}}},
    "end": {"bones": {"root": {"scale": [{"x": 1, "y": 1}, {"time": 0.5, "x": 0, "y": 0}]}}}
  }
})";
  // The page line must name the PNG written below, and the region name "panel" must match the
  // attachment in the JSON.
  const std::string atlas = name + ".png\nsize: 64, 64\nfilter: Linear, Linear\nrepeat: none\n"
                            "panel\n  bounds: 0, 0, 64, 64\n";
  write_text(dir + "/" + name + ".json", json);
  write_text(dir + "/" + name + ".atlas", atlas);
  write_png(dir + "/" + name + ".png", 64, 64);
  return dir + "/" + name + ".json";
}

void RoomFlowTest::SetUp() {
  // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char tmpl[] = "/tmp/roomflow_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir = tmpl;
  struct Room {
    int number;
    const char* name;
    int w, h;
  };
  for (Room r : {Room{rm_test_a, "rm_test_a", 1024, 576}, Room{rm_test_b, "rm_test_b", 1024, 576},
                 Room{rm_test_small, "rm_test_small", 800, 600}}) {
    rt::RoomDef d;
    d.number = r.number;
    d.name = r.name;
    d.width = r.w;
    d.height = r.h;
    h.world().add_room(std::move(d));
  }
}

void RoomFlowTest::TearDown() {
  // With an error code, remove_all reports a failed clean-up there instead of throwing out of
  // TearDown.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void RoomFlowTest::enter(int room) {
  h.world().room_goto(room);
  ASSERT_EQ(h.world().room(), room);
}

}  // namespace roomflow
