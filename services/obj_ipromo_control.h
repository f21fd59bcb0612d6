// obj_ipromo_control.h: the single-promotion scheduler.
// Long-lived; made by the start-up sequence. Its behaviour belongs to the
// ads, analytics and promotion subsystem and grows there.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_ipromo_control : public rt::Instance {
  RT_OBJECT(obj_ipromo_control, rt::Instance)

 public:
  void on_create() override { persistent = true; }
};

}  // namespace pc
