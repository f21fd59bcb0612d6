// The ad manager's replies: "ads_config" (any id), id 9817, id "iron_source" and
// the network's mediation steps (type "mediation"), each read by type (ad_common.h).
#include <string>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "services/obj_persistent_mediation.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/screen_cover.h"

namespace pc {

namespace {
constexpr double network_id = 9817;
}

// The handlers do not exclude each other: a reply with id "iron_source" and type "mediation"
// enters both of the last two, though only the mediation one finds a matching branch.
void obj_persistent_mediation::on_async(int map) {
  if (!rt::ds_map_exists_map(map)) return;
  // Each test is made on every reply, one after another.
  handle_ads_config(map);
  on_reply_9817(map);
  on_reply_iron_source(map);
  on_reply_mediation(map);
}

void obj_persistent_mediation::on_reply_9817(int map) {
  if (!reply_id_is(map, network_id)) return;
  const std::string type = reply_text(map, "type");
  if (type == "initialized") {
    initialized = 1;
    // Both alarms go off one frame later, adding the banner and loading an interstitial now that
    // the network has reported itself started.
    alarm[0] = 1;
    alarm[1] = 1;
  } else if (type == "interstitial_closed" || type == "show_fail") {
    inter_over(ad_seconds(2));
    on_user(ev_after_inter);
    send_event("ads_counter", type == "show_fail" ? "inter_fail" : "after_inter");
  } else if (type == "interstitial_load") {
    // Only exactly 1 lets common_request raise the cover, and only exactly 0 arms the 10-second
    // retry.
    int_loaded = reply_number(map, "loaded");
    if (int_loaded == 0) alarm[1] = ad_seconds(10);
  } else if (type == "banner_load") {
    // A failed banner is tried again after 15 seconds through alarm 0; a loaded one goes to
    // place_banner, which had to stop earlier for want of a banner.
    if (reply_number(map, "loaded") == 0)
      alarm[0] = ad_seconds(15);
    else
      place_banner();
  }
}

void obj_persistent_mediation::on_reply_iron_source(int map) {
  if (!reply_id_is(map, "iron_source")) return;
  const std::string type = reply_text(map, "type"), action = reply_text(map, "action");
  const double sta = reply_number(map, "sta");
  if (type == "ad_info") {
    if (reply_text(map, "ad_format") == "banner") sd("banner reloaded");
  } else if (type == "inter" && action == "load") {
    dlog("inter LOADED:", sta);
    if (sta == 1) {
      int_loaded = 1;
    } else {
      int_loaded = 0;
      alarm[1] = ad_seconds(15);
    }
  } else if (type == "inter" && action == "close") {
    dlog("INTER close");
    int_loaded = 0;
    // The argument is in frames: the reload follows 10 frames later, where the 9817 branch passes
    // two seconds.
    inter_over(10);
    on_user(ev_after_inter);
    send_event("ads_counter", "after_inter");
  } else if (type == "inter" && action == "show") {
    // Only a failure needs work here. After a show that succeeded the audio stays paused and the
    // cover stays until the "close" reply calls inter_over.
    if (sta == 0) {  // the show failed
      int_loaded = 0;
      inter_over(10);
    }
  } else if (type == "banner" && action == "load") {
    if (sta == 1) {
      // The player may have left the race while the banner was loading; place_banner looks at the
      // current room and hides the banner if it has no row there.
      place_banner();
      sd("IS: Banner load");
    } else {
      alarm[0] = ad_seconds(15);
    }
    dlog("BANNER LOADED:", sta);
  } else if (type == "banner" && action == "click") {
    dlog("BANNER CLICK!");
  }
}

void obj_persistent_mediation::on_reply_mediation(int map) {
  if (reply_text(map, "type") != "mediation") return;
  static const struct {
    const char* act;
    const char* line;
    bool only_back;  // logged only for the network "back"
  } steps[] = {
      {"inter_start_load", "mediation inter request ", false},
      {"inter_loaded", "mediation inter matched ", false},
      {"inter_fail_load", "mediation inter nofill ", false},
      {"inter_show", "mediation inter show ", false},
      {"inter_click", "mediation inter tap ", true},
      {"banner_start_load", "mediation banner request ", false},
      {"banner_loaded", "mediation banner matched ", false},
      {"banner_fail_load", "mediation banner nofill ", false},
      {"banner_click", "mediation banner tap ", true},
  };
  const std::string act = reply_text(map, "act"), name = reply_text(map, "name");
  // The first row with the same act ends the search, and an unknown act logs nothing. For
  // instance, "inter_click" with the name "back" logs "mediation inter tap back", while with
  // another name it logs nothing.
  for (const auto& s : steps) {
    if (act != s.act) continue;
    if (!s.only_back || name == "back") sd(s.line + name);
    break;
  }
}

}  // namespace pc
