// app_control.h: restarting and ending the whole app, and the reset of globals.
//
// Subsystems register a reset of their globals with on_app_reset; every reset runs
// when the app starts and again on each restart, in registration order, until it is
// removed by the id that on_app_reset gave (a reset that captures something shorter
// lived than the process must be removed before that goes). A restart or end asked
// for inside a frame happens after that frame.
#pragma once

#include <functional>

namespace rt {

int on_app_reset(std::function<void()> fn);
void remove_app_reset(int id);  // an unknown id: nothing
void run_app_resets();
void game_restart();
void game_end();
bool game_restart_requested();
bool game_end_requested();
void clear_app_requests();

}  // namespace rt
