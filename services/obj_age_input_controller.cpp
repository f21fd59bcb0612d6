/*
 * Turns the ad network's asynchronous replies into the shared flag show_age_window and a consent
 * report sent once per installation.
 */
#include "services/obj_age_input_controller.h"

#include "platform/core/value.h"
#include "platform/io/ini.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/send_event.h"

namespace pc {

void obj_age_input_controller::on_create() {
  persistent = true;
  show_age_window = 0;
}

void obj_age_input_controller::on_async(int map) {
  if (map == rt::noone) return;
  // Both keys must match, so replies meant for other listeners are ignored.
  if (rt::ds_map_find_value(map, "id").str() != "iron_source" || rt::ds_map_find_value(map, "type").str() != "cmp")
    return;
  const std::string action = rt::ds_map_find_value(map, "action").str();
  if (action == "age_gate") {
    if (show_age_window == 0) show_age_window = 1;
  } else if (action == "consent_get") {
    rt::ini_open("consent_info");
    // A missing mark reads as 0, so the first reply is sent and later ones find 1.
    if (rt::ini_read_real("consent", "init", 0) == 0) {
      send_event("ads_counter", "consent", rt::IronSource_readConsent());
      rt::ini_write_real("consent", "init", 1);
    }
    rt::ini_close();
  }
}

}  // namespace pc
