// app_control.h: restarting and ending the whole app, and the reset of globals.
//
// Subsystems register a reset of their globals with on_app_reset; every reset runs
// when the app starts and again on each restart, in registration order. A restart
// or end asked for inside a frame happens after that frame.
#pragma once

#include <functional>

namespace rt {

void on_app_reset(std::function<void()> fn);
void run_app_resets();
void game_restart();
void game_end();
bool game_restart_requested();
bool game_end_requested();
void clear_app_requests();

}  // namespace rt
