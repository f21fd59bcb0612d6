/*
 * Turns SDL mouse, touch and keyboard events, and input injected by other code, into per-frame
 * pointer and key state that can be polled. Events don't touch that state when they arrive: they
 * wait in one queue, and input_begin_frame replays them in order. It has to run once a frame
 * before the checks, which then give the same answers until its next call unless a clear or reset
 * comes between. Pointer positions are stored in window pixels and converted to room or GUI
 * coordinates at each read, using the view state of that moment.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <array>
#include <map>
#include <vector>

#include "platform/core/view.h"

namespace rt {
namespace {

// The pressed and released edges last until the next input_begin_frame; held and the position
// carry over from frame to frame.
struct Pointer {
  bool held = false, pressed = false, released = false;
  double wx = 0, wy = 0;  // window pixels
};

struct KeyState {
  bool held = false, pressed = false, released = false;
};

enum class Ev { down, move, up, key_down, key_up };
// The code must be in range before it is queued, since apply indexes the arrays with it unchecked.
struct Raw {
  Ev ev;
  int code;  // pointer or key
  double wx, wy;
};

std::array<Pointer, pointer_count> g_ptr;
std::array<KeyState, vk_count> g_key;
std::vector<Raw> g_queue;
std::map<SDL_FingerID, int> g_fingers;  // finger -> pointer

bool valid_dev(int dev) { return dev >= 0 && dev < pointer_count; }
bool valid_key(int k) { return k >= 0 && k < vk_count; }

// Inverse of device_mouse_x and device_mouse_y: with view_x 100, view_w 640 and port_w 1280, room
// x 260 becomes (260 - 100) * 1280 / 640 = 320.
void room_to_window(double rx, double ry, double& wx, double& wy) {
  const ViewState& v = view_state();
  wx = (rx - v.view_x) * v.port_w / v.view_w;
  wy = (ry - v.view_y) * v.port_h / v.view_h;
}

int key_from_sdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return vk_backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk_enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return vk_back;
    case SDLK_SPACE: return vk_space;
    case SDLK_LEFT: return vk_left;
    case SDLK_RIGHT: return vk_right;
    case SDLK_UP: return vk_up;
    case SDLK_DOWN: return vk_down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk_shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk_control;
    case SDLK_KP_0: return vk_numpad0;
    case SDLK_KP_1: return vk_numpad1;
    case SDLK_KP_2: return vk_numpad2;
    case SDLK_KP_3: return vk_numpad3;
    case SDLK_KP_4: return vk_numpad4;
    case SDLK_KP_5: return vk_numpad5;
    case SDLK_KP_6: return vk_numpad6;
    case SDLK_KP_7: return vk_numpad7;
    case SDLK_KP_8: return vk_numpad8;
    case SDLK_KP_9: return vk_numpad9;
    default: break;
  }
  // Printable ASCII passes through unchanged, so the A key gives 97. The -1 for other keys fails
  // valid_key, and the callers then drop the event.
  if (k >= 32 && k < 127) return static_cast<int>(k);  // SDL keycodes of printable keys are lower case
  return -1;
}

// Edges are set only when held changes, and are not undone by later events. A tap that goes down
// and up within one frame therefore ends with pressed and released both true and held false, so it
// is not lost.
void apply(const Raw& r) {
  switch (r.ev) {
    case Ev::down: {
      Pointer& p = g_ptr[r.code];
      p.wx = r.wx;
      p.wy = r.wy;
      if (!p.held) p.pressed = true;
      p.held = true;
      break;
    }
    case Ev::move: {
      Pointer& p = g_ptr[r.code];
      p.wx = r.wx;
      p.wy = r.wy;
      break;
    }
    case Ev::up: {
      Pointer& p = g_ptr[r.code];
      p.wx = r.wx;
      p.wy = r.wy;
      if (p.held) p.released = true;
      p.held = false;
      break;
    }
    case Ev::key_down: {
      KeyState& k = g_key[r.code];
      if (!k.held) k.pressed = true;
      k.held = true;
      break;
    }
    case Ev::key_up: {
      KeyState& k = g_key[r.code];
      if (k.held) k.released = true;
      k.held = false;
      break;
    }
  }
}

void queue(Ev ev, int code, double wx = 0, double wy = 0) { g_queue.push_back({ev, code, wx, wy}); }

}  // namespace

bool device_mouse_check_button(int dev) { return valid_dev(dev) && g_ptr[dev].held; }
bool device_mouse_check_button_pressed(int dev) { return valid_dev(dev) && g_ptr[dev].pressed; }
bool device_mouse_check_button_released(int dev) { return valid_dev(dev) && g_ptr[dev].released; }

double device_mouse_raw_x(int dev) { return valid_dev(dev) ? g_ptr[dev].wx : 0; }
double device_mouse_raw_y(int dev) { return valid_dev(dev) ? g_ptr[dev].wy : 0; }

// Port pixels are scaled to view units, then shifted by the view's corner. A port size of zero or
// less divides by 1 instead.
double device_mouse_x(int dev) {
  const ViewState& v = view_state();
  return v.view_x + device_mouse_raw_x(dev) * v.view_w / (v.port_w > 0 ? v.port_w : 1);
}
double device_mouse_y(int dev) {
  const ViewState& v = view_state();
  return v.view_y + device_mouse_raw_y(dev) * v.view_h / (v.port_h > 0 ? v.port_h : 1);
}
// GUI coordinates start at the port's corner, so no view offset is added.
double device_mouse_x_to_gui(int dev) {
  const ViewState& v = view_state();
  return device_mouse_raw_x(dev) * v.gui_w / (v.port_w > 0 ? v.port_w : 1);
}
double device_mouse_y_to_gui(int dev) {
  const ViewState& v = view_state();
  return device_mouse_raw_y(dev) * v.gui_h / (v.port_h > 0 ? v.port_h : 1);
}

bool keyboard_check(int key) { return valid_key(key) && g_key[key].held; }
bool keyboard_check_pressed(int key) { return valid_key(key) && g_key[key].pressed; }
bool keyboard_check_released(int key) { return valid_key(key) && g_key[key].released; }

// Positions and queued events stay. A key still physically down afterwards gives no release edge
// when it comes up, because held is already false.
void io_clear() {
  for (Pointer& p : g_ptr) p.held = p.pressed = p.released = false;
  for (KeyState& k : g_key) k = {};
}

void input_clear_pointer_edges() {
  for (Pointer& p : g_ptr) p.pressed = p.released = false;
}

// Old edges must go before the replay, or it would wipe the new ones.
void input_begin_frame() {
  for (Pointer& p : g_ptr) p.pressed = p.released = false;
  for (KeyState& k : g_key) k.pressed = k.released = false;
  std::vector<Raw> q = std::move(g_queue);
  g_queue.clear();
  for (const Raw& r : q) apply(r);
}

void input_handle_sdl_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; those are skipped because the finger events
      // below already report them. The real mouse shares pointer 0 with the first finger.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        queue(Ev::down, 0, e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        queue(Ev::up, 0, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) queue(Ev::move, 0, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN: {
      int slot = -1;
      // Takes the lowest pointer no finger holds, so the numbers of lifted fingers are used again.
      for (int i = 0; i < pointer_count && slot < 0; ++i) {
        bool used = false;
        for (auto& [f, s] : g_fingers) used = used || s == i;
        if (!used) slot = i;
      }
      if (slot < 0) break;  // a sixth finger is ignored
      g_fingers[e.tfinger.fingerId] = slot;
      const ViewState& v = view_state();
      // SDL gives finger positions as fractions of the window, hence the scaling by port size.
      queue(Ev::down, slot, e.tfinger.x * v.port_w, e.tfinger.y * v.port_h);
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = g_fingers.find(e.tfinger.fingerId);
      if (it == g_fingers.end()) break;
      const ViewState& v = view_state();
      queue(Ev::move, it->second, e.tfinger.x * v.port_w, e.tfinger.y * v.port_h);
      break;
    }
    case SDL_FINGERUP: {
      auto it = g_fingers.find(e.tfinger.fingerId);
      if (it == g_fingers.end()) break;
      const ViewState& v = view_state();
      queue(Ev::up, it->second, e.tfinger.x * v.port_w, e.tfinger.y * v.port_h);
      // The pointer is free at once, even for a finger landing in the same frame; queue order
      // keeps this up ahead of that down.
      g_fingers.erase(it);
      break;
    }
    case SDL_KEYDOWN:
      // Without this test, auto-repeat after io_clear would count as a fresh press.
      if (!e.key.repeat) {
        int k = key_from_sdl(e.key.keysym.sym);
        if (valid_key(k)) queue(Ev::key_down, k);
      }
      break;
    case SDL_KEYUP: {
      int k = key_from_sdl(e.key.keysym.sym);
      if (valid_key(k)) queue(Ev::key_up, k);
      break;
    }
    default: break;
  }
}

void input_pointer_down_window(int dev, double wx, double wy) {
  if (valid_dev(dev)) queue(Ev::down, dev, wx, wy);
}
void input_pointer_move_window(int dev, double wx, double wy) {
  if (valid_dev(dev)) queue(Ev::move, dev, wx, wy);
}
void input_pointer_up_window(int dev, double wx, double wy) {
  if (valid_dev(dev)) queue(Ev::up, dev, wx, wy);
}

// The room position is converted with the view at the time of the call. If the view moves before
// it is read, device_mouse_x gives a different room position.
void input_pointer_down(int dev, double rx, double ry) {
  double wx, wy;
  room_to_window(rx, ry, wx, wy);
  input_pointer_down_window(dev, wx, wy);
}
void input_pointer_move(int dev, double rx, double ry) {
  double wx, wy;
  room_to_window(rx, ry, wx, wy);
  input_pointer_move_window(dev, wx, wy);
}
void input_pointer_up(int dev, double rx, double ry) {
  double wx, wy;
  room_to_window(rx, ry, wx, wy);
  input_pointer_up_window(dev, wx, wy);
}

void input_key_down(int key) {
  if (valid_key(key)) queue(Ev::key_down, key);
}
void input_key_up(int key) {
  if (valid_key(key)) queue(Ev::key_up, key);
}

// Forgetting the fingers means one still touching is ignored until it lands again.
void input_reset() {
  g_queue.clear();
  g_fingers.clear();
  io_clear();
  for (Pointer& p : g_ptr) p.wx = p.wy = 0;
}

}  // namespace rt
