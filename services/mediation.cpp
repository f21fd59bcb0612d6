/*
 * Drives AdMob banners and interstitials through alarms and asynchronous replies. The initialize
 * reply arms alarms 1 and 5, which send the first loads; each load reply returns to on_async,
 * where load_answered chooses the next level and delay. A room change may raise the request event,
 * which starts the interstitial cover if an ad is loaded and otherwise schedules a load. The show
 * event pauses the audio and asks for the ad, and the show reply undoes the pause, closes the
 * interstitial window and arms the next load.
 */
#include "services/mediation.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/screen_cover.h"

namespace pc {

namespace {

bool banner_room(int room) { return std::find(ads_list.begin(), ads_list.end(), room) != ads_list.end(); }

// Keeps the log to the tail of an ad unit code; one of five characters or fewer is logged whole.
std::string last_five(const std::string& s) { return s.size() > 5 ? s.substr(s.size() - 5) : s; }

const char* const log_head = "ADMOB  : ";

}  // namespace

void mediation::on_create() {
  persistent = true;  // it follows the rooms it asks about
  rt::admob_init("");
  ads_list = {rm_race};
  banner_time = ad_seconds(25);
  for (int i = 0; i < 3; ++i) {
    inter_code[i] = rt::setting("admob_inter_" + lvl_code[i], "");
    banner_code[i] = rt::setting("admob_banner_" + lvl_code[i], "");
  }
  cur_inter = cur_banner = 0;
  int_load = 0;
  init = 0;
  time_inter = 1;
  use_inter = 1;
  b_width = rt::admob_banner_width();
  b_height = rt::admob_banner_height();
  xx_pad = yy_pad = 0;
  make_nointer_lists(rooms_nointer, rooms_nointer_on_leave);
  room_next_ = rt::noone;
  for (int i = 0; i < 3; ++i) {
    sd(std::string(log_head) + "init inter " + lvl_code[i] + ". Code: " + last_five(inter_code[i]));
    sd(std::string(log_head) + "init banner " + lvl_code[i] + ". Code: " + last_five(banner_code[i]));
  }
}

mediation::~mediation() {
  rt::ds_list_destroy(rooms_nointer);
  rt::ds_list_destroy(rooms_nointer_on_leave);
}

void mediation::set_banner_position(int room) {
  if (room == rm_race || room == rm_pause) {
    rt::admob_align_banner(2, 4);
    // Armed only when idle, so placing the banner repeatedly does not keep pushing back its next
    // load.
    if (alarm[1] <= 0) alarm[1] = banner_time;
    rt::admob_banner_visible(1);
    // Centres the banner: a display 1280 wide and a banner 320 wide give 480.
    xx_pad = display_w / 2 - b_width / 2;
    yy_pad = 0;
  } else {
    rt::admob_banner_visible(0);
  }
}

void mediation::load_inter() {
  init = 1;
  // A loaded interstitial is kept until a show reply clears int_load, so extra calls cost no
  // request.
  if (int_load == 1) return;
  // After the third failure load_answered leaves the level at 3, one past the arrays; it must
  // return to 0 before it is used as an index.
  if (cur_inter > 2) cur_inter = 0;
  sd(std::string(log_head) + "load " + lvl_code[cur_inter] + " inter");
  rt::admob_load_inter_unit(inter_code[cur_inter]);
}

void mediation::load_banner() {
  if (cur_banner > 2) cur_banner = 0;
  sd(std::string(log_head) + "load " + lvl_code[cur_banner] + " banner");
  rt::admob_load_banner_unit(banner_code[cur_banner]);
}

void mediation::on_alarm(int n) {
  switch (n) {
    case 1: load_banner(); break;
    case 2: {
      const int room = rt::world().room();
      if (ad == 1 && room != rm_pause) {
        set_banner_position(room);
        // set_banner_position arms alarm 1 only for the race and pause rooms. This covers the
        // others, where the banner is hidden but loads go on.
        if (alarm[1] <= 0) alarm[1] = banner_time;
      }
      break;
    }
    case 5: load_inter(); break;
    case 10: time_inter = 1; break;
    default: break;
  }
}

void mediation::on_room_start() {
  if (!banner_room(rm) && banner_room(rt::world().room())) alarm[2] = 40;
}

void mediation::on_room_end() {
  const int leaving = rt::world().room();
  if (ad == 1 && !in_list(rooms_nointer, room_next_) && !in_list(rooms_nointer_on_leave, leaving))
    on_user(ev_request_interstitial);
  // With the list on_create makes, this holds only when the race room follows itself; other
  // changes hide the banner.
  if (banner_room(room_next_) && banner_room(leaving)) {
    if (ad == 1) set_banner_position(room_next_);
  } else {
    rt::admob_banner_visible(0);
  }
}

void mediation::on_user(int n) {
  if (n == ev_show_interstitial) {
    send_event("ads_counter", "before_inter");
    rt::audio_pause_all();
    // Noted before the show is requested, so that the answer finds the state at asked.
    show_audio.show_asked();
    rt::admob_show_inter();
  } else if (n == ev_request_interstitial) {
    // A request made while the window is closed is dropped, not queued.
    if (ad != 1 || time_inter != 1) return;
    if (int_load == 1)
      screen_cover_interstitial();
    else
      alarm[5] = ad_seconds(2);
  }
}

bool mediation::load_answered(int& cur, const char* kind, bool loaded, int timer, int retry_s) {
  // The clamp matters when a reply arrives while cur is still 3, which would read past lvl_code.
  const std::string level = lvl_code[std::clamp(cur, 0, 2)];
  if (loaded) {
    sd(std::string(log_head) + kind + " load successful: " + level);
    cur = 0;
  } else {
    sd(std::string(log_head) + kind + " load fail: " + level);
    ++cur;
    // Failures from high take cur to 1, 2 and then 3; for interstitials the waits are 5, 5 and 15
    // seconds.
    alarm[timer] = ad_seconds(cur > 2 ? 15 : retry_s);
  }
  return loaded;
}

void mediation::on_async(int map) {
  if (!rt::ds_map_exists_map(map)) return;
  // Must run before the id check below, because a configuration reply need not carry the id
  // "admob".
  handle_ads_config(map);
  if (!reply_id_is(map, "admob")) return;
  const std::string type = reply_text(map, "type"), action = reply_text(map, "action");
  const double sta = reply_number(map, "sta");
  if (type == "initialize" && action == "initialize") {
    init = 1;
    alarm[1] = 5;
    alarm[5] = ad_seconds(10);
  } else if (type == "inter" && action == "load") {
    int_load = sta;
    load_answered(cur_inter, "inter", sta == 1, 5, 5);
  } else if (type == "inter" && action == "show") {
    // sta is not read here, so a failed show takes the same path as a finished one. The state goes
    // idle before the cover ends, so that end cannot arm a resume on touch.
    show_audio.answered();
    rt::audio_resume_all();
    time_inter = 0;
    alarm[5] = ad_seconds(2);
    alarm[10] = ad_seconds(30);
    // Must be 0 before alarm 5 fires, or load_inter would return without loading.
    int_load = 0;
    screen_cover_end();
    on_user(ev_after_inter);
    send_event("ads_counter", "after_inter");
  } else if (type == "banner" && action == "load") {
    // A success places the banner 10 frames later, and alarm 2 then arms the next load; a failure
    // has already set alarm 1 to retry.
    if (load_answered(cur_banner, "banner", sta == 1, 1, 3)) alarm[2] = 10;
  }
}

void mediation::on_draw_gui() {
  if (rt::admob_banner_shown()) draw_banner_frame(xx_pad, yy_pad, b_width, b_height);
}

}  // namespace pc
