// The level badge: only in the menu and only while the remote switch level_save is
// 1, showing the level saved in "game.data".
#include "menu_fixture.h"
#include "platform/core/value.h"
#include "shell/obj_menu_progress_star.h"
#include "shell/obj_persistent_controller.h"

namespace menu_test {
namespace {

class Badge : public MenuTest {};

TEST_F(Badge, ShowsInTheMenuOnlyWhileLevelSaveIsOne) {
  EXPECT_EQ(h->count<pc::obj_menu_progress_star>(), 1);
  for (int value : {0, 2, 1}) {
    go(pc::rm_whats_new);
    EXPECT_EQ(h->count<pc::obj_menu_progress_star>(), 0);
    pc::level_save = value;
    go(pc::rm_menu);
    EXPECT_EQ(h->count<pc::obj_menu_progress_star>(), value == 1 ? 1 : 0) << value;
  }
  // Made in any other room it goes at once.
  go(pc::rm_whats_new);
  w().create<pc::obj_menu_progress_star>(-200, -200, -1);
  EXPECT_EQ(h->count<pc::obj_menu_progress_star>(), 0);
}

TEST_F(Badge, ItsLevelIsTheOneSavedInTheGameFile) {
  EXPECT_EQ(pc::menu_badge_level(), "1");  // a new game
  rt::ds_map_set(pc::game, "level_save", 7);
  pc::save_game();
  const std::string saved = h->read_file("game.data");
  h.reset();
  auto files = english();
  files["game.data"] = saved;
  start(small(files));
  EXPECT_EQ(h->count<pc::obj_menu_progress_star>(), 1);
  EXPECT_EQ(pc::menu_badge_level(), "7");
}

// The level stands on the star in white digits big enough to read at a glance:
// written at size 48, they are over 30 pixels high on a full-size screen, and taller
// than the "LVL" under them.
TEST_F(Badge, TheLevelIsWrittenLargeOnTheStar) {
  rt::ds_map_set(pc::game, "level_save", 12);
  pc::save_game();
  const std::string saved = h->read_file("game.data");
  auto files = english();
  files["game.data"] = saved;
  start({.files = files});  // full size: a room unit is a pixel
  h->step();
  std::vector<unsigned char> px;
  const int surf = rt::application_surface();
  ASSERT_TRUE(rt::surface_get_pixels(surf, px));
  const int sw = rt::surface_get_width(surf);
  ASSERT_EQ(sw, 1024);
  // Rows holding white ink (the medal and star are gold-tinted, so white is text).
  auto white_rows = [&](int top, int bottom) {
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 70; x < 230; ++x) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * sw + x) * 4];
        if (p[0] > 235 && p[1] > 235 && p[2] > 235) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    return first < 0 ? 0 : last - first + 1;
  };
  const int level = white_rows(180, 280), lvl = white_rows(290, 340);
  EXPECT_GT(level, 30);
  EXPECT_GT(level, lvl);
}

}  // namespace
}  // namespace menu_test
