// input.h: five pointers, keys and the back key, read once per frame.
//
// Raw events (from SDL, or injected by tests) queue up and are applied at the start
// of each frame (input_begin_frame): "pressed" and "released" then hold for that one
// frame, "held" until release. Pointer positions are kept in window pixels and
// mapped into the room through the current view (view.h) when read. On the desk the
// mouse is pointer 0; touch fingers take pointers 0 to 4 in the order they land.
// Depends on: core/view.h, SDL2 events.
#pragma once

#include <cstdint>

union SDL_Event;

namespace rt {

constexpr int pointer_count = 5;

// Key codes: printable keys by their lower-case character, the rest below.
enum Key : int {
  vk_backspace = 8,
  vk_enter = 13,
  vk_space = 32,
  vk_left = 256,
  vk_right,
  vk_up,
  vk_down,
  vk_shift,
  vk_control,
  vk_numpad0,
  vk_numpad1,
  vk_numpad2,
  vk_numpad3,
  vk_numpad4,
  vk_numpad5,
  vk_numpad6,
  vk_numpad7,
  vk_numpad8,
  vk_numpad9,
  vk_back,  // the platform's back key (Escape on the desk)
  vk_count
};

// ---- pointers ----
bool device_mouse_check_button(int dev);           // held
bool device_mouse_check_button_pressed(int dev);   // went down this frame
bool device_mouse_check_button_released(int dev);  // went up this frame
double device_mouse_x(int dev);                    // room pixels through the view
double device_mouse_y(int dev);
double device_mouse_x_to_gui(int dev);             // GUI units
double device_mouse_y_to_gui(int dev);
double device_mouse_raw_x(int dev);                // window pixels
double device_mouse_raw_y(int dev);

// ---- keys ----
bool keyboard_check(int key);
bool keyboard_check_pressed(int key);
bool keyboard_check_released(int key);

// Clears every press, release and hold (the runtime's io_clear).
void io_clear();
// Clears this frame's pointer presses and releases (holds and positions stay), so
// that nothing after the touch dispatcher sees them.
void input_clear_pointer_edges();

// ---- feeding ----
void input_begin_frame();             // applies the queued events
void input_handle_sdl_event(const SDL_Event& e);
// Injection in window pixels, or in room pixels through the current view.
void input_pointer_down_window(int dev, double wx, double wy);
void input_pointer_move_window(int dev, double wx, double wy);
void input_pointer_up_window(int dev, double wx, double wy);
void input_pointer_down(int dev, double room_x, double room_y);
void input_pointer_move(int dev, double room_x, double room_y);
void input_pointer_up(int dev, double room_x, double room_y);
void input_key_down(int key);
void input_key_up(int key);
void input_reset();  // forgets every state and queued event

}  // namespace rt
