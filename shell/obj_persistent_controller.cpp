#include "shell/obj_persistent_controller.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/app_control.h"
#include "platform/core/random.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/io/ini.h"
#include "platform/io/map_store.h"
#include "platform/io/text_file.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "services/ads_globals.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_menu_progress_star.h"
#include "shell/pause.h"
#include "shell/resource_packs.h"
#include "shell/room_flow.h"
#include "shell/sound.h"
#include "shell/sprites.h"
#include "text/lang_download.h"

namespace pc {

namespace {
constexpr const char* remote_defaults = "banner_timeout;30;inter_timeout;30;level_save;1";
constexpr const char* project_name = "police-chase";
constexpr int blank_w = 64, blank_h = 36;  // pixels of the spotlight's blank sprite
int seconds(double s) { return static_cast<int>(s * rt::world().room_speed()); }
}  // namespace

void save_game() { rt::ds_map_secure_save(game, "game.data"); }

void obj_persistent_controller::on_create() {
  persistent = true;
  // A global receiver in front of everything, with no sprite while no cover shows.
  mt_global = 1;
  depth = -10000;
  sprite_index = rt::noone;

  // Globals with fixed defaults.
  internet_state = rt::os_is_network_connected() ? 1 : 0;
  captcha_opened = after_capcha = showInParental = 0;
  mediation_obj = rt::noone;
  show_whats_new = 0;
  music_obj = rt::noone;
  first_session = 0;
  race_tutorial = 1;
  rm = rt::world().room();
  show_age_window = 0;
  {
    // A blank sprite for the tutorial spotlight. Its shader never reads the pixels
    // and the spotlight stretches it over the visible area, so a small one serves.
    const std::vector<unsigned char> blank(blank_w * blank_h * 4, 0);
    surface_sprite_draw = rt::sprite_create_from_pixels(blank_w, blank_h, blank.data(), 0, 0);
  }

  // Power saving, the cover, the download fields, the pause globals, the packs.
  powersave_counter = seconds(120);
  powersave_check = 0;
  cover = ScreenCover{};
  fake_prog = 0;
  fake_counter = seconds(1);
  pr_max = pr_cur = dl_prog = 0;
  pack_row = -1;
  pause_room = pause_blur = after_pause_room = rt::noone;
  restart = gallery = 0;
  reset_resource_packs();

  // Remote configuration: the defaults are in force until a fetch says otherwise.
  rt::RemoteConfig_init(remote_defaults, 0);
  banner_timer = 30;
  inter_timer = 30;
  level_save = 1;
  fail_flag = 0;
  fail_tm = seconds(100);
  alarm[2] = 1;

  // 5-7. The saved game, the launch count, the settings.
  load_game_map();
  send_event("session_numb", rt::ds_map_find_value(game, "start_counter").to_text());
  send_event("new_session");
  read_settings();

  // Keep the screen awake, the start-up calls, random numbers.
  rt::os_powersave_enable(false);
  if (rt::os_type() == rt::Os::ios) rt::ios_start_call();
  rt::device_double_tap_as_right_click(false);
  rt::randomize();

  // The network poll.
  alarm[0] = seconds(1);

  // Resource packs.
  rt::project_start_call(project_name);
  if (rt::remote_assets_local_config_id().empty()) {
    sd("Remote assets scan.");
    rt::remote_assets_scan();
  }
  check_packs();

  // 11-12. Preloaded sounds, the cover skeleton and the pause panels.
  snd_click = sound_load("snd_click");
  snd_music_6 = sound_load("music/snd_music_6");
  snd_music_7 = sound_load("music/snd_music_7");
  spr_screen_filler = add_sprite("game_misc/background/cut_scene.json");
  spr_pause_3 = add_sprite("game_misc/pause/spr_pause_bg_3.png");
  spr_pause_4 = add_sprite("game_misc/pause/spr_pause_bg_4.png");
}

void obj_persistent_controller::on_destroy() {
  for (int* s : {&snd_click, &snd_music_6, &snd_music_7}) {
    if (*s >= 0) stream_destroy(*s);
    *s = rt::noone;
  }
  delete_sprite(spr_screen_filler);
  delete_sprite(spr_pause_3);
  delete_sprite(spr_pause_4);
  delete_sprite(surface_sprite_draw);
  rt::ds_map_destroy(game);
  game = rt::noone;
}

void obj_persistent_controller::load_game_map() {
  game = rt::ds_map_secure_load("game.data");
  if (game < 0) {
    // Missing, damaged or not decipherable: a new map with the defaults. A file
    // that is there but does not load may be the only copy of a child's progress,
    // so it is kept aside before the new map takes its name.
    if (rt::file_name_taken("game.data")) {
      if (rt::file_rename("game.data", "game.data.bad"))
        sd("game.data does not load; kept as game.data.bad");
      else
        sd("game.data does not load and could not be kept as game.data.bad");
    }
    game = rt::ds_map_create();
    rt::ds_map_set(game, "start_counter", 1);
    rt::ds_map_set(game, "race_tutorial", 1);
    rt::ds_map_set(game, "level_save", 1);
  } else {
    // An entry that is no whole number (a fraction, out of range, text, a list)
    // counts as absent.
    std::optional<int> counter = rt::ds_map_find_int(game, "start_counter");
    rt::ds_map_set(game, "start_counter", counter ? *counter + 1.0 : 1.0);
    if (std::optional<int> tutorial = rt::ds_map_find_int(game, "race_tutorial"))
      race_tutorial = *tutorial;
    else
      rt::ds_map_set(game, "race_tutorial", 1);
    if (!rt::ds_map_find_int(game, "level_save")) rt::ds_map_set(game, "level_save", 1);
  }
  save_game();
}

void obj_persistent_controller::read_settings() {
  rt::ini_open("settings.ini");
  sound = rt::ini_read_string("main", "sound", "1") == "1" ? 1 : 0;
  music = rt::ini_read_string("main", "music", "1") == "1" ? 1 : 0;
  rt::ini_close();
}

// ---- timers ------------------------------------------------------------------

void obj_persistent_controller::on_alarm(int n) {
  switch (n) {
    case 0: {  // network poll
      bool online = rt::os_is_network_connected();
      if (internet_state == 1 && !online) {
        internet_state = 0;
        sd("off internet");
      } else if (internet_state == 0 && online) {
        internet_state = 1;
        sd("on internet");
      }
      alarm[0] = seconds(3);
      break;
    }
    case 2:
      sd("Default remote config");
      if (rt::os_type() != rt::Os::desk) read_remote_values(false);
      break;
    case 3:
      sd("Async remote config");
      read_remote_values(true);
      break;
    default: break;
  }
}

namespace {
struct RemoteKey {
  const char* key;
  double* real;   // for the seconds
  int* whole;     // for the switch
  const char* line;
};

std::vector<RemoteKey> remote_keys() {
  return {{"inter_timeout", &inter_timer, nullptr, "inter_timeout = "},
          {"banner_timeout", &banner_timer, nullptr, "banner_timer = "},
          {"level_save", nullptr, &level_save, "level_save = "}};
}

// A remote value that is no finite number, or for the switch no whole number in
// int's range, counts as no value.
std::optional<double> remote_value(const RemoteKey& k) {
  std::optional<double> v = rt::RemoteConfig_getDouble(k.key);
  if (v && (!std::isfinite(*v) || (k.whole && !rt::whole_int(*v)))) return std::nullopt;
  return v;
}

void put(const RemoteKey& k, double v) {
  if (k.real) *k.real = v;
  if (k.whole) *k.whole = rt::whole_int(v).value_or(*k.whole);
}

double in_force(const RemoteKey& k) { return k.real ? *k.real : *k.whole; }
}  // namespace

void obj_persistent_controller::read_remote_values(bool after_fetch) {
  for (const RemoteKey& k : remote_keys()) {
    std::optional<double> v = remote_value(k);
    if (!v) continue;
    if (after_fetch) {
      std::string text = rt::number_text(*v);
      if (rt::os_type() == rt::Os::ios) send_event("Received_remote", k.key, text);
      if (first_session == 1) send_event("Received_remote_first_launch", k.key, text);
      put(k, *v);
    } else {
      put(k, *v);
      sd(std::string(k.line) + rt::number_text(*v));
    }
  }
}

void obj_persistent_controller::report_default_config() {
  sd("Default remote config after fail (metrica)");
  for (const RemoteKey& k : remote_keys()) {
    std::string text = "default_" + rt::number_text(in_force(k));
    send_event("Received_remote", k.key, text);
    if (first_session == 1) send_event("Received_remote_first_launch", k.key, text);
  }
}

// ---- step --------------------------------------------------------------------

namespace {
// The pause room is left only by way of its frozen room, so that a room key there
// leaves no room frozen behind with its sounds paused.
void goto_by_key(int room) {
  if (rt::world().room() == rm_pause)
    unpause_game(room);
  else
    room_goto_ext(room);
}
}  // namespace

void obj_persistent_controller::desk_keys() {
  if (rt::keyboard_check_pressed(rt::vk_space)) rt::game_restart();
  if (rt::keyboard_check_pressed(rt::vk_enter)) goto_by_key(rm_menu);
  if (rt::keyboard_check_pressed(rt::vk_numpad1)) rt::window_set_size(1440, 575);
  if (rt::keyboard_check_pressed(rt::vk_numpad2)) rt::window_set_size(1024, 800);
  if (rt::keyboard_check_pressed(rt::vk_numpad5)) goto_by_key(rm_whats_new);
  if (rt::keyboard_check_pressed(rt::vk_numpad6)) goto_by_key(rm_race);
}

void obj_persistent_controller::on_step() {
  if (rt::os_type() == rt::Os::desk) desk_keys();
  pack_progress_step();
  auto& w = rt::world();
  if (w.room() != rm_race) {
    x = w.room_width() / 2.0;
    y = w.room_height() / 2.0;
  }
  if (!(w.room() == rm_langSel && language_download_running())) {
    if (powersave_counter > 0) --powersave_counter;
    if (powersave_counter <= 0 && powersave_check == 0) {
      powersave_check = 1;
      rt::os_powersave_enable(true);
      sd("powersave on");
    }
  }
  cover_step(*this);
  if (fail_flag == 1) {
    if (--fail_tm <= 0) {
      fail_flag = 0;
      if (remote_init == 0) report_default_config();
    }
  }
}

void obj_persistent_controller::on_mt_global_press() {
  if (powersave_check == 1) {
    powersave_check = 0;
    rt::os_powersave_enable(false);
    sd("powersave off");
  }
  powersave_counter = seconds(120);
}

// ---- rooms -------------------------------------------------------------------

void obj_persistent_controller::return_from_pause() {
  auto& w = rt::world();
  // Nothing stays held from before the pause.
  for (mtObj* r : w.all<mtObj>())
    if (!r->kind().is_a(obj_btnHome::static_kind())) r->run_global_release();
  restore_paused_view();
  rt::audio_resume_all();
  w.room_set_persistent(w.room(), false);
  if (after_pause_room != rt::noone && w.room_def(after_pause_room) && after_pause_room != w.room()) {
    stop_every_sound();
    room_goto_ext(after_pause_room);
  } else if (rm != rm_pause || gallery == 1 || restart == 1) {
    // The music starts anew: the frozen room's own sound instances, whose sounds
    // the pause room has stopped, go first, so that no old music is left looping
    // and no ended voice calls back into the restarted room.
    if (gallery == 1 || restart == 1) stop_every_sound();
    music_obj = music_play();
  }
}

void obj_persistent_controller::on_room_start() {
  auto& w = rt::world();
  int room = w.room();
  if (room == rm_menu) after_capcha = 0;
  cover_room_start(*this);
  if (w.room_persistent(room))
    return_from_pause();
  else if (room != rm_pause)
    music_obj = music_play();  // the pause room has none and keeps the frozen room's handle
  if (showInParental == 1) {
    if (rt::os_type() == rt::Os::android) {
      sd("android rate us");
      rt::Rate_new();
      showInParental = 0;
    } else if (rt::os_type() == rt::Os::ios) {
      sd("ios rate us");
      rt::ios_rate_prompt();
      showInParental = 0;
    }
  }
  if (room != rm_langSel && room != rm_init) {
    if (!language_download_running() && resources_loading == 0 && resources_ready == 0 && internet_state == 1)
      download_next_pack();
  } else if (resources_loading == 1) {
    rt::remote_assets_cancel();
  }
  if (room == rm_menu) w.create<obj_menu_progress_star>(-200, -200, -1);
}

void obj_persistent_controller::on_room_end() { rm = rt::world().room(); }

void obj_persistent_controller::on_animation_end() { cover_on_animation_end(*this); }

void obj_persistent_controller::on_draw() { self_draw(*this); }

// ---- replies -----------------------------------------------------------------

void obj_persistent_controller::on_async(int map) {
  if (map == rt::noone) return;
  std::string id = rt::ds_map_find_value(map, "id").str();
  if (id == "remote_config") {
    if (rt::ds_map_find_value(map, "fetch").num(0) != 0) {
      sd("remote success");
      remote_init = 1;
      alarm[3] = 1;
    } else {
      if (fail_flag == 0 && fail_tm > 0) fail_flag = 1;
      sd("remote fail");
    }
  } else if (id == "remote_assets") {
    try {
      pack_reply(map);
    } catch (const std::exception& e) {
      send_event("other", "Catched_errors", e.what());
    }
  }
}

void obj_persistent_controller::on_user(int n) {
  if (n == 0) report_default_config();
  if (n == 1) download_next_pack();
}

}  // namespace pc
