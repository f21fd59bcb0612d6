// obj_race_control_assets.cpp: the images and sound streams every race actor shares,
// loaded once per visit of the race room and freed with the controller.
#include <cstddef>

#include "platform/gfx/gfx.h"
#include "race/obj_race_control.h"
#include "shell/sound.h"
#include "shell/sprites.h"

namespace pc {

namespace {

// Where an image's origin lies.
enum class Origin { centre, top_left, left_mid, bottom_left, bottom_right, top_right, own };

// One image to preload: the controller field that receives it, its file and its origin. Loading
// and freeing walk the same table, so a new row is both loaded and freed without further code.
struct SpriteRow {
  int obj_race_control::*field;
  const char* path;
  Origin origin;
};

// Applies the row's member pointer to one controller and returns the field's address, so the
// caller can read the handle and also overwrite it.
int* sprite_field(obj_race_control& c, const SpriteRow& r) { return &(c.*r.field); }

// The platform images have a list of their own because a pointer to member can't name a single
// element of the spr_platform array.
const SpriteRow sprite_rows[] = {
    {&obj_race_control::spr_road, "game_misc/race/road.png", Origin::top_left},
    {&obj_race_control::spr_road_earth, "game_misc/race/road_earth.png", Origin::top_left},
    {&obj_race_control::spr_robber, "game_misc/race/robber.json", Origin::own},
    {&obj_race_control::spr_flash, "game_misc/race/progress/flash.png", Origin::centre},
    {&obj_race_control::spr_repair, "game_misc/race/progress/repair_btn.png", Origin::centre},
    {&obj_race_control::spr_circle, "game_misc/race/progress/circle.png", Origin::centre},
    {&obj_race_control::spr_bridge_corner, "game_misc/race/bridge1/spr_bridge_corner.png", Origin::left_mid},
    {&obj_race_control::spr_bridge_1, "game_misc/race/bridge1/spr_bridge_1.png", Origin::bottom_left},
    {&obj_race_control::spr_bridge_2, "game_misc/race/bridge1/spr_bridge_2.png", Origin::bottom_left},
    {&obj_race_control::spr_ground_corner, "game_misc/race/bridge1/spr_ground_corner.png", Origin::top_left},
    {&obj_race_control::spr_tonel_wall, "game_misc/race/tonel/spr_tonel_wall.png", Origin::top_left},
    {&obj_race_control::spr_tonel_corner, "game_misc/race/tonel/spr_tonel_corner.png", Origin::bottom_right},
    {&obj_race_control::spr_tonel_sign, "game_misc/race/tonel/spr_tonel_sign.png", Origin::centre},
    {&obj_race_control::spr_luke_0, "game_misc/race/tonel/spr_luke_0.png", Origin::top_right},
    {&obj_race_control::spr_luke_1, "game_misc/race/tonel/spr_luke_1.png", Origin::top_right},
    {&obj_race_control::spr_luke_2, "game_misc/race/tonel/spr_luke_2.png", Origin::top_right},
    {&obj_race_control::spr_tonel_gear, "game_misc/race/tonel/spr_tonel_gear.png", Origin::centre},
};

// The position here is the index in spr_platform, so reordering the paths changes which image each
// index shows.
const char* const platform_paths[4] = {
    "game_misc/race/bridge2/spr_platform_0.png", "game_misc/race/bridge2/spr_platform_1.png",
    "game_misc/race/bridge2/spr_platform_2.png", "game_misc/race/bridge2/spr_platform_3.png"};

// Loads one image and sets its origin, returning the sprite handle or -4 when the image is
// missing.
int load_image(const char* path, Origin o) {
  // These two take whatever origin add_sprite gives when none is passed; the size is not needed
  // for them.
  if (o == Origin::centre || o == Origin::own) return add_sprite(path);
  // The other origins depend on the image's size, which is known only after loading, so the sprite
  // starts with its origin at 0, 0.
  int spr = add_sprite(path, 0, 0);
  // Without a sprite there is no size to read; the -4 goes on into the field.
  if (spr == rt::noone) return spr;
  const double w = rt::sprite_get_width(spr), h = rt::sprite_get_height(spr);
  // For an image 200 wide and 80 high: left_mid gives (0, 40), bottom_left (0, 80), bottom_right
  // (200, 80) and top_right (200, 0).
  switch (o) {
    case Origin::left_mid: rt::sprite_set_offset(spr, 0, h / 2); break;
    case Origin::bottom_left: rt::sprite_set_offset(spr, 0, h); break;
    case Origin::bottom_right: rt::sprite_set_offset(spr, w, h); break;
    case Origin::top_right: rt::sprite_set_offset(spr, w, 0); break;
    // top_left ends here and keeps the 0, 0 set at loading.
    default: break;
  }
  return spr;
}

struct StreamRow {
  int obj_race_control::*field;
  const char* name;  // field name, for loaded_by_name
  const char* path;
  // Chooses voice_load or sound_load; freeing is the same for both kinds.
  bool voice;
};

// The field is written once and #f turns it into the name string, so the text loaded_by_name
// compares can't drift from the member it stands for.
#define RACE_VOICE(f, p) {&obj_race_control::f, #f, p, true}
#define RACE_SOUND(f, p) {&obj_race_control::f, #f, p, false}

const StreamRow stream_rows[] = {
    RACE_VOICE(loaded_enter, "k37_race/race_enter"),
    RACE_VOICE(loaded_flash_insp, "k37_race/police_race_inspiration_speed"),
    RACE_VOICE(loaded_tramp_help, "k37_race/race_springboard"),
    RACE_VOICE(loaded_flash_help, "k37_race/race_help_boost"),
    RACE_VOICE(loaded_repair_help, "k37_race/race_repair_help"),
    RACE_VOICE(loaded_byaka_help, "k37_race/race_help_obstacles"),
    RACE_VOICE(loaded_tonel_help, "k37_race/race_tunnel"),
    RACE_SOUND(loaded_engine_slow, "k37_race/snd_race_police_engine_slow"),
    RACE_SOUND(loaded_engine_fast, "k37_race/snd_race_police_engine_fast"),
    RACE_SOUND(loaded_engine_boosted, "k37_race/snd_race_police_engine_boosted"),
    RACE_SOUND(loaded_alarm, "k37_race/snd_race_police_alarm"),
    RACE_SOUND(loaded_engine_brocken, "k37_race/snd_race_police_engine_brocken"),
    RACE_SOUND(loaded_tramp_up, "k37_race/snd_race_tramplin_up"),
    RACE_SOUND(loaded_robber_run, "k37_race/snd_race_robber_run"),
    RACE_SOUND(loaded_robber_bankomat, "k37_race/snd_race_robber_bankomat"),
    RACE_SOUND(loaded_robber_fly, "k37_race/snd_race_robber_fly"),
    RACE_SOUND(loaded_robber_throw, "k37_race/snd_race_robber_throw"),
    RACE_SOUND(loaded_robber_samokat_take, "k37_race/snd_race_robber_samokat_take"),
    RACE_SOUND(loaded_robber_samokat, "k37_race/snd_race_robber_samokat"),
    RACE_SOUND(loaded_robber_samokat_throw, "k37_race/snd_race_robber_samokat_throw"),
    RACE_SOUND(loaded_robber_catch, "k37_race/snd_race_robber_catch"),
    RACE_SOUND(loaded_luke_open, "k37_race/snd_race_luke_open"),
    RACE_SOUND(loaded_luke_close, "k37_race/snd_race_luke_close"),
    RACE_SOUND(loaded_byaka_rock_destroy, "k37_race/snd_race_byaka_rock_destroy"),
    RACE_SOUND(loaded_byaka_bottle_destroy, "k37_race/snd_race_byaka_bottle_destroy"),
    RACE_SOUND(loaded_byaka_conus_destroy, "k37_race/snd_race_byaka_conus_destroy"),
    RACE_SOUND(loaded_byaka_wheels_destroy, "k37_race/snd_race_byaka_wheels_destroy"),
    RACE_SOUND(loaded_byaka_box_destroy, "k37_race/snd_race_byaka_box_destroy"),
    RACE_SOUND(loaded_byaka_trash_destroy, "k37_race/snd_race_byaka_trash_destroy"),
    RACE_SOUND(loaded_byaka_poshta_destroy, "k37_race/snd_race_byaka_poshta_destroy"),
    RACE_SOUND(loaded_byaka_lighter_destroy, "k37_race/snd_race_byaka_lighter_destroy"),
    RACE_SOUND(loaded_byaka_fence_destroy, "k37_race/snd_race_byaka_fence_destroy"),
    RACE_SOUND(loaded_repair, "k37_race/snd_race_repair"),
    RACE_SOUND(loaded_repeared, "k37_race/snd_race_repeared"),
    RACE_SOUND(loaded_flash_activate, "k37_race/snd_race_flash_activate"),
    RACE_SOUND(loaded_copter_appear, "k37_race/snd_race_copter_appear"),
    RACE_SOUND(loaded_copter_idle, "k37_race/snd_race_copter_idle"),
    RACE_SOUND(loaded_copter_away, "k37_race/snd_race_copter_away"),
    RACE_SOUND(loaded_progress_add, "k37_race/snd_race_progress_add"),
    RACE_SOUND(loaded_progress_lvlup, "k37_race/snd_race_progress_lvlup"),
    RACE_SOUND(loaded_house_open, "k37_race/snd_race_house_open"),
    RACE_SOUND(loaded_house_close, "k37_race/snd_race_house_close"),
    RACE_SOUND(loaded_fanfara, "k37_race/snd_race_fanfara"),
    RACE_SOUND(loaded_tonnel_open, "k37_race/snd_tonnel_open"),
    RACE_SOUND(loaded_button_tonnel, "k37_race/snd_button_tonnel"),
    RACE_SOUND(loaded_chain, "k37_race/snd_chain"),
};

#undef RACE_VOICE
#undef RACE_SOUND

// Adding or removing a row stops the build until this total is changed too.
static_assert(std::size(stream_rows) == 46, "7 voices and 39 effects");

}  // namespace

// Each field is overwritten without a look at its old handle, so free_race_sprites has to run
// before a second load.
void obj_race_control::load_race_sprites() {
  for (const SpriteRow& r : sprite_rows) *sprite_field(*this, r) = load_image(r.path, r.origin);
  for (int i = 0; i < 4; ++i) spr_platform[i] = add_sprite(platform_paths[i]);
}

// Deletes each image and puts its field back to -4, so no actor reading the field finds a dead
// handle. There is no test before delete_sprite: a field that is already empty passes -4 to it.
void obj_race_control::free_race_sprites() {
  for (const SpriteRow& r : sprite_rows) {
    int* f = sprite_field(*this, r);
    delete_sprite(*f);
    *f = rt::noone;
  }
  // Taken by reference, since the reset must reach the array and not a copy.
  for (int& s : spr_platform) {
    delete_sprite(s);
    s = rt::noone;
  }
}

void obj_race_control::load_race_sounds() {
  // The dot binds tighter than ->*, so this reads as this->*(r.field) and needs no brackets.
  for (const StreamRow& r : stream_rows) this->*r.field = r.voice ? voice_load(r.path) : sound_load(r.path);
}

void obj_race_control::free_race_sounds() {
  for (const StreamRow& r : stream_rows) {
    int& f = this->*r.field;
    // Handle 0 counts as a real stream; only negative values such as -4 are skipped, which lets
    // this run again after everything is freed.
    if (f >= 0) stream_destroy(f);
    f = rt::noone;
  }
}

// Searches the table for an exact match and returns the handle the field holds now. "loaded_chain"
// gives that stream, while "chain" gives -4.
int obj_race_control::loaded_by_name(const std::string& field) const {
  for (const StreamRow& r : stream_rows)
    if (field == r.name) return this->*r.field;
  // An unknown name looks the same to the caller as a known stream that is not loaded: both give
  // -4.
  return rt::noone;
}

}  // namespace pc
