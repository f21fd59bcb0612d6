// obj_SPromo.h: the promotion strip of the menu.
// Long-lived; made by the start-up sequence, a touch receiver that hears every
// pointer. One second after each room start it drops the tab obj_spromo_open into
// the menu when the device is online, the strip service is ready and has apps, ads
// are enabled and the single promotion has nothing to show. Once the tab has slid
// open it lays out the strip (build_promo_strip, user event 1): one obj_spromo_btn
// per app, the last one in the rightmost slot. More than three apps scroll left by
// 1 pixel a frame and run in a loop; a finger held in the strip drags it instead.
// Timer 1 rebuilds the strip (an app got installed): the tab opens again from the
// start, or goes when the service has no apps left.
// gpos, the strip's centre, is fixed at creation in the start room.
// Depends on: shell/mtObj.h, obj_spromo_open.h, obj_spromo_btn.h, platform/services
// (spromo_*, ipromo_validate), ads_globals.h (ad), shell/globals.h.
#pragma once

#include <array>
#include <vector>

#include "shell/mtObj.h"

namespace pc {

class obj_SPromo : public mtObj {
  RT_OBJECT(obj_SPromo, mtObj)

 public:
  void on_create() override;
  void on_room_start() override;
  void on_async(int map) override;
  void on_alarm(int n) override;  // 0: the tab's appearance check, 1: rebuild
  void on_step() override;
  void on_user(int n) override;   // 1: build_promo_strip
  void on_mt_global_press() override;
  void on_mt_global_release() override;

  int initialize = 0;            // 1 once the strip service has its data
  std::vector<int> room_list;
  int games_depth = -40;         // the icons; the tab lies one behind
  double gpos_x = 0, gpos_y = 0; // room pixels: the strip's centre
  double game_scl = 0.35;        // the icons' scale
  double obj_sz = 256 * 0.35 + 10;  // room pixels: one icon slot
  int cnt = 0;                   // apps when the strip was built
  std::array<double, 4> bord{};  // the strip's box: left, top, right, bottom
  double start_pos = 0, end_pos = 0;  // its left and right edge
  double delta = 0;              // room pixels: the scroll shift
  double max_delta = 0;          // -(cnt - 3) slots above 3 apps, else 0
  int pressed = 0;               // a finger holds the strip
  double press_x = 0, press_y = 0;  // where it was last seen

 private:
  void build_promo_strip();
  void rebuild();
  bool in_box(double px, double py) const;
};

}  // namespace pc
