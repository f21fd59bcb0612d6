// Gallery mode of the pause room, which no screen opens: its layout, its tiles and
// the floor they stand on, the gallery button of the four-button layout and the back
// key.
#include <cstdint>
#include <cstring>

#include "pause_fixture.h"
#include "platform/gfx/png_decode.h"
#include "platform/input/input.h"
#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"
#include "shell/obj_pause_exit.h"
#include "shell/obj_pause_galery_chose.h"
#include "shell/obj_pause_gallery.h"
#include "shell/obj_pause_restart.h"
#include "shell/obj_pause_resume.h"
#include "shell/obj_persistent_controller.h"
#include "shell/pause.h"
#include "shell/vehicle_catalogue.h"

namespace pause_test {
namespace {

class GalleryTest : public PauseTest {
 protected:
  // A failed ASSERT here ends only this helper and not the test that called it; the test is still
  // marked as failed.
  void open() {
    enter_bare_race();
    pc::open_gallery();
    h.step();
    ASSERT_EQ(h.world().room(), pc::rm_pause);
  }
};

TEST_F(GalleryTest, ShowsABackButtonAndFifteenVehicleTiles) {
  open();
  EXPECT_EQ(pc::gallery, 1);
  EXPECT_EQ(h.count<pc::obj_pause_exit>(), 0);
  EXPECT_EQ(h.count<pc::obj_pause_restart>(), 0);
  auto* back = h.first<pc::obj_pause_resume>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->sprite_index, rt::sprite_builtin("spr_btnBack"));
  EXPECT_EQ(back->normal_scl, 1);
  EXPECT_EQ(back->x, pc::deltaW + pc::game_w - 42);
  EXPECT_EQ(back->y, pc::deltaH + 42);
  ASSERT_EQ(h.count<pc::obj_pause_galery_chose>(), 15);
  for (auto* t : h.world().all<pc::obj_pause_galery_chose>()) {
    // A pair missing from the catalogue becomes "?", so the test fails with a readable message
    // where reading an empty optional would be undefined.
    const std::string name = pc::getTran(t->vehicle_group, t->vehicle_index).value_or("?");
    EXPECT_EQ(t->sprite_index, rt::sprite_builtin("spr_sm_" + name)) << name;
    // Needed beside the comparison above: if the picture were missing, both sides there could be
    // noone and still be equal.
    EXPECT_NE(t->sprite_index, rt::noone) << name;
    EXPECT_EQ(t->normal_scl, 0.5);
    // Groups are columns and indices are rows, as fractions of the visible area: group 2, index 4
    // stands at 0.75 of the width and 0.88 of the height.
    EXPECT_DOUBLE_EQ(t->x, pc::deltaW + pc::game_w * (0.25 + 0.25 * t->vehicle_group)) << name;
    EXPECT_DOUBLE_EQ(t->y, pc::deltaH + pc::game_h * (0.2 + 0.17 * t->vehicle_index)) << name;
    EXPECT_EQ(t->depth, -5001);
  }
  EXPECT_TRUE(rt::sprite_exists(control()->spr_back));
  EXPECT_EQ(rt::sprite_get_xoffset(control()->spr_back), 720);
  EXPECT_EQ(rt::sprite_get_yoffset(control()->spr_back), 400);
}

struct Shape {
  const char* name;
  int w, h;
};
// GoogleTest finds this by argument lookup and prints the shape's name instead of its raw bytes.
void PrintTo(const Shape& s, std::ostream* o) { *o << s.name; }

class GalleryFloorTest : public PauseTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // The harness is built in the base constructor, so the window's size has to be passed on here;
  // SetUp would be too late.
  GalleryFloorTest() : PauseTest(small_window(GetParam().w, GetParam().h)) {}
};

// The rows stand at fractions of the visible height, so on each shape they fall on
// other heights of the background: under every tile the picture is one plain colour,
// the floor's at its foot, so that no line crosses a vehicle and none stands on the wall.
TEST_P(GalleryFloorTest, EveryVehicleStandsOnPlainFloor) {
  enter_bare_race();
  pc::open_gallery();
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_pause);
  const int back = control()->spr_back;
  const std::optional<std::string> bytes =
      rt::read_file_bytes(rt::data_path("game_misc/background/spr_k58_background.png"), rt::max_asset_file_bytes);
  ASSERT_TRUE(bytes);
  rt::PngPixels bg;
  ASSERT_TRUE(rt::decode_png(*bytes, 4096, bg));
  // The offsets below come from the loaded sprite but the pixels from the decoded file. Their
  // sizes must agree, or the test would look at the wrong spots.
  ASSERT_EQ(bg.w, rt::sprite_get_width(back));
  ASSERT_EQ(bg.h, rt::sprite_get_height(back));
  // Packs a pixel's four bytes into one number. Only equality is ever asked, so the machine's byte
  // order doesn't matter. There is no bounds check; callers keep x and y inside the picture.
  auto colour = [&](int x, int y) {
    std::uint32_t c;
    std::memcpy(&c, &bg.rgba[(static_cast<size_t>(y) * bg.w + x) * 4], 4);
    return c;
  };
  // The reference colour is taken from the middle of the picture's bottom row.
  const std::uint32_t floor = colour(bg.w / 2, bg.h - 1);
  // The picture's pixel under a room point: it is drawn unscaled at the room's centre.
  const double left = h.world().room_width() / 2 - rt::sprite_get_xoffset(back);
  // In a room 576 high with the origin at row 400 this is 288 - 400 = -112, so the room's y = 0
  // falls on the picture's row 112.
  const double top = h.world().room_height() / 2 - rt::sprite_get_yoffset(back);
  ASSERT_EQ(h.count<pc::obj_pause_galery_chose>(), 15);
  for (auto* t : h.world().all<pc::obj_pause_galery_chose>()) {
    const std::string name = pc::getTran(t->vehicle_group, t->vehicle_index).value_or("?");
    const double s = t->normal_scl;
    // The tile's left edge is its position less its scaled origin; taking `left` away turns that
    // from room into picture coordinates. The other three edges follow in the same way.
    const int x0 = static_cast<int>(t->x - rt::sprite_get_xoffset(t->sprite_index) * s - left);
    const int y0 = static_cast<int>(t->y - rt::sprite_get_yoffset(t->sprite_index) * s - top);
    const int x1 = x0 + static_cast<int>(rt::sprite_get_width(t->sprite_index) * s);
    const int y1 = y0 + static_cast<int>(rt::sprite_get_height(t->sprite_index) * s);
    // Must stop the test before the loop, since colour() would read outside the buffer for a tile
    // that reaches past the picture.
    ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= bg.w && y1 <= bg.h) << name;
    int off = 0;
    // The whole rectangle of the sprite is checked, its transparent parts included, which is
    // stricter than looking under the visible vehicle alone.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) off += colour(x, y) != floor;
    EXPECT_EQ(off, 0) << name << ": pixels under its tile that are not plain floor";
  }
}

// The narrower 4:3 and the wider 20:9 window stand on either side of 16:9. The names become part
// of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, GalleryFloorTest,
                         ::testing::Values(Shape{"16x9", 256, 144}, Shape{"4x3", 256, 192}, Shape{"20x9", 320, 144}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

TEST_F(GalleryTest, ATileStopsEverySoundAndTheMusicStartsAnewOnTheReturn) {
  open();
  // Both ids are noted before the tile is clicked, because afterwards the old instance is gone and
  // its mixer sound could not be looked up.
  const int old_music = pc::music_obj;
  const int old_snd = mixer_sound(old_music);
  // Press one tile, then another with a second finger: the first is let go.
  auto tiles = h.world().all<pc::obj_pause_galery_chose>();
  h.press(0, tiles[0]->x, tiles[0]->y);
  h.step();
  ASSERT_EQ(tiles[0]->md, 1);
  h.press(1, tiles[1]->x, tiles[1]->y);
  h.step();
  EXPECT_EQ(tiles[0]->md, 0);
  EXPECT_EQ(tiles[1]->md, 1);
  h.release(0, tiles[0]->x, tiles[0]->y);
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_pause) << "the let-go tile does not click";
  h.release(1, tiles[1]->x, tiles[1]->y);
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_race);
  // Choosing a tile returns to the race with gallery mode still on, whereas the back key in the
  // next test turns it off.
  EXPECT_EQ(pc::gallery, 1);
  EXPECT_FALSE(rt::audio_is_playing(old_snd));
  EXPECT_FALSE(h.world().exists(old_music));
  EXPECT_NE(pc::music_obj, old_music);
  EXPECT_TRUE(rt::audio_is_playing(mixer_sound(pc::music_obj)));
  // Only the new room music is left, so no other sound object survived the click.
  EXPECT_EQ(h.count<pc::obj_sound>(), 1);
}

TEST_F(GalleryTest, TapsOutsideAreIgnoredAndTheBackKeyGoesBack) {
  open();
  // Away from every tile and the back button. In the ordinary pause room a tap outside the panel
  // resumes the race; in gallery mode it must do nothing.
  h.tap(0, 40, 560);
  EXPECT_EQ(h.world().room(), pc::rm_pause);
  h.key(rt::vk_back);
  EXPECT_EQ(h.world().room(), pc::rm_race);
  EXPECT_EQ(pc::gallery, 0);
}

TEST_F(PauseTest, TheGalleryButtonSwitchesToGalleryMode) {
  enter_bare_race();
  pause_by_corner();
  // Nothing lays the gallery button out; made here where the four-button layout puts it.
  auto* g = h.world().create<pc::obj_pause_gallery>(0.505 * 1024 + 0.0585 * 1024, 288, -5001);
  EXPECT_EQ(g->sprite_index, rt::sprite_builtin("spr_gallery_btn"));
  EXPECT_EQ(g->normal_scl, 1.3);
  h.step();
  h.tap(0, g->x, g->y);
  // The mode changes within the same room: the panel's buttons are replaced by the tiles and a
  // single back button.
  EXPECT_EQ(h.world().room(), pc::rm_pause);
  EXPECT_EQ(pc::gallery, 1);
  EXPECT_EQ(h.count<pc::obj_pause_exit>(), 0);
  EXPECT_EQ(h.count<pc::obj_pause_restart>(), 0);
  EXPECT_EQ(h.count<pc::obj_pause_gallery>(), 0);
  EXPECT_EQ(h.count<pc::obj_pause_resume>(), 1);
  EXPECT_EQ(h.first<pc::obj_pause_resume>()->sprite_index, rt::sprite_builtin("spr_btnBack"));
  EXPECT_EQ(h.count<pc::obj_pause_galery_chose>(), 15);
}

TEST_F(PauseTest, TheFourButtonLayoutStandsOnTheWiderPanel) {
  enter_bare_race();
  pause_by_corner();
  pc::obj_pause_control* c = control();
  // Clears the three-button layout first; otherwise first() could return the old buttons and the
  // positions below would be theirs.
  h.world().destroy_all<pc::obj_btn>();
  c->with_gallery = 1;
  c->show_pause_buttons();
  EXPECT_EQ(c->panel_sprite(), h.first<pc::obj_persistent_controller>()->spr_pause_4);
  // In room pixels the four stand at about 337.4, 457.2, 577.0 and 690.2. The last gap is 113.2
  // against 119.8 for the others, so the positions can't be derived from one spacing.
  EXPECT_DOUBLE_EQ(h.first<pc::obj_pause_exit>()->x, (0.505 - 0.1755) * 1024);
  EXPECT_DOUBLE_EQ(h.first<pc::obj_pause_resume>()->x, (0.505 - 0.0585) * 1024);
  EXPECT_DOUBLE_EQ(h.first<pc::obj_pause_gallery>()->x, (0.505 + 0.0585) * 1024);
  EXPECT_DOUBLE_EQ(h.first<pc::obj_pause_restart>()->x, (0.505 + 0.169) * 1024);
}

}  // namespace
}  // namespace pause_test
