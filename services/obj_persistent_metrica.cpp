/*
 * Turns the passing of frames and the changes of room into analytics events. Two alarms that
 * re-arm themselves drive the heartbeat and the room clock, while on_step counts frames into
 * minutes of the run. The room clock fills room_timer, which on_room_end reports and resets for
 * counted rooms only. First visits are remembered in the saved game map, so they outlast the run.
 */
#include "services/obj_persistent_metrica.h"

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_persistent_controller.h"
#include "text/lang_state.h"

namespace pc {

namespace {
// The room speed is read when an alarm is armed; a later change of speed affects only the next
// arming.
int seconds(int s) { return s * rt::world().room_speed(); }

// The room's asset name ("rm_menu").
std::string asset_name(int room) { return rt::world().room_name(room); }

int current_minute() {
  const rt::World& w = rt::world();
  return run_minute(w.run_frame_number(), w.room_speed());
}
}  // namespace

int run_minute(long frames, int room_speed) {
  // ceil(frames * 1000 / speed / 60000), kept in whole frames so that a frame
  // past an exact minute already counts as the next one.
  const long per_minute = 60L * room_speed;
  // Adding per_minute - 1 before the whole division rounds up. At 60 frames per second per_minute
  // is 3600: frame 0 gives 0, 3600 gives 1 and 3601 gives 2. The room speed must be above 0, or
  // this divides by zero.
  return static_cast<int>((frames + per_minute - 1) / per_minute);
}

std::string room_short_name(int room) {
  switch (room) {
    case rm_menu: return "menu";
    case rm_pc_new: return "parental_new";
    case rm_langSel: return "languages";
    case rm_race: return "game_race";
    default: return "wrong_room";
  }
}

void obj_persistent_metrica::on_create() {
  persistent = true;
  alarm[0] = seconds(10);
  alarm[1] = seconds(1);
}

void obj_persistent_metrica::on_alarm(int n) {
  if (n == 0) {
    heartbeat();
    alarm[0] = seconds(10);
  } else if (n == 1) {
    // Ticks in uncounted rooms too, which is how their time ends up in the next counted room's
    // report.
    ++room_timer;
    alarm[1] = seconds(1);
  }
}

void obj_persistent_metrica::heartbeat() {
  send_event("session");
  const int room = rt::world().room();
  if (room == rm_race) {
    send_event("10_counter", "rm_race");
  } else if (room == rm_langSel) {
    const std::string locale = rt::os_get_language();
    // "no_locale" needs the start flow, auto_download at 0 and a system language that
    // is_language_code rejects. The start flow with a known language falls through to
    // "auto_download", and "default" is left for when neither the start flow nor auto_download
    // applies.
    const bool start_flow = first_session == 1 && chose_lang == 1;
    if (start_flow && auto_download == 0 && !is_language_code(locale))
      send_event("10_counter", "rm_langSel", "no_locale", locale);
    else if (start_flow || auto_download == 1)
      send_event("10_counter", "rm_langSel", "auto_download", locale, to_load);
    else
      send_event("10_counter", "rm_langSel", "default", locale);
  }
}

void obj_persistent_metrica::on_step() {
  if (++session_time_counter != 60 * rt::world().room_speed()) return;
  session_time_counter = 0;
  ++session_time;
  // session_time only grows, so each of these minutes is reported at most once in a run, for
  // example as "engage_5".
  switch (session_time) {
    case 2: case 5: case 10: case 20: case 30: case 40:
      sd("SEND!!!");
      rt::FireBase_AnalyticsEvent("engage_" + std::to_string(session_time));
      break;
    default: break;
  }
}

void obj_persistent_metrica::on_room_start() {
  // Without the saved game map there is nowhere to look up or mark a visit, so neither
  // "discovered" nor "enter" is sent.
  if (!rt::ds_map_exists_map(game)) return;
  const std::string name = asset_name(rt::world().room());
  const std::string key = name + "_discovered";
  if (!rt::ds_map_exists(game, key)) {
    rt::ds_map_set(game, key, 1);
    send_event("discovered", name);
    // Saved right after marking, so that a run which ends early does not report the same room as
    // new next time.
    save_game();
  }
  send_event("funnel", name, "enter", current_minute());
}

void obj_persistent_metrica::on_room_end() {
  rt::World& w = rt::world();
  const int room = w.room();
  send_event("funnel", asset_name(room), "end", current_minute());
  // The start room, the pause room and a race kept frozen behind it leave the
  // clock running: their time counts toward the next counted room.
  if (room == rm_init || room == rm_pause || w.room_persistent(room)) return;
  ++room_count;
  // Tens of seconds, rounded up: 0 stays 0, 1 to 10 give 1, and 11 gives 2.
  const int tens = (room_timer + 9) / 10;
  send_event("user_flow", rt::ds_map_find_value(game, "start_counter"), room_count, room_short_name(room), tens);
  room_timer = 0;
  // Restarts the running second along with the count, so the next room does not inherit part of a
  // tick.
  alarm[1] = seconds(1);
}

}  // namespace pc
