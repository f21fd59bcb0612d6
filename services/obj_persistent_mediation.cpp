/*
 * Decides when the banner and the interstitial are loaded, shown and hidden, using frame alarms,
 * room starts and user events. A room start first places the banner and then asks for an
 * interstitial; common_request either raises the screen cover or starts a load, and the show
 * itself comes in as a separate user event. The network's replies reach the same object through
 * on_async, where they set int_loaded, call place_banner again or end a show with inter_over. Each
 * show_interstitial needs a later inter_over, which brings back the audio and ends the cover.
 */
#include "services/obj_persistent_mediation.h"

#include <climits>

#include "platform/audio/audio.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/screen_cover.h"

namespace pc {

namespace {

// Banner position code 3: the top centre.
constexpr int pos_top_centre = 3;

// The network's application key for this system (a setting; never logged).
std::string app_key(rt::Os os) {
  return rt::setting(os == rt::Os::ios ? "ironsource_key_ios" : "ironsource_key_android", "");
}

}  // namespace

int window_frames(double seconds, int room_speed) {
  const double frames = seconds * room_speed;
  if (!(frames >= 1)) return 1;  // also NaN
  // Converting a double beyond int's range is undefined, so the cap has to come before the cast.
  // For example, 30 s at 60 frames per second gives 1800, and 0.01 s gives 0.6 and so 1.
  if (frames >= INT_MAX) return INT_MAX;
  return static_cast<int>(frames);
}

void obj_persistent_mediation::on_create() {
  persistent = true;
  initialized = 0;
  mediation_type = "IronSource";
  if (ad == 1) {
    const rt::Os os = rt::os_type();
    if (os == rt::Os::android || os == rt::Os::ios) {
      rt::IronSource_Init(app_key(os), 0);
      initialized = 1;
    }
    rt::IronSource_LoadInterstitial();
  }
  USE_INTER = 1;
  USE_BANNER = 1;
  inter_load_cd = -1;
  xx_pad = yy_pad = 0;
  b_width = rt::IronSource_GetBannerWidth();
  b_height = rt::IronSource_GetBannerHeight();
  // The window starts open, so the first interstitial does not wait for inter_timer.
  time_inter = 1;
  int_loaded = 0;

  make_nointer_lists(rooms_nointer, rooms_nointer_on_leave);
  ads_rooms = rt::ds_list_create();
  ads_poses = rt::ds_list_create();
  add_banner_pos(rm_race, pos_top_centre);
  // The first banner is asked for ten frames after creation; alarm 0 tests ad, USE_BANNER and
  // initialized only when it fires.
  alarm[0] = 10;
}

obj_persistent_mediation::~obj_persistent_mediation() {
  // The lists are plain integer handles, which free nothing by themselves, so all four are
  // released here.
  for (int l : {rooms_nointer, rooms_nointer_on_leave, ads_rooms, ads_poses}) rt::ds_list_destroy(l);
}

// The two lists are parallel: place_banner finds the row in ads_rooms and reads the same index in
// ads_poses. Add to both together, or the codes shift to the wrong rooms.
void obj_persistent_mediation::add_banner_pos(int room, int code) {
  rt::ds_list_add(ads_rooms, room);
  rt::ds_list_add(ads_poses, code);
}

void obj_persistent_mediation::on_step() {
  // Counts down past 0 and rests at -1, the one value at which common_request may load: a count of
  // 180 is used up after 181 steps.
  if (inter_load_cd > -1) --inter_load_cd;
  show_audio.step();
}

void obj_persistent_mediation::on_alarm(int n) {
  switch (n) {
    case 0:  // add banner
      if (ad == 0 || USE_BANNER == 0) {
        rt::IronSource_RemoveBanner();
        sd("no global ad");
      } else if (initialized == 0) {
        sd("not initialized");
      } else {
        sd("create new banner");
        rt::IronSource_AddBanner();
      }
      break;
    case 1:  // load interstitial
      if (ad == 1) rt::IronSource_LoadInterstitial();
      break;
    case 2:  // the window
      time_inter = 1;
      sd("time_inter=true");
      break;
    case 3: show_banner(); break;
    case 5:
      // Armed by hide_banner and cancelled by show_banner, so it fires only when the banner stayed
      // hidden for the whole wait.
      rt::IronSource_RemoveBanner();
      sd("IS: remove banner");
      break;
    default: break;
  }
}

void obj_persistent_mediation::on_room_start() {
  if (ad == 0 || initialized == 0) {
    rt::IronSource_RemoveBanner();
    return;
  }
  place_banner();
  request_room_interstitial();
}

void obj_persistent_mediation::on_user(int n) {
  switch (n) {
    case ev_place_banner: place_banner(); break;
    case ev_request_room_interstitial: request_room_interstitial(); break;
    case ev_hide_banner: hide_banner(); break;
    case ev_show_banner: show_banner(); break;
    case ev_show_interstitial: show_interstitial(); break;
    case ev_request_interstitial: request_interstitial(); break;
    default: break;
  }
}

// Runs at room start, on request and again when a banner load succeeds, so it works out everything
// from the current room. With no banner yet it only makes sure that an add is pending; the load
// reply then calls it again to finish the job.
void obj_persistent_mediation::place_banner() {
  const int room = rt::world().room();
  const int row = rt::ds_list_find_index(ads_rooms, room);
  if (row < 0) {
    hide_banner();
    return;
  }
  // The frozen race is only passed through on the way from the pause room elsewhere.
  if (rm == rm_pause && after_pause_room != room) return;
  if (rt::IronSource_getBanner() != 1) {
    // An add that is already pending, such as the 15-second retry after a failed load, keeps its
    // time instead of being brought forward.
    if (alarm[0] <= 0) alarm[0] = 1;
    return;
  }
  // The sizes read in on_create may date from before a banner existed, so they are read again
  // before the centring below uses them.
  b_width = rt::IronSource_GetBannerWidth();
  b_height = rt::IronSource_GetBannerHeight();
  if (rt::ds_list_find_value(ads_poses, row).num() == pos_top_centre) {
    rt::IronSource_SetBannerPos(2, 4);
    // A 1280-pixel display and a 320-pixel banner give 640 - 160 = 480 as the left edge.
    xx_pad = display_w / 2 - b_width / 2;
    yy_pad = 0;
  }
  // The banner is made visible 40 frames after it is positioned. hide_banner clears this alarm, so
  // leaving the room in the meantime does not bring the banner up elsewhere.
  alarm[3] = 40;
}

void obj_persistent_mediation::hide_banner() {
  rt::IronSource_SetBannerVisibility(0);
  // Hidden at once but removed only after 15 seconds; a show_banner within that time keeps the
  // same banner.
  alarm[5] = ad_seconds(15);
  alarm[3] = -1;
  sd("IS: SET BANNER VIS 0");
}

void obj_persistent_mediation::show_banner() {
  rt::IronSource_SetBannerVisibility(1);
  alarm[5] = -1;
  sd("IS: SET BANNER VIS 1");
}

void obj_persistent_mediation::request_room_interstitial() {
  if (ad == 0 || initialized == 0) return;
  // Two different rooms are tested: the one being entered against the first list, and rm, the one
  // just left, against the second.
  if (USE_INTER == 0 || in_list(rooms_nointer, rt::world().room()) || in_list(rooms_nointer_on_leave, rm)) return;
  common_request();
}

// Unlike the room request, this one ignores both room lists, so the caller decides whether the
// moment suits an interstitial.
void obj_persistent_mediation::request_interstitial() {
  if (ad == 0 || USE_INTER == 0) return;
  common_request();
}

// A load started here is not shown by the same call: the reply sets int_loaded, and a later
// request finds it and raises the cover.
void obj_persistent_mediation::common_request() {
  if (int_loaded == 1) {
    if (time_inter == 1) screen_cover_interstitial();
    // Returns even while the window is shut, so an interstitial that is already loaded is kept and
    // not requested again.
    return;
  }
  if (inter_load_cd == -1) {
    inter_load_cd = ad_seconds(3);
    rt::IronSource_LoadInterstitial();
  }
}

void obj_persistent_mediation::show_interstitial() {
  rt::audio_pause_all();
  show_audio.show_asked();
  send_event("ads_counter", "before_inter");
  rt::IronSource_ShowInterstitial("");
  // The loaded interstitial counts as used from here on, whether the show succeeds or fails, so
  // the next request starts a new load.
  int_loaded = 0;
  time_inter = 0;
  // The window is counted from the show, not from the close. time_inter returns to 1 only through
  // this alarm, which is why window_frames never gives less than one frame.
  alarm[2] = window_frames(inter_timer, rt::world().room_speed());
}

// Undoes show_interstitial for closed and failed shows alike. A reply path that ended a show
// without calling it would leave the audio paused and the cover in place.
void obj_persistent_mediation::inter_over(int reload_frames) {
  alarm[1] = reload_frames;
  show_audio.answered();
  rt::audio_resume_all();
  screen_cover_end();
}

void obj_persistent_mediation::on_draw_gui() {
  if (rt::IronSource_BannerOnDisplay()) draw_banner_frame(xx_pad, yy_pad, b_width, b_height);
}

}  // namespace pc
