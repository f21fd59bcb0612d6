// obj_age_input_link.h: the age gate's privacy link at the view's top-left corner.
// Its sprite is the privacy label, tinted light blue over a soft ink outline. A press reports the link and
// opens the privacy policy page (no parental gate stands before it).
// Depends on: shell/mtObj.h, shell/web_pages.h, services/send_event.h.
#pragma once

#include "shell/mtObj.h"

namespace pc {

class obj_age_input_link : public mtObj {
  RT_OBJECT(obj_age_input_link, mtObj)
 public:
  ~obj_age_input_link() override;
  void on_create() override;
  void on_mt_press() override;
  void on_mt_global_release() override;
  void on_draw() override;

  int held = 0;  // 1 from a press until the pointer lifts
};

}  // namespace pc
