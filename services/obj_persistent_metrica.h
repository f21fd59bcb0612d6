// obj_persistent_metrica.h: the analytics pacer: session heartbeat, room funnel and engagement events.
// Long-lived; made by the start-up sequence. Its behaviour belongs to the
// ads, analytics and promotion subsystem and grows there.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_persistent_metrica : public rt::Instance {
  RT_OBJECT(obj_persistent_metrica, rt::Instance)

 public:
  void on_create() override { persistent = true; }
};

}  // namespace pc
