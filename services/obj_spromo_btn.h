// obj_spromo_btn.h: one app's icon in the promotion strip. It takes presses only
// inside the strip's box and draws itself with rounded corners, cut off at the box,
// under its frame spr_spromo_outline. A click opens the app's store link (offline:
// the no-internet notice); from then on it asks whether the app got installed, 5
// frames later and then every 15 frames, and once it is, has the strip rebuilt.
// Depends on: shell/obj_btn.h, obj_SPromo.h, promo_rules.h (links, the offline notice),
// shell/sprites.h, platform/services (RQ_pack), platform/gfx (shd_spromo).
#pragma once

#include <array>
#include <string>

#include "shell/obj_btn.h"

namespace pc {

class obj_spromo_btn : public obj_btn {
  RT_OBJECT(obj_spromo_btn, obj_btn)

 public:
  ~obj_spromo_btn() override;
  void on_create() override;
  void on_alarm(int n) override;  // 0: is the app installed yet?
  void on_draw() override;
  void on_mt_press() override;
  void handle_click() override;

  // The app of this icon, the strip's box and the icons' scale (after creation).
  void setup(const std::string& link, const std::string& package, const std::string& icon,
             const std::array<double, 4>& box, double scale);

  std::string url;
  std::string bundle;              // the app's package identifier
  std::array<double, 4> borders{}; // the strip's box: left, top, right, bottom
  int opened = 0;                  // 1 once its link was opened
  double lay_x = 0;                // room pixels: where the layout put it

  static constexpr int first_check = 5, check_every = 15;  // frames
  static constexpr double corner_radius = 25;              // room pixels
};

}  // namespace pc
