// obj_ipromo_control.h: the single-promotion scheduler.
// Long-lived; made by the start-up sequence. In the menu it checks 1 second after
// the room starts and then every 5 seconds; a check that finds the service ready,
// the device online, ads enabled and (but on the desk) a promotion to show stops
// the checks and makes the widget obj_ipromo at (512, 380). The widget's end arms
// the next check after its pause. The reply "IPromo" marks the service ready and
// checks 2 seconds later. On the desk the service counts as ready from the start.
// Depends on: obj_ipromo.h, platform/services (ipromo_*, os_is_network_connected),
// ads_globals.h (ad).
#pragma once

#include <vector>

#include "platform/core/instance.h"

namespace pc {

class obj_ipromo_control : public rt::Instance {
  RT_OBJECT(obj_ipromo_control, rt::Instance)

 public:
  void on_create() override;
  void on_room_start() override;
  void on_async(int map) override;
  void on_alarm(int n) override;  // 1: the next check

  int initialize = 0;              // 1 once the service has its data
  std::vector<int> room_list;      // where promotion runs: the menu

  static constexpr double widget_x = 512, widget_y = 380;  // room pixels
  static constexpr int widget_depth = -1;
};

}  // namespace pc
