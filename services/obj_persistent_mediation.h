// obj_persistent_mediation.h: the ad manager over the ad network (banner,
// interstitials). Long-lived; made by the start-up sequence into mediation_obj.
// Its behaviour belongs to the ads subsystem and grows there; until then it shows
// no ads, as the desk build never does.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_persistent_mediation : public rt::Instance {
  RT_OBJECT(obj_persistent_mediation, rt::Instance)

 public:
  // User events that others run on it.
  enum Event { ev_show_interstitial = 5, ev_request_interstitial = 6 };

  double b_width = 0, b_height = 0;  // banner size in display pixels; 0 until known

  void on_create() override { persistent = true; }
};

}  // namespace pc
