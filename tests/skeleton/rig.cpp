// rig.cpp: the skeleton tests' fixture. See rig.h.
#include "rig.h"

#include <stb_image_write.h>

#include <cstdlib>

namespace rig {

void write_png(const std::string& path, int w, int h) {
  // 255 in all four channels makes opaque white; a 64 x 64 page takes 16384 bytes, in rows of 256.
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 255);
  ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4), 0);
}

void World::SetUpTestSuite() {
  // Set only after both asserts pass, so a later suite in the process skips the opening, or tries
  // again if it failed.
  static bool opened = false;
  if (opened) return;
  rt::DisplayOptions opt;
  opt.headless = true;
  ASSERT_TRUE(rt::display_open(opt));
  ASSERT_TRUE(rt::gfx_init());
  opened = true;
}

void World::SetUp() {
  // A writable array, because mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/skeleton_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir = tmpl;
  rt::World::set_current(&w);
  rt::RoomDef room;
  room.number = 0;
  room.name = "rm_test";
  w.add_room(room);
  w.start(0);
  rt::skeleton_attach(w);
  rt::debug_capture(true);
  rt::debug_clear();
  spr = rt::skeleton_sprite_add(write_rig(dir));
  ASSERT_NE(spr, rt::noone);
}

void World::TearDown() {
  w.clear();
  rt::World::set_current(nullptr);
  // GoogleTest runs TearDown even after a fatal failure in SetUp, when spr may still be noone.
  if (spr != rt::noone) rt::skeleton_sprite_delete(spr);
  rt::debug_capture(false);
  std::filesystem::remove_all(dir);
}

obj_rig* World::make(int sprite) {
  obj_rig* o = w.create<obj_rig>(500, 300, 0);
  // Passing rt::noone picks the rig that SetUp loaded.
  o->sprite_index = sprite == rt::noone ? spr : sprite;
  return o;
}

}  // namespace rig
