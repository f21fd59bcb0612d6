// scenery_fixture.cpp: see scenery_fixture.h.
#include "scenery_fixture.h"

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "shell/globals.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace scenery {

// Can be called again inside a test whose SetUp has already run it. The old app is destroyed
// before the new one is built, so two harnesses never live side by side.
void SceneryTest::start(int window_w, int window_h, uint64_t seed) {
  h.reset();
  h = std::make_unique<test::Harness>(
      test::HarnessOptions{.seed = seed, .window_w = window_w, .window_h = window_h, .bare = true});
  pc::deltaW = start_dw;
  pc::deltaH = start_dh;
  // Travel zero: the view's corner lands at (-64, 12), the same values as deltaW and deltaH.
  view_at(0, 0);
}

void SceneryTest::TearDown() {
  h.reset();
  // These are globals and outlive the harness, so they are zeroed here for the tests that follow.
  pc::deltaW = pc::deltaH = 0;
}

pc::obj_race_bg* SceneryTest::make_bg() { return h->world().create<pc::obj_race_bg>(0, 0, 0); }

void SceneryTest::view_at(double dx, double dy) { rt::view_set(start_dw + dx, start_dh + dy, 1024, 576); }

double SceneryTest::view_left() const { return rt::view_state().view_x; }

void hide_hills(pc::obj_race_bg& bg) {
  for (pc::RaceHill& hill : bg.hill_arr) {
    hill.base_x = 1e7;  // far ahead, so it never wraps and gets a new look
    hill.spr = rt::noone;
    for (pc::HillSlot& s : hill.slots) s.shown = 0;
  }
}

Frame last_frame() {
  Frame f;
  int s = rt::application_surface();
  f.w = rt::surface_get_width(s);
  f.h = rt::surface_get_height(s);
  rt::surface_get_pixels(s, f.rgba);
  return f;
}

Image load_image(const std::string& data_rel_path) {
  Image im;
  int n = 0;
  // The 4 asks for RGBA whatever the file holds; n only receives the file's own channel count. If
  // loading fails, rgba stays empty and at() must not be called.
  unsigned char* p = stbi_load(rt::data_path(data_rel_path).c_str(), &im.w, &im.h, &n, 4);
  if (p) {
    im.rgba.assign(p, p + static_cast<size_t>(im.w) * im.h * 4);
    stbi_image_free(p);
  }
  return im;
}

}  // namespace scenery
