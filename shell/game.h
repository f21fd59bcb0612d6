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

// Creation code of the rooms, each with the subsystem that owns the room.
void rm_menu_create();     // shell/menu_room.cpp
void rm_langSel_create();  // text/lang_room.cpp
void rm_race_create();     // race/race_room.cpp
void rm_pause_create();    // shell/pause_room.cpp
void rm_whats_new_create();  // shell/whats_new_room.cpp
void rm_age_input_create();  // services/age_room.cpp
void rm_pc_new_create();   // shell/parental_room.cpp

// Registers every room with its creation code, and the resets of the game's globals.
void register_game(rt::World& w);
constexpr int first_room = rm_init;

}  // namespace pc
