// promo_rules.cpp: see promo_rules.h.
// Depends on: platform/services (url_open, RQ_get_name, os_type), core/settings.h,
// core/world.h (room speed), shell/debug_log.h, shell/obj_nointernet.h, shell/globals.h.
#include "services/promo_rules.h"

#include <climits>
#include <cmath>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "shell/debug_log.h"
#include "shell/globals.h"
#include "shell/obj_nointernet.h"

namespace pc {

namespace {
constexpr const char* default_store_id = "com.policechase.kids";
constexpr int notice_depth = -1000;

// Searching backwards from position 0 can match only at the very start, so a scheme further along
// in the text does not count.
bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool promo_link_allowed(const std::string& url) {
  for (const char* scheme : {"https://", "market://", "itms-apps://"})
    if (starts_with(url, scheme) && url.size() > std::string(scheme).size()) return true;
  return false;
}

bool promo_url_open(const std::string& url) {
  if (!promo_link_allowed(url)) {
    sd("promo link refused: " + url);
    return false;
  }
  rt::url_open(url);
  return true;
}

bool promo_offline_notice() {
  // Only 0 counts as offline; with any other state the caller carries on.
  if (internet_state != 0) return false;
  rt::World& w = rt::world();
  if (!w.any<obj_nointernet>()) w.create<obj_nointernet>(w.room_width() / 2.0, w.room_height() / 2.0, notice_depth);
  return true;
}

int promo_frames(double seconds, int fallback_frames) {
  const double frames = seconds * rt::world().room_speed();
  // Tested before rounding, so half a frame gives the fallback and is not rounded up to 1.
  if (!std::isfinite(frames) || frames < 1) return fallback_frames;
  if (frames >= static_cast<double>(INT_MAX)) return INT_MAX;
  // Rounds to the nearest frame: 2.51 s at 60 frames per second is 150.6 and gives 151. The cap
  // above keeps the result within int.
  return static_cast<int>(std::lround(frames));
}

std::string RQ_get_pack() {
  const std::string store_id = rt::setting("app_store_id", default_store_id);
  // There is no default case: a system not listed here leaves the switch and gets the store
  // identifier with "_debug" after it.
  switch (rt::os_type()) {
    case rt::Os::android:
      return rt::RQ_get_name();
    case rt::Os::ios:
      return "ios." + store_id;
    case rt::Os::desk:
      return store_id;
  }
  return store_id + "_debug";
}

}  // namespace pc
