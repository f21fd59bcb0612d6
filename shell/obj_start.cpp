/*
 * Takes the app from its start room to the first real one through a chain of events and two
 * alarms. rm_init_create records the display size and makes the sequencer. On the desk its
 * creation builds the long-lived objects at once; elsewhere that waits until the logo has ended
 * and the files are in place, and whichever comes second calls on_user(1). That arms alarm 1,
 * which calls on_user(0) to make the mediation object and arm alarm 0, which enters goto_.
 * after_lang_goto stands apart from this chain and picks a room from global flags.
 */
#include "shell/obj_start.h"

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/io/text_file.h"
#include "platform/services/os.h"
#include "platform/skeleton/skeleton.h"
#include "services/ads_globals.h"
#include "services/obj_age_input_controller.h"
#include "services/obj_ipromo_control.h"
#include "services/obj_SPromo.h"
#include "services/obj_persistent_mediation.h"
#include "services/obj_persistent_metrica.h"
#include "shell/debug_log.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_bg.h"
#include "shell/obj_mtPool.h"
#include "shell/obj_persistent_controller.h"
#include "shell/room_flow.h"
#include "shell/sound.h"
#include "shell/sprites.h"
#include "text/obj_persistent_lang.h"
#include "text/obj_text_wdth.h"

namespace pc {

namespace {
// Seconds as alarm frames: 3 seconds at a room speed of 60 give 180.
int seconds(double s) { return static_cast<int>(s * rt::world().room_speed()); }
double room_cx() { return rt::world().room_width() / 2.0; }
double room_cy() { return rt::world().room_height() / 2.0; }
}  // namespace

void rm_init_create() {
  double dpi_x = rt::display_get_dpi_x(), dpi_y = rt::display_get_dpi_y();
  double w = rt::window_get_width(), h = rt::window_get_height();
  if (rt::os_type() != rt::Os::desk && w < h) std::swap(w, h);  // phones: the larger side across
  display_w = w;
  display_h = h;
  dlog("dpi " + rt::number_text(dpi_x) + " x " + rt::number_text(dpi_y) + ", display " +
       rt::number_text(display_w) + " x " + rt::number_text(display_h));
  fitToScreen();
  rt::world().create<obj_start>(room_cx(), room_cy(), -1);
  measure_texts_if_asked();
}

void obj_start::on_create() {
  goto_ = -4;
  remote_init = 0;
  mediation_obj = -4;
  start_optimize = 0;
  rt::world().create<obj_age_input_controller>(0, 0, 0);
  if (rt::os_type() == rt::Os::desk) {
    on_user(1);
    // Alarm 0 is set to 1 frame below, ahead of the 10 that on_user(1) gave alarm 1, so the
    // mediation object is made here and not left to on_user(0).
    mediation_obj = rt::world().create<obj_persistent_mediation>(0, 0, 0)->id;
    alarm[0] = 1;
  } else {
    sprite_index = add_sprite("builtin/spr_logo.json");
    // A logo that cannot play counts as ended at once: the start goes on without it.
    if (sprite_index != rt::noone && !rt::skeleton_animation_set(*this, "go", false)) image_speed = 0;
    sound = 1;  // the jingle always plays; the controller reads the setting later
    sound_play(0, "snd_start_logo");
  }
  assets_init = rt::os_type() == rt::Os::ios ? 1 : 0;
  // On iOS the files are in place already: only the logo's end would go on.
  if (rt::os_type() != rt::Os::desk && assets_init == 1 && logo_ended()) on_user(1);
}

obj_start::~obj_start() { delete_sprite(sprite_index); }

// An image_speed of 0 marks a finished logo: it is set at the last frame, or at creation when the
// animation could not start.
bool obj_start::logo_ended() const { return sprite_index == rt::noone || image_speed == 0; }

void obj_start::on_animation_end() {
  if (sprite_index == rt::noone) return;
  image_speed = 0;
  // Holds the last frame, index 59 of 60, while the files are still awaited; on_async then goes
  // on.
  image_index = rt::skeleton_animation_get_frames(*this, "go") - 1;
  if (assets_init == 1) {
    sd("start: anim final");
    on_user(1);
  }
}

void obj_start::on_async(int map) {
  if (map == rt::noone || rt::ds_map_find_value(map, "id").str() != "assets_copy") return;
  assets_init = 1;
  sd("start: check_copy finall");
  // Only the file's existence is tested. start_optimize has to be set before on_user(1), which
  // picks alarm 1's wait by it.
  if (!rt::file_exists("first_start.txt")) {
    start_optimize = 1;
    rt::file_text_write_all("first_start.txt", "kek");
  }
  if (logo_ended()) on_user(1);
}

void obj_start::on_user(int n) {
  if (n == 0) {  // schedule_start_room
    alarm[0] = (start_optimize == 1 && remote_init == 0) ? seconds(3) : 10;
    sd("start: goto next time out = " + rt::number_text(alarm[0]));
    mediation_obj = rt::world().create<obj_persistent_mediation>(0, 0, 0)->id;
  } else if (n == 1) {  // create_persistent_objects
    // The logo's end and the files' arrival can both lead here: once only.
    if (objects_made_) return;
    objects_made_ = true;
    sd("start: create objects");
    auto& w = rt::world();
    w.create<obj_mtPool>(0, 0, 0);
    w.create<obj_persistent_controller>(room_cx(), room_cy(), -1);
    w.create<obj_persistent_lang>(0, 0, 0);
    w.create<obj_persistent_metrica>(0, 0, 0);
    w.create<obj_bg>(room_cx(), room_cy(), 10);
    w.create<obj_ipromo_control>(0, 0, 0);
    w.create<obj_SPromo>(0, 0, 0);
    alarm[1] = start_optimize == 1 ? seconds(3) : 10;
    if (goto_ == -4) goto_ = show_whats_new == 1 ? rm_whats_new : rm_menu;
  }
}

void obj_start::on_alarm(int n) {
  if (n == 1) {
    on_user(0);
    sd("start: create objects end");
  } else if (n == 0) {
    sd("start: goto next finall");
    room_goto_ext(goto_ == -4 ? rm_menu : goto_);
  }
}

// Also cuts the wait short each frame: an alarm 0 at 150 drops to 1, while one at 2 or below is
// left alone, so an alarm that has fired is not armed again.
void obj_start::on_draw() {
  rt::draw_clear(rt::c_white);
  self_draw(*this);
  // On a first launch the wait for remote configuration ends once it has come.
  if (remote_init == 1 && logo_ended() && alarm[0] > 2) alarm[0] = 1;
}

void obj_start::on_room_end() {
  for (obj_bg* bg : rt::world().all<obj_bg>()) bg->visible = true;
}

void after_lang_goto() {
  if (show_age_window == 1) {
    // Set to 2 before leaving, so the next call falls through to the other tests: with
    // first_session 1 the first call enters rm_age_input, the second rm_race.
    show_age_window = 2;
    room_goto_ext(rm_age_input);
  } else if (first_session == 1) {
    room_goto_ext(rm_race);
  } else if (show_whats_new == 1) {
    room_goto_ext(rm_whats_new);
  } else {
    room_goto_ext(rm_menu);
  }
}

}  // namespace pc
