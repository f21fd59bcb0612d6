// mediation.h: the earlier ad manager, over the AdMob extension: banners and
// interstitials from ad units in a three-level waterfall (high, medium, low). The
// game never makes it (obj_persistent_mediation is the live manager); when one
// exists, the screen cover's "start" end runs its user event 1 and the race's
// every-third-level request its user event 10.
//
// Timers (frames): 1 load banner, 2 place banner, 5 load interstitial, 10 the
// interstitial window (fixed at 30 s). Its replies have id "admob"; it reports
// "ads_config" as the live manager does.
// Depends on: ad_common.h, ads_globals.h, send_event.h, shell/screen_cover.h,
// shell/globals.h, platform/services (the AdMob extension), core/settings.h (units).
#pragma once

#include <array>
#include <string>

#include "platform/core/instance.h"
#include "services/ad_common.h"

namespace pc {

class mediation : public rt::Instance {
  RT_OBJECT(mediation, rt::Instance)

 public:
  enum Event { ev_after_inter = 0, ev_show_interstitial = 1, ev_request_interstitial = 10 };

  std::array<std::string, 3> lvl_code{"high", "medium", "low"};
  std::array<std::string, 3> inter_code, banner_code;  // ad units per level (settings)
  int cur_inter = 0, cur_banner = 0;  // level of the next load
  double int_load = 0;  // 1 while an interstitial is loaded
  int init = 0;         // 1 once the network is started
  int time_inter = 1;   // 1 while the interstitial window is open
  int use_inter = 1;
  double b_width = 0, b_height = 0;  // banner size in display pixels, read at creation
  double xx_pad = 0, yy_pad = 0;     // banner corner in display pixels
  int rooms_nointer = -4, rooms_nointer_on_leave = -4;
  ShowAudio show_audio;

  void on_create() override;
  ~mediation() override;
  void on_step() override { show_audio.step(); }
  void on_alarm(int n) override;
  void on_room_start() override;
  void on_room_end() override;
  void on_user(int n) override;
  void on_async(int map) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  void set_banner_position(int room);
  void load_inter();
  void load_banner();
  // One answer of a waterfall load at level `cur`: a failure steps down a level and
  // loads again after `retry_s` on `timer` (15 s once all three have failed; the
  // next load starts at high), a success returns to high. Returns `loaded`.
  bool load_answered(int& cur, const char* kind, bool loaded, int timer, int retry_s);
};

}  // namespace pc
