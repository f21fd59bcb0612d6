// obj_age_input_controller.h: listens for the ad network's age request and consent value; made first at start-up.
// Long-lived; made by the start-up sequence. Its behaviour belongs to the
// ads, analytics and promotion subsystem and grows there.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_age_input_controller : public rt::Instance {
  RT_OBJECT(obj_age_input_controller, rt::Instance)

 public:
  void on_create() override { persistent = true; }
};

}  // namespace pc
