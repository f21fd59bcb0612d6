// obj_ipromo_control.cpp: see obj_ipromo_control.h.
#include "services/obj_ipromo_control.h"

#include <algorithm>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/obj_ipromo.h"
#include "shell/game.h"

namespace pc {

namespace {
// All three are in seconds; frames_of turns them into alarm frames at the current room speed.
constexpr double first_check_s = 1, after_reply_s = 2, check_every_s = 5;
int frames_of(double s) { return static_cast<int>(s * rt::world().room_speed()); }
}  // namespace

void obj_ipromo_control::on_create() {
  persistent = true;
  room_list = {rm_menu};
  rt::ipromo_init(0);
  // Starting at 1 on the desk lets checks pass there without a reply; elsewhere on_alarm gives up
  // early until on_async has set it.
  initialize = rt::os_type() == rt::Os::desk ? 1 : 0;
}

void obj_ipromo_control::on_room_start() {
  if (rt::world().room() == rm_menu) alarm[1] = frames_of(first_check_s);
}

void obj_ipromo_control::on_async(int map) {
  if (map == rt::noone || rt::ds_map_find_value(map, "id").to_text() != "IPromo") return;
  initialize = 1;
  // Overwrites whatever is left of the 5-second wait. Outside the menu the check still runs, fails
  // the room test and goes on polling.
  alarm[1] = frames_of(after_reply_s);
}

void obj_ipromo_control::on_alarm(int n) {
  if (n != 1) return;
  // Re-armed before the tests, so each early return below leaves the next check pending. Only the
  // path that makes the widget cancels it again.
  alarm[1] = frames_of(check_every_s);
  rt::World& w = rt::world();
  if (initialize != 1) return;
  if (std::find(room_list.begin(), room_list.end(), w.room()) == room_list.end()) return;
  if (!rt::os_is_network_connected() || ad != 1) return;
  if (rt::os_type() != rt::Os::desk && !rt::ipromo_validate()) return;
  // One widget at a time: a reply that comes while one shows starts no second one.
  if (w.any<obj_ipromo>()) return;
  alarm[1] = -1;
  w.create<obj_ipromo>(widget_x, widget_y, widget_depth);
}

}  // namespace pc
