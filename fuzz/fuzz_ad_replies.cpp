// Fuzzes the ad managers' reply handlers: any reply text, decoded as the platform
// decodes it (a text that is no JSON object arrives without a map), reaches the
// live manager and the AdMob manager in a bare world with the service doubles.
// Nothing may crash, no list or map may be left behind, and the managers' flags
// stay 0 or 1 and their numbers finite.
// Depends on: core/world.h, core/value.h, services (both managers), platform/services.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/call_log.h"
#include "platform/services/services.h"
#include "services/mediation.h"
#include "services/obj_persistent_mediation.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace {

struct Bare {
  rt::World world;
  int live = rt::noone, legacy = rt::noone;
  Bare() {
    rt::World::set_current(&world);
    rt::debug_set_echo(false);
    rt::services_install_doubles();
    rt::RoomDef d;
    d.number = pc::rm_race;
    d.name = "rm_race";
    d.width = 1024;
    d.height = 576;
    d.speed = 60;
    world.add_room(std::move(d));
    world.start(pc::rm_race);
    pc::display_w = 1024;
    pc::display_h = 576;
    pc::gui_sc = 1;
    live = pc::mediation_obj = world.create<pc::obj_persistent_mediation>(0, 0, 0)->id;
    legacy = world.create<pc::mediation>(0, 0, 0)->id;
  }
};

bool flag(double v) { return v == 0 || v == 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bare* bare = new Bare();
  std::string text(reinterpret_cast<const char*>(data), size);
  const int live_ds = rt::ds_live_count();
  const int map = rt::json_decode(text);
  auto* live = bare->world.find<pc::obj_persistent_mediation>(bare->live);
  auto* legacy = bare->world.find<pc::mediation>(bare->legacy);
  if (!live || !legacy) std::abort();
  live->on_async(map < 0 ? rt::noone : map);
  legacy->on_async(map < 0 ? rt::noone : map);
  if (map >= 0) rt::ds_map_destroy(map);
  if (rt::ds_live_count() != live_ds) std::abort();
  if (!flag(live->initialized) || !flag(live->time_inter) || !std::isfinite(live->int_loaded)) std::abort();
  if (!std::isfinite(live->b_width) || !std::isfinite(live->xx_pad)) std::abort();
  if (!flag(legacy->init) || !flag(legacy->time_inter) || !std::isfinite(legacy->int_load)) std::abort();
  if (legacy->cur_inter < 0 || legacy->cur_banner < 0) std::abort();
  // The next reply finds the managers as a fresh frame would, with nothing held.
  rt::service_calls().clear();
  rt::debug_clear();
  return 0;
}
