// obj_ipromo.h: the single-promotion widget in the menu: the skeleton spr_ipromo
// enters ("0_action_0"), idles ("0_action_2", looped) with the promoted app's icon
// in its slots icon_0 to icon_2, and leaves ("0_action_1") after the promotion's
// life; its end arms the scheduler's next check after the promotion's pause.
// A tap opens the app's store link: offline the no-internet notice shows instead,
// and in the service's ad-test mode the message box "IT IS PLAY ADS".
// On the desk the service is not asked: the widget shows without an icon, with the
// default life and pause and the link of the setting "ipromo_link".
// An icon that cannot be loaded leaves the widget without it.
// Depends on: shell/mtObj.h, shell/sprites.h,
// obj_ipromo_control.h, promo_rules.h, platform/skeleton, platform/services.
#pragma once

#include <string>

#include "shell/mtObj.h"

namespace pc {

class obj_ipromo : public mtObj {
  RT_OBJECT(obj_ipromo, mtObj)

 public:
  ~obj_ipromo() override;
  void on_create() override;
  void on_destroy() override;
  void on_animation_end() override;
  void on_alarm(int n) override;  // 1: the life is over, leave
  void on_room_end() override;
  void on_draw() override;
  void on_mt_press() override;

  int time_life = 0;    // frames
  int time_pause = 0;   // frames before the next check once the widget is gone
  std::string url;
  int spr_asset = -4;   // the icon sprite, -4 when none

  static constexpr double default_life_s = 5, default_pause_s = 10;
  static constexpr double icon_width = 128;  // room pixels

 private:
  void set_icon(const std::string& path);
};

}  // namespace pc
