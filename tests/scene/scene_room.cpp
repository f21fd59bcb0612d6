// scene_room.cpp: the objects of the test scene and the room that places them.
// See scene_room.h.
#include "scene_room.h"

#include <algorithm>

#include "platform/core/instance.h"
#include "platform/fx/fx.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"

namespace scene {

namespace {

// Handles of what the room placed, for made() to show. It owns nothing: the objects below free
// their sprites in their destructors, after which the handles here are stale.
Made g_made;

int rgb(int r, int g, int b) { return rt::make_colour_rgb(r, g, b); }

// The order is a contract: the index is the tile number, which the switch in obj_scene_shader, the
// overlay made for tile 3 and mask_hole()'s tile 4 all rely on.
const char* const k_shaders[shader_count] = {
    "shd_blur_5",         "shd_colf",           "shd_desaturateL", "shd_emphasizing_circle",
    "shd_mask_rectangle", "shd_rectCutOutSmooth", "shd_spromo"};

// A label in the game font, centred over a panel, shrunk to fit its width.
void label(const Rect& r, const std::string& text) {
  // On a tile 136 wide, a text 200 wide gets 128 / 200 = 0.64, while one 100 wide would get 1.28
  // and is held at 0.8. The lower bound of 1 keeps an empty text from dividing by zero.
  double scale = std::min(0.8, (r.w() - 8) / std::max(1.0, rt::string_width(text)));
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  rt::draw_text_ext_transformed_colour((r.x1 + r.x2) / 2.0, r.y1 - 12, text, -1, -1, scale, scale,
                                       0, rt::c_white, 1);
  // Alignment is shared drawing state, so it goes back to left and top for whatever draws next.
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
}

void panel(const Rect& r) {
  rt::draw_set_colour(panel_colour());
  rt::draw_roundrect_ext(r.x1, r.y1, r.x2, r.y2, 10, 10, false);
}

// ---- objects -----------------------------------------------------------------------

// The backdrop, the panels and their labels, behind everything else.
class obj_scene_backdrop : public rt::Instance {
  RT_OBJECT(obj_scene_backdrop, rt::Instance)
 public:
  // Panels come before labels because a label sits 12 units above its panel's top edge, where a
  // panel painted later could cover it.
  void on_draw() override {
    rt::draw_set_colour(backdrop_colour());
    rt::draw_rectangle(0, 0, 1024, 576, false);
    for (const Rect& r : {sprites_panel, skeleton_panel, text_panel}) panel(r);
    for (int i = 0; i < shader_count; ++i) panel(shader_tile(i));
    // A night sky, so that additive flares show.
    rt::draw_set_colour(night_colour());
    rt::draw_roundrect_ext(particles_panel.x1, particles_panel.y1, particles_panel.x2, particles_panel.y2,
                           10, 10, false);
    // label() passes its own colour, so this reset is for later drawing that uses the current
    // colour.
    rt::draw_set_colour(rt::c_white);
    label(sprites_panel, "sprites: plain, turned, mirrored, tinted");
    label(skeleton_panel, "skeleton: police, \"idle\"");
    label(particles_panel, "particles: a burst");
    label(text_panel, "text sprites in 17 languages, and the game font");
    for (int i = 0; i < shader_count; ++i) label(shader_tile(i), k_shaders[i]);
  }
};

// A sprite drawn the default way; frees it when it loaded it itself.
class obj_scene_sprite : public rt::Instance {
  RT_OBJECT(obj_scene_sprite, rt::Instance)
 public:
  ~obj_scene_sprite() override {
    // Built-in sprites are looked up by name and not loaded here, so they are placed with owned
    // false and must outlive this object.
    if (owned) rt::sprite_delete(sprite_index);
  }
  bool owned = false;
};

// Drawn the default way like obj_scene_sprite, but it has no owned flag: whatever skeleton it is
// given is freed with it, so the handle must not be shared.
class obj_scene_skeleton : public rt::Instance {
  RT_OBJECT(obj_scene_skeleton, rt::Instance)
 public:
  ~obj_scene_skeleton() override { rt::skeleton_sprite_delete(sprite_index); }
};

// One phrase: its text sprite, tinted by image_blend.
class obj_scene_text : public rt::Instance {
  RT_OBJECT(obj_scene_text, rt::Instance)
 public:
  ~obj_scene_text() override { rt::sprite_delete(sprite_index); }
};

// Draws its text straight from the font on each draw, unlike the phrases, which are rendered once
// into sprites.
class obj_scene_font_line : public rt::Instance {
  RT_OBJECT(obj_scene_font_line, rt::Instance)
 public:
  void on_draw() override {
    Rect r = game_font_line();
    rt::draw_set_font(rt::font_game());
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_middle);
    rt::draw_text_ext_transformed_colour((r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0, game_font_text(), -1,
                                         -1, 1, 1, 0, rgb(20, 40, 110), 1);
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_top);
  }
};

// A particle system with bursts of stars, flares and puffs in the middle of its panel.
class obj_scene_particles : public rt::Instance {
  RT_OBJECT(obj_scene_particles, rt::Instance)
 public:
  void on_create() override {
    sys = rt::part_system_create();
    // Lower depths lie in front, so -10 puts the particles over the sprites at 0 and the backdrop
    // at 100.
    rt::part_system_depth(sys, -10);
    double cx = (particles_panel.x1 + particles_panel.x2) / 2.0;
    double cy = (particles_panel.y1 + particles_panel.y2) / 2.0;
    int em = rt::part_emitter_create(sys);
    // The region is a 12 x 12 ellipse about the panel's centre; the spread seen on screen comes
    // from the speeds of the types.
    rt::part_emitter_region(sys, em, cx - 6, cx + 6, cy - 6, cy + 6, rt::PsShape::ellipse, rt::PsDistr::gaussian);

    int puff = rt::part_type_create();
    rt::part_type_shape(puff, rt::PtShape::cloud);
    rt::part_type_size(puff, 0.5, 0.8, 0.004, 0);
    rt::part_type_colour2(puff, rgb(200, 200, 210), rgb(150, 150, 165));
    rt::part_type_alpha2(puff, 0.9, 0.3);
    // All three types share this life of 90 to 120 steps, and each is burst just once. After the
    // longest life the panel is empty, so a picture of the burst has to be taken before that.
    rt::part_type_life(puff, 90, 120);
    rt::part_type_speed(puff, 0.3, 0.8, -0.005, 0);
    rt::part_type_direction(puff, 0, 360, 0, 0);
    rt::part_emitter_burst(sys, em, puff, 12);

    int star = rt::part_type_create();
    rt::part_type_shape(star, rt::PtShape::star);
    rt::part_type_size(star, 0.3, 0.45, 0, 0.05);
    rt::part_type_colour3(star, rgb(255, 240, 80), rgb(255, 170, 30), rgb(240, 60, 40));
    rt::part_type_life(star, 90, 120);
    rt::part_type_speed(star, 1.2, 2.4, -0.02, 0);
    rt::part_type_direction(star, 0, 360, 0, 4);
    rt::part_type_orientation(star, 0, 360, 3, 0, false);
    rt::part_type_gravity(star, 0.01, 270);
    rt::part_emitter_burst(sys, em, star, 24);

    int flare = rt::part_type_create();
    rt::part_type_shape(flare, rt::PtShape::flare);
    rt::part_type_size(flare, 0.4, 0.6, 0, 0);
    rt::part_type_colour2(flare, rgb(120, 200, 255), rgb(40, 90, 255));
    rt::part_type_alpha2(flare, 1, 0.5);
    rt::part_type_life(flare, 90, 120);
    rt::part_type_speed(flare, 0.8, 2.0, -0.01, 0);
    rt::part_type_direction(flare, 0, 360, 0, 0);
    rt::part_type_blend(flare, true);
    rt::part_emitter_burst(sys, em, flare, 16);
    // Stored from here because the system's handle is made inside the object; creation_code() must
    // therefore clear g_made before it places this one.
    g_made.particle_system = sys;
  }
  int sys = rt::noone;
};

// One shader applied to something, inside its tile.
class obj_scene_shader : public rt::Instance {
  RT_OBJECT(obj_scene_shader, rt::Instance)
 public:
  // Only tile 3 is given an overlay. The other tiles pass noone, which sprite_delete has to go on
  // accepting.
  ~obj_scene_shader() override { rt::sprite_delete(overlay); }

  void on_draw() override {
    Rect t = shader_tile(tile);
    double cx = (t.x1 + t.x2) / 2.0, cy = (t.y1 + t.y2) / 2.0;
    int shd = rt::shader_get(k_shaders[tile]);
    // Looks a uniform up by name in this tile's shader. The values are set after shader_set, while
    // that shader is the current one.
    auto u = [&](const char* name) { return rt::shader_get_uniform(shd, name); };
    int play = rt::sprite_builtin("spr_btnPlay");
    int police = rt::sprite_builtin("spr_sm_police");
    int fire = rt::sprite_builtin("spr_sm_firetruck");
    switch (tile) {
      case 0:  // the button sharp on the left, blurred 3 texture pixels a tap on the right
        rt::draw_sprite_ext(play, 0, cx - 34, cy, 0.75, 0.75, 0, rt::c_white, 1);
        rt::shader_set(shd);
        // Converts 3 texture pixels into a fraction of the texture's width: a sprite 150 wide
        // would give 0.02. The zero for y keeps the steps horizontal.
        rt::shader_set_uniform_f2(u("v_ps"), 3.0f / rt::sprite_get_width(play), 0);
        rt::draw_sprite_ext(play, 0, cx + 34, cy, 0.75, 0.75, 0, rt::c_white, 1);
        break;
      case 1:  // a silhouette of the police car in one colour
        rt::shader_set(shd);
        rt::draw_sprite_ext(police, 0, cx, cy, 0.52, 0.52, 0, colf_colour, 1);
        break;
      case 2:  // the fire truck in grey
        rt::shader_set(shd);
        rt::draw_sprite_ext(fire, 0, cx, cy, 0.52, 0.52, 0, rt::c_white, 1);
        break;
      case 3: {  // the fire truck, darkened outside a round spot over its middle
        // The truck is drawn before the shader is set, so it stays as it is; the shader works on
        // the overlay laid over it.
        rt::draw_sprite_ext(fire, 0, cx, cy, 0.52, 0.52, 0, rt::c_white, 1);
        float uv[4];
        rt::sprite_get_uvs(overlay, 0, uv);
        rt::shader_set(shd);
        rt::shader_set_uniform_f2(u("iResolution"), t.w(), t.h());
        // The four values from sprite_get_uvs are two corners, and the uniform gets a corner and a
        // size. For example 0.25, 0.5, 0.75, 1 becomes 0.25, 0.5, 0.5, 0.5.
        rt::shader_set_uniform_f4(u("sprite_uvs"), uv[0], uv[1], uv[2] - uv[0], uv[3] - uv[1]);
        rt::shader_set_uniform_f2(u("shift_uv"), 0.5f, 0.5f);
        rt::shader_set_uniform_f(u("radius"), 0.28f);
        rt::shader_set_uniform_f(u("alpha_draw"), 0.7f);
        // The overlay has its origin at 0, 0 and the size of the tile, so drawing it at the tile's
        // corner covers the tile exactly.
        rt::draw_sprite(overlay, 0, t.x1, t.y1);
        break;
      }
      case 4: {  // an orange plate with a window through it
        Rect hole = mask_hole();
        // This shader gets the rectangle's corners in thousandths of room units. The hole of tile
        // 4 runs from 628, 480 to 676, 528 and is passed as 0.628, 0.48, 0.676, 0.528.
        rt::shader_set(shd);
        rt::shader_set_uniform_f4(u("v_rect"), hole.x1 / 1000.f, hole.y1 / 1000.f, hole.x2 / 1000.f,
                                  hole.y2 / 1000.f);
        rt::draw_set_colour(rgb(250, 140, 30));
        rt::draw_rectangle(t.x1 + 14, t.y1 + 14, t.x2 - 14, t.y2 - 14, false);
        rt::draw_set_colour(rt::c_white);
        break;
      }
      case 5:  // a rainbow band cut to a rectangle with soft edges
        rt::shader_set(shd);
        // Here the corners go in as plain room units, not thousandths: 742, 454 to 850, 554 for
        // tile 5. The band is drawn over the whole tile and the shader does the cutting.
        rt::shader_set_uniform_f4(u("v_rect"), t.x1 + 14, t.y1 + 14, t.x2 - 14, t.y2 - 14);
        rt::shader_set_uniform_f(u("v_border"), 18);
        rt::draw_rectangle_colour(t.x1, t.y1, t.x2, t.y2, rgb(230, 40, 60), rgb(250, 210, 40),
                                  rgb(40, 180, 90), rgb(60, 90, 230), false);
        break;
      case 6: {  // the police car icon in a rounded box
        rt::shader_set(shd);
        // Half of 104 x 80 is taken off the centre, so the box is centred: 888, 464 to 992, 544 in
        // tile 6. The uniform "rect" and the rectangle drawn below must keep the same numbers.
        float x = cx - 52, y = cy - 40;
        rt::shader_set_uniform_f4(u("box"), t.x1 + 4, t.y1 + 4, t.w() - 8, t.h() - 8);
        rt::shader_set_uniform_f4(u("rect"), x, y, 104, 80);
        rt::shader_set_uniform_f2(u("radius"), 22, 10);
        rt::shader_set_uniform_f(u("softness"), 1.5f);
        rt::shader_set_uniform_f(u("bol"), 1);
        rt::draw_rectangle_colour(x, y, x + 104, y + 80, rgb(120, 200, 250), rgb(120, 200, 250),
                                  rgb(90, 200, 110), rgb(90, 200, 110), false);
        // Drawn with the shader and its uniforms still set, so the car goes through the same box
        // as the gradient behind it.
        rt::draw_sprite_ext(police, 0, cx, cy + 4, 0.42, 0.42, 0, rt::c_white, 1);
        break;
      }
    }
    // Reached from every case; without it the objects drawn next would go through this tile's
    // shader.
    rt::shader_reset();
  }

  int tile = 0;
  int overlay = rt::noone;  // a blank image spanning the tile, for shd_emphasizing_circle
  // Colours hold blue in the high byte and red in the low one: 0x3C is 60, 0x2D is 45 and 0xE6 is
  // 230.
  static constexpr int colf_colour = 0x3C2DE6;  // rgb(230, 45, 60)
  static Rect mask_hole() {
    Rect t = shader_tile(4);
    return {t.x1 + 44, t.y1 + 40, t.x2 - 44, t.y2 - 40};
  }
};

template <class T>
T* place(double x, double y, int depth) {
  // Callers fill in the sprite, tile and other fields on the returned instance, so its constructor
  // sees only the defaults.
  return rt::World::current()->create<T>(x, y, depth);
}

// Records the sprite in g_made in placing order, whether owned or not. A white blend leaves the
// picture's colours unchanged.
void add_sprite(int spr, bool owned, double x, double y, double xs, double ys, double angle, int blend) {
  g_made.sprites.push_back(spr);
  auto* s = place<obj_scene_sprite>(x, y, 0);
  s->sprite_index = spr;
  s->owned = owned;
  s->image_xscale = xs;
  s->image_yscale = ys;
  s->image_angle = angle;
  s->image_blend = blend;
}

void creation_code() {
  // Entering the room again starts from an empty record; otherwise the lists would grow and keep
  // handles of the previous visit.
  g_made = {};
  place<obj_scene_backdrop>(0, 0, 100);

  // Sprites: built-in ones by name, race pictures from their files.
  auto race = [](const std::string& rel) { return rt::sprite_add_centred(rt::data_path("game_misc/race/" + rel)); };
  add_sprite(rt::sprite_builtin("spr_btnPlay"), false, 58, 118, 1, 1, 0, rt::c_white);
  add_sprite(rt::sprite_builtin("spr_cloud_4"), false, 165, 70, 0.65, 0.6, 0, rgb(255, 140, 20));  // tinted
  add_sprite(rt::sprite_builtin("spr_sm_police"), false, 165, 160, 0.55, 0.55, 0, rt::c_white);
  add_sprite(race("props/conus.png"), true, 256, 76, 1.3, 1.3, 30, rt::c_white);  // turned
  add_sprite(race("police_wheel.png"), true, 256, 162, 0.4, 0.4, 0, rt::c_white);
  // The scooter as drawn, and mirrored beside it.
  add_sprite(race("samokat.png"), true, 322, 118, 0.6, 0.6, 0, rt::c_white);
  // A negative x scale flips the picture about its origin. That is the centre here, so the scooter
  // stays around x = 384. It is loaded a second time because each owner frees its own handle.
  add_sprite(race("samokat.png"), true, 384, 118, -0.6, 0.6, 0, rt::c_white);

  // The police car skeleton, idling.
  int skel = rt::skeleton_sprite_add(rt::data_path("game_misc/race/police.json"));
  auto* car = place<obj_scene_skeleton>((skeleton_panel.x1 + skeleton_panel.x2) / 2.0, skeleton_panel.y2 - 34, 0);
  car->sprite_index = skel;
  // The call is given the instance and not the skeleton, so sprite_index has to be set first.
  rt::skeleton_animation_set(*car, "idle", true);
  g_made.skeleton = skel;
  g_made.skeleton_instance = car->id;

  // Text: each phrase a white text sprite, tinted as it is drawn.
  const int tints[] = {rgb(20, 40, 110), rgb(150, 20, 40), rgb(20, 110, 50), rgb(100, 30, 130)};
  for (size_t i = 0; i < phrases().size(); ++i) {
    Rect c = text_cell(static_cast<int>(i));
    auto* t = place<obj_scene_text>((c.x1 + c.x2) / 2.0, (c.y1 + c.y2) / 2.0, 0);
    // The text may be 160 wide, the cell's 168 less a margin of 4 on each side.
    t->sprite_index = rt::text_sprite(phrases()[i].text, 22, c.w() - 8, rt::text_tag_plain);
    // The four tints repeat along the list: phrase 5 takes tints[1]. Multiplying by a tint gives
    // that exact colour only because the text is rendered white.
    t->image_blend = tints[i % 4];
    g_made.text_sprites.push_back(t->sprite_index);
  }
  place<obj_scene_font_line>(0, 0, 0);

  place<obj_scene_particles>(0, 0, 0);

  for (int i = 0; i < shader_count; ++i) {
    auto* s = place<obj_scene_shader>(0, 0, 0);
    s->tile = i;
    if (i == 3) {
      // As the game makes its overlay: a blank sprite from a fresh surface.
      Rect t = shader_tile(i);
      int surf = rt::surface_create(t.w(), t.h());
      // The sprite is taken while the surface still exists, and the surface can go straight after.
      // Its size of 136 x 128 is that of the tile.
      s->overlay = rt::sprite_create_from_surface(surf, 0, 0, t.w(), t.h(), 0, 0);
      rt::surface_free(surf);
    }
    g_made.shaders.push_back(rt::shader_get(k_shaders[i]));
  }
}

}  // namespace

// Tiles are 136 wide on a step of 144, leaving gaps of 8. Tile 6 spans 872 to 1008; an eighth
// would start at 1016 and run past the 1024 wide backdrop.
Rect shader_tile(int i) { return {8 + 144 * i, 440, 8 + 144 * i + 136, 568}; }

int backdrop_colour() { return rgb(46, 64, 108); }
int panel_colour() { return rgb(236, 241, 248); }
int night_colour() { return rgb(24, 32, 64); }

// Built on the first call and kept, so the reference stays valid. A phrase's position decides its
// cell, its tint and its place in g_made.text_sprites.
const std::array<Phrase, 17>& phrases() {
  // "Stop, thief!" and the like; Hindi with a conjunct (ल्द), Thai with marks above
  // and below, Vietnamese with stacked diacritics (ắ, ộ).
  static const std::array<Phrase, 17> p = {{
      {"en", "Stop, thief!"},
      {"ar", "قف أيها اللص!"},
      {"zh", "抓住小偷！"},
      {"ru", "Стой, вор!"},
      {"es", "¡Alto, ladrón!"},
      {"pt", "Pare, ladrão!"},
      {"fr", "Halte, voleur !"},
      {"de", "Halt, Räuber!"},
      {"hi", "जल्दी पकड़ो!"},
      {"id", "Awas, maling!"},
      {"it", "Alt, ladro!"},
      {"pl", "Stój, złodzieju!"},
      {"th", "หยุดนะ ขโมย!"},
      {"tr", "Dur, hırsız!"},
      {"vi", "Bắt kẻ trộm!"},
      {"fa", "بایست، دزد!"},
      {"uk", "Стій, злодію!"},
  }};
  return p;
}

// Fills rows of six from the left: phrase 16 falls in column 4, row 2, starting 672 across and 96
// down from the panel's corner. Three rows hold 18 cells, so a 19th phrase would land on the game
// font line.
Rect text_cell(int i) {
  int col = i % 6, row = i / 6;
  int x1 = text_panel.x1 + col * 168, y1 = text_panel.y1 + 4 + row * 46;
  return {x1, y1, x1 + 168, y1 + 46};
}

// Starts 142 below the panel's top, just where the third row of cells ends (4 + 3 * 46), so a
// change of row height must be made here too.
Rect game_font_line() { return {text_panel.x1, text_panel.y1 + 142, text_panel.x2, text_panel.y2 - 4}; }

const char* game_font_text() { return "Game font: Police chase! Погоня за грабителем! Ærøskøbing, Łódź, Şişli, Čačak"; }

// The index is not checked; it must lie from 0 to shader_count - 1.
const char* shader_name(int i) { return k_shaders[i]; }

// Refers to the live record, which the next run of creation_code() replaces; copy it to compare
// two visits.
const Made& made() { return g_made; }

void add_room(rt::World& w) {
  rt::RoomDef d;
  d.number = rm_scene;
  d.name = "rm_scene";
  // Adding the room places nothing yet: the objects come when the room is entered and this
  // function runs.
  d.creation_code = creation_code;
  w.add_room(d);
}

}  // namespace scene
