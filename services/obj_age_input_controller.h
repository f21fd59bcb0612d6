// obj_age_input_controller.h: listens for the ad network's age request and consent
// value. Long-lived; made first of all by the start-up sequence, so that it hears
// the network's replies from the first frame.
//
// Replies {"id":"iron_source","type":"cmp","action":...}:
// - "age_gate": the network wants the birth year; show_age_window goes from 0 to 1
//   (never back from 2: the gate is shown once in a run);
// - "consent_get": the network's consent value is ready; the first one on this
//   installation is sent to analytics, and "consent_info" ([consent] init=1)
//   remembers that it was.
// Depends on: services/ads_globals.h, services/send_event.h, platform/io/ini.h,
// platform/services/services.h.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_age_input_controller : public rt::Instance {
  RT_OBJECT(obj_age_input_controller, rt::Instance)

 public:
  void on_create() override;
  void on_async(int map) override;
};

}  // namespace pc
