// obj_ipromo.cpp: see obj_ipromo.h.
#include "services/obj_ipromo.h"

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "platform/skeleton/skeleton.h"
#include "services/obj_ipromo_control.h"
#include "services/promo_rules.h"
#include "shell/debug_log.h"
#include "shell/sprites.h"

namespace pc {

namespace {
constexpr const char* anim_enter = "0_action_0";
constexpr const char* anim_leave = "0_action_1";
constexpr const char* anim_idle = "0_action_2";
constexpr const char* icon_attachment = "c_icon";
constexpr const char* icon_slots[] = {"icon_0", "icon_1", "icon_2"};
constexpr const char* desk_link = "https://example.org/our-games";

// The fraction is cut off: 5 seconds at 60 frames per second give 300.
int frames_of(double s) { return static_cast<int>(s * rt::world().room_speed()); }
}  // namespace

void obj_ipromo::on_create() {
  // The defaults come before the early return below, because on_destroy hands time_pause to the
  // scheduler even when there is no promotion.
  time_life = frames_of(default_life_s);
  time_pause = frames_of(default_pause_s);
  sprite_index = add_sprite("builtin/spr_ipromo.json");
  rt::skeleton_animation_set(*this, anim_enter, false);
  if (rt::os_type() == rt::Os::desk) {
    url = rt::setting("ipromo_link", desk_link);
  } else {
    if (rt::ipromo_get() == rt::empty_promo) {
      rt::world().destroy(this);
      return;
    }
    time_life = promo_frames(rt::ipromo_getLife(), time_life);
    time_pause = promo_frames(rt::ipromo_getPause(), time_pause);
    url = rt::ipromo_getLink();
    set_icon(rt::ipromo_getImg());
  }
  // The life counts from creation, so it includes the entering animation.
  alarm[1] = time_life;
}

void obj_ipromo::set_icon(const std::string& path) {
  spr_asset = add_sprite(path);
  if (spr_asset == rt::noone) return;
  const int w = rt::sprite_get_width(spr_asset);
  // Scales the icon to 128 pixels wide, its height in proportion: a 512-pixel image gets 0.25. A
  // width of 0 falls back to 1.
  const double scale = w > 0 ? icon_width / w : 1;
  // The slots are switched only once the attachment exists.
  if (!rt::skeleton_attachment_create(*this, icon_attachment, spr_asset, scale, scale)) return;
  for (const char* slot : icon_slots) rt::skeleton_attachment_set(*this, slot, icon_attachment);
}

void obj_ipromo::on_destroy() {
  if (spr_asset != rt::noone) {
    delete_sprite(spr_asset);
    // Cleared so that the destructor, which runs later, does not delete the same sprite again.
    spr_asset = rt::noone;
    sd("IPromo: sprite delete");
  }
  // Every destroy event passes here, be it a finished leave, a room end or an empty promotion, so
  // the next check is armed each time a scheduler exists.
  if (auto* control = rt::world().first<obj_ipromo_control>()) control->alarm[1] = time_pause;
}

// An end without the destroy event (the app's end) still frees what was loaded.
obj_ipromo::~obj_ipromo() {
  delete_sprite(spr_asset);
  delete_sprite(sprite_index);
}

// Entering leads to the looped idle, which matches neither name when it ends and so runs on until
// alarm 1 starts the leaving animation.
void obj_ipromo::on_animation_end() {
  const std::string ended = rt::skeleton_animation_ended(*this);
  if (ended == anim_enter)
    rt::skeleton_animation_set(*this, anim_idle, true);
  else if (ended == anim_leave)
    rt::world().destroy(this);
}

void obj_ipromo::on_alarm(int n) {
  if (n == 1) rt::skeleton_animation_set(*this, anim_leave, false);
}

void obj_ipromo::on_room_end() { rt::world().destroy(this); }

void obj_ipromo::on_draw() { self_draw(*this); }

void obj_ipromo::on_mt_press() {
  // The offline notice comes first, so the test-mode message appears only when that notice was not
  // shown.
  if (promo_offline_notice()) return;
  if (rt::ipromo_isPlayAds()) {
    rt::show_message_async("IT IS PLAY ADS");
    return;
  }
  promo_url_open(url);
}

}  // namespace pc
