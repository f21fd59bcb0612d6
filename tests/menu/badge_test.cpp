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

}  // namespace
}  // namespace menu_test
