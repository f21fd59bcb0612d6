// scene_room.h: a test room that shows the visual runtime at once: sprites (plain,
// turned, mirrored, tinted), the police car skeleton playing an animation, text
// sprites in the 17 languages with a line of the game font, a particle burst, and
// each built-in shader applied to something.
//
// Every picture is drawn by an instance of the room in the world's draw pass, as the
// game draws. The regions below are in room pixels (the bare harness shows the room
// 1:1 in a 1024 x 576 window), so a test can look at each part of a screenshot.
// Depends on: core (world, instances), gfx, text, skeleton, fx.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace scene {

constexpr int rm_scene = 20;  // a room number the game does not use

struct Rect {
  int x1, y1, x2, y2;  // room pixels, x2 and y2 excluded
  int w() const { return x2 - x1; }
  int h() const { return y2 - y1; }
};

// The panels, each with a label above it.
constexpr Rect sprites_panel{8, 26, 416, 210};
constexpr Rect skeleton_panel{424, 26, 704, 210};
constexpr Rect particles_panel{712, 26, 1016, 210};
constexpr Rect text_panel{8, 236, 1016, 414};
constexpr int shader_count = 7;
// Shader tile i: x from 8 + 144 i, 136 wide.
Rect shader_tile(int i);

// Colours of the scene (0xBBGGRR).
int backdrop_colour();  // behind the panels
int panel_colour();     // every panel's fill but the particles'
int night_colour();     // the particles' panel

// Inside the sprites panel: the sprite tinted orange (a white cloud), for a colour check.
constexpr Rect tinted_sprite_box{120, 46, 210, 94};

// Text: one phrase per language, in a grid of 6 columns and 3 rows, then the game font.
struct Phrase {
  const char* lang;
  const char* text;
};
const std::array<Phrase, 17>& phrases();
Rect text_cell(int i);     // the cell of phrase i
Rect game_font_line();     // the line of the game font under the grid
const char* game_font_text();

const char* shader_name(int i);  // the shader shown in tile i

// What the room made, for tests to check that each part loaded.
struct Made {
  std::vector<int> sprites;        // each sprite of the sprites panel (-4: did not load)
  int skeleton = -4;               // the police car's skeleton sprite
  int skeleton_instance = -4;
  std::vector<int> text_sprites;   // per phrase, in phrases() order
  int particle_system = -4;
  std::vector<int> shaders;        // per tile, in shader_name order
};
const Made& made();

// Adds rm_scene to the world (its creation code places the scene).
void add_room(rt::World& w);

}  // namespace scene
