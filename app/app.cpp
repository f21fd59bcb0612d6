#include "app/app.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/core/app_control.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/value.h"
#include "platform/core/settings.h"
#include "platform/core/view.h"
#include "platform/gfx/display.h"
#include "platform/fx/fx.h"
#include "platform/gfx/gfx.h"
#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"
#include "platform/physics/physics.h"
#include "platform/input/input.h"
#include "platform/services/ad_desk_view.h"
#include "platform/services/replies.h"
#include "platform/services/services.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text/font.h"
#include "shell/game.h"

namespace app {

namespace {
bool parse_long(const char* s, long& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!s[0] || *end) return false;
  out = v;
  return true;
}
}  // namespace

std::string usage() {
  return "usage: police-chase [--os android|ios|desk] [--headless] [--frames N] [--seed N]\n"
         "                    [--data-dir DIR] [--window WxH] [--screenshot FILE [--at FRAME]]\n"
         "                    [--set NAME=VALUE]...\n";
}

bool parse_options(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    long n = 0;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--os") {
      const char* v = value("--os");
      if (!v) return false;
      if (!rt::os_parse(v, out.os)) {
        error = std::string("unknown os: ") + v;
        return false;
      }
    } else if (a == "--frames" || a == "--seed" || a == "--at") {
      const char* v = value(a.c_str());
      if (!v) return false;
      if (!parse_long(v, n) || n < 0) {
        error = a + " needs a whole number of at least 0";
        return false;
      }
      if (a == "--frames") out.frames = n;
      if (a == "--seed") out.seed = static_cast<uint64_t>(n);
      if (a == "--at") out.screenshot_at = n;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return false;
      out.file_area = v;
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return false;
      out.screenshot = v;
    } else if (a == "--window") {
      const char* v = value("--window");
      if (!v) return false;
      int w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = std::string("--window needs WxH, e.g. 1280x720: ") + v;
        return false;
      }
      out.window_w = w;
      out.window_h = h;
    } else if (a == "--set") {
      const char* v = value("--set");
      if (!v) return false;
      const char* eq = std::strchr(v, '=');
      if (!eq || eq == v) {
        error = std::string("--set needs NAME=VALUE: ") + v;
        return false;
      }
      rt::setting_set(std::string(v, eq), eq + 1);
    } else if (a == "--help" || a == "-h") {
      error = "";
      return false;
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  return true;
}

namespace {
void draw_physics_debug() {
  int colour = rt::draw_get_colour();
  for (const rt::PhysicsLine& l : rt::physics_debug_lines()) {
    rt::draw_set_colour(l.colour);
    rt::draw_line_width(l.x1, l.y1, l.x2, l.y2, 2);
  }
  rt::draw_set_colour(colour);
}
}  // namespace

App::App(Options opt) : opt_(std::move(opt)) {}

App::~App() {
  // Every object frees what it holds while the layers it used are still up.
  world_.end_all();
  rt::ds_reset();
  if (rt::World::current() == &world_) rt::World::set_current(nullptr);
  rt::audio_shutdown();
  rt::text_shutdown();
  rt::skeleton_shutdown();
  rt::gfx_shutdown();
  rt::gfx_set_submit(true);  // the next app (a test process runs many) starts drawing
  rt::display_close();
  // Only what this app started: a test process keeps SDL's video up between apps.
  if (sdl_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool App::init() {
  if (opt_.headless) {
    // Headless runs never touch a screen or a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    rt::debug_message(std::string("SDL failed: ") + SDL_GetError());
    return false;
  }
  sdl_ = true;
  rt::view_state() = rt::ViewState{};
  rt::DisplayOptions d;
  d.width = opt_.window_w;
  d.height = opt_.window_h;
  d.headless = opt_.headless;
  if (!rt::display_open(d)) return false;
  rt::gfx_set_submit(opt_.gl_submit || !opt_.screenshot.empty());
  if (!rt::gfx_init()) return false;

  if (!rt::file_area_set(opt_.file_area)) {
    rt::debug_message("the app's file area cannot be made: " + (opt_.file_area.empty() ? rt::file_area_default() : opt_.file_area));
    return false;
  }
  // Before anything writes there: temporary files of saves that a kill cut off.
  for (const std::string& name : rt::remove_atomic_write_leftovers(rt::file_area()))
    rt::debug_message("removed " + name + ", left by a write that was cut off");
  rt::os_set(opt_.os);
  if (opt_.seed) rt::random_fix_seed(*opt_.seed);
  if (!opt_.use_service_doubles) rt::services_install_desk();

  // Without a sound card the mixer follows the frame clock; headless it always does.
  rt::audio_init(opt_.headless);

  rt::World::set_current(&world_);
  world_.add_phase_hook(rt::Phase::frame_begin, [] { rt::input_begin_frame(); });
  // The world's drawing starts after end step, so step handlers still find the last
  // frame in the application surface; the GUI layer between draw and draw GUI.
  world_.add_phase_hook(rt::Phase::animate, [] { rt::gfx_begin_frame(); });
  // The desk build's physics view (setting "physics_debug" 1): every shape and joint
  // as lines over the world, before the GUI layer.
  if (rt::setting("physics_debug", "0") == "1") {
    rt::physics_debug_set(true);
    world_.add_phase_hook(rt::Phase::before_gui, [] { draw_physics_debug(); });
  }
  world_.add_phase_hook(rt::Phase::before_gui, [] { rt::gfx_begin_gui(); });
  rt::replies_attach(world_);
  // After the replies: the desk ad card's input, and its drawing over everything.
  rt::desk_ads_attach(world_);
  rt::audio_attach(world_);
  rt::physics_attach(world_);
  rt::fx_attach(world_);
  // After gfx_init: skeletons wrap the sprite hooks it filled in.
  rt::skeleton_attach(world_);
  if (opt_.setup)
    opt_.setup(world_);
  else
    pc::register_game(world_);
  running_ = true;
  start_game();
  return true;
}

void App::start_game() {
  rt::clear_app_requests();
  rt::run_app_resets();
  rt::services().device->app_started();
  if (rt::services().ad_network) rt::services().ad_network->app_started();
  world_.start(pc::first_room);
}

void App::pump_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) running_ = false;
    rt::input_handle_sdl_event(e);
  }
}

void App::frame() {
  if (!running_) return;
  pump_events();
  bool shot = !opt_.screenshot.empty() &&
              (opt_.screenshot_at == frames_run_ ||
               (opt_.screenshot_at < 0 && opt_.frames >= 0 && frames_run_ == opt_.frames - 1));
  if (shot) rt::display_keep_next_frame();
  const bool submit = rt::gfx_submits();
  if (submit) rt::display_begin_frame();
  world_.frame();
  rt::gfx_end_frame();
  if (submit) rt::display_present();
  ++frames_run_;
  if (shot) {
    if (!rt::display_screenshot(opt_.screenshot)) rt::debug_message("screenshot failed: " + opt_.screenshot);
    running_ = false;  // --screenshot FILE --at FRAME: that frame is the run's last
  }

  if (rt::game_end_requested() || world_.quit_requested()) {
    running_ = false;
  } else if (rt::game_restart_requested()) {
    // The whole app anew: every instance ends (its destroy handler frees what it
    // holds), the lists and maps left go, globals are reset.
    world_.end_all();
    rt::ds_reset();
    rt::audio_stop_all();
    rt::input_reset();
    rt::replies_clear();
    start_game();
  }
  if (opt_.frames >= 0 && frames_run_ >= opt_.frames) running_ = false;
}

int App::run() {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 next = SDL_GetPerformanceCounter();
  while (running_) {
    frame();
    if (opt_.headless) continue;
    // A window runs in real time at the room speed; the game itself never reads this clock.
    next += freq / static_cast<Uint64>(world_.room_speed() > 0 ? world_.room_speed() : 60);
    Uint64 now = SDL_GetPerformanceCounter();
    if (next > now)
      SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
    else
      next = now;
  }
  return 0;
}

}  // namespace app
