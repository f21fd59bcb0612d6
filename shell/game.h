// game.h: what the app needs of the game: its rooms and the room it starts in.
#pragma once

namespace rt {
class World;
}

namespace pc {

constexpr int rm_pc_new = 1;
constexpr int rm_race = 5;
constexpr int rm_age_input = 6;
constexpr int rm_whats_new = 7;
constexpr int rm_pause = 9;
constexpr int rm_init = 10;
constexpr int rm_menu = 11;
constexpr int rm_langSel = 12;

// Registers every room with its creation code, and the resets of the game's globals.
void register_game(rt::World& w);
constexpr int first_room = rm_init;

}  // namespace pc
