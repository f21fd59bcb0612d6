/*
 * Runs the whole app headless inside a test, in a temporary folder and with service doubles, and
 * lets the test drive it frame by frame. The constructor clears process-wide state, prepares files
 * and doubles, and only then starts the app; the destructor ends the app first and undoes the rest
 * after it. Input, replies, logs and service calls go through global rt functions, so two
 * harnesses alive at once would share them. Input calls only record what happened, and a step then
 * runs the frames. The free functions read a presented pixel, count what the app holds and save
 * pictures.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/core/debug.h"
#include "platform/core/value.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/services/replies.h"

namespace test {

namespace fs = std::filesystem;

// Mesa's EGL driver stays loaded for the whole test process: unloading it at every
// app's end costs time, and LeakSanitizer could no longer name the driver's own
// allocations (its module would be gone), so its suppressions would not match.
void keep_gl_loaded() {
  // Set before the attempt, so a failed start of SDL video is not tried again by later harnesses.
  static bool done = false;
  if (done) return;
  done = true;
  // The final 0 keeps a driver already chosen in the environment. SDL reads the variable when
  // video starts, so it must be set before that.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // SDL looks at the profile when it loads the library to choose between desktop GL and GL ES, so
  // the attributes come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_LoadLibrary(nullptr);
}

// Gives the colour as 0xRRGGBB without alpha, so (255, 128, 0) is 0xFF8000. With no pixels to read
// or a point outside the picture it gives -1, which no colour can equal.
int presented_pixel(int x, int y) {
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  if (!rt::display_get_pixels(rgba, w, h) || x < 0 || y < 0 || x >= w || y >= h) return -1;
  const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
  return p[0] << 16 | p[1] << 8 | p[2];
}

Holdings holdings(const rt::World& w) {
  Holdings h;
  // An entry appears with the first instance of its kind, so a kind with no instances has no entry
  // rather than a zero.
  for (const rt::Instance* i : w.all(rt::Instance::static_kind())) ++h.kinds[i->kind().name];
  h.sprites = rt::gfx_sprite_count();
  h.surfaces = rt::gfx_surface_count();
  h.vertex_buffers = rt::gfx_vertex_buffer_count();
  h.sounds = rt::audio_sound_count();
  h.streams = rt::audio_stream_count();
  h.bodies = rt::physics_body_count();
  h.skeletons = rt::skeleton_state_count();
  h.skeleton_sprites = rt::skeleton_sprite_count();
  h.lists_and_maps = rt::ds_live_count();
  return h;
}

std::vector<std::pair<std::string, int>> holdings_table(const Holdings& h) {
  std::vector<std::pair<std::string, int>> t = {
      {"sprites", h.sprites}, {"surfaces", h.surfaces}, {"vertex buffers", h.vertex_buffers},
      {"sounds", h.sounds},   {"streams", h.streams},   {"physics bodies", h.bodies},
      {"skeletons", h.skeletons}, {"skeleton sprites", h.skeleton_sprites},
      {"lists and maps", h.lists_and_maps}};
  // The prefix keeps an instance kind apart from a total of the same name. The totals above are
  // listed even when zero.
  for (const auto& [kind, n] : h.kinds) t.emplace_back("kind " + kind, n);
  return t;
}

std::ostream& operator<<(std::ostream& o, const Holdings& h) {
  const char* sep = "";
  for (const auto& [name, n] : holdings_table(h)) {
    o << sep << name << " " << n;
    sep = ", ";
  }
  return o;
}

Harness::Harness(HarnessOptions opt) {
  // mkdtemp writes the folder's real name over the six X's, so this must be a writable array and
  // not a pointer to a literal.
  char tmpl[] = "/tmp/pc-test-XXXXXX";
  const char* made = mkdtemp(tmpl);
  if (!made) throw std::runtime_error("harness: no temporary folder");
  dir_ = made;
  keep_gl_loaded();

  // Being set is enough, even to an empty value.
  rt::debug_set_echo(std::getenv("PC_TEST_ECHO") != nullptr);
  rt::debug_clear();
  rt::debug_capture(true);
  // The call log, waiting replies and input state belong to the process, so what an earlier test
  // left is dropped before this app can see it.
  rt::service_calls().clear();
  rt::replies_clear();
  rt::input_reset();

  app::Options o;
  o.os = opt.os;
  o.headless = true;
  o.seed = opt.seed;
  o.file_area = dir_;
  o.window_w = opt.window_w;
  o.window_h = opt.window_h;
  o.use_service_doubles = true;
  // Without pixels the app still runs its frames, but screenshot() fails the test.
  o.gl_submit = opt.pixels;
  if (opt.bare) {
    // A bare app gets eight rooms with only a number and a name; the rest of each RoomDef stays at
    // its defaults.
    o.setup = [](rt::World& w) {
      const std::pair<int, const char*> rooms[] = {{1, "rm_pc_new"}, {5, "rm_race"},   {6, "rm_age_input"},
                                                   {7, "rm_whats_new"}, {9, "rm_pause"}, {10, "rm_init"},
                                                   {11, "rm_menu"},  {12, "rm_langSel"}};
      for (auto [n, name] : rooms) {
        rt::RoomDef d;
        d.number = n;
        d.name = name;
        w.add_room(d);
      }
    };
  }
  // Order matters: the files are written first, prepare_area can then change them, before_start
  // sets up the doubles, and only after that does the app start, so it finds all of this in place
  // from its first read.
  for (const auto& [name, content] : opt.files) write_file(name, content);
  if (opt.prepare_area) opt.prepare_area(dir_);
  doubles_ = rt::services_install_doubles();
  if (opt.before_start) opt.before_start(doubles_);
  app_ = std::make_unique<app::App>(o);
  if (!app_->init()) throw std::runtime_error("harness: the app did not start");
}

Harness::~Harness() {
  // The app goes first, while the services, settings and debug log it may use on its way out are
  // still there.
  app_.reset();
  rt::services_clear();
  rt::random_unfix_seed();
  rt::settings_clear();
  rt::debug_capture(false);
  rt::debug_clear();
  // The error_code form does not throw; an exception leaving a destructor would end the whole test
  // process.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void Harness::step(int frames) {
  // Stops early once the app has ended, so fewer frames than asked may run; frame() tells how many
  // did.
  for (int i = 0; i < frames && app_->running(); ++i) app_->frame();
}

long Harness::frame() const { return app_->frames_run(); }

void Harness::press(int dev, double x, double y) { rt::input_pointer_down(dev, x, y); }
void Harness::move(int dev, double x, double y) { rt::input_pointer_move(dev, x, y); }
void Harness::release(int dev, double x, double y) { rt::input_pointer_up(dev, x, y); }

// Steps after the press and again after the release, so the app sees both, each in a frame of its
// own.
void Harness::tap(int dev, double x, double y) {
  press(dev, x, y);
  step();
  release(dev, x, y);
  step();
}

void Harness::key(int k) {
  key_down(k);
  step();
  // Unlike tap(), there is no step after the release: the app sees it with the next step the test
  // makes.
  key_up(k);
}
void Harness::key_down(int k) { rt::input_key_down(k); }
void Harness::key_up(int k) { rt::input_key_up(k); }

// With frame_number() at 40, 1 gives frame 40 and 3 gives frame 42; 0 would name a frame already
// past.
void Harness::reply_in(int frames_ahead, std::optional<std::string> json) {
  // The frame about to run is frame_number(); 1 frame ahead is that one.
  rt::reply_at(app_->world().frame_number() + frames_ahead - 1, std::move(json));
}

rt::World& Harness::world() { return app_->world(); }
rt::CallLog& Harness::calls() { return rt::service_calls(); }

bool Harness::file_exists(const std::string& name) const { return fs::exists(path(name)); }

// A missing file reads as an empty string, just like an empty one; file_exists() tells them apart.
std::string Harness::read_file(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole content of an existing file. Folders within the name must exist already, as
// ofstream makes none.
void Harness::write_file(const std::string& name, const std::string& text) const {
  std::ofstream out(path(name), std::ios::binary);
  out << text;
}

const std::vector<std::string>& Harness::debug_lines() const { return rt::debug_lines(); }

// The whole line must match, not a part of it.
bool Harness::logged(const std::string& line) const {
  for (const std::string& l : rt::debug_lines())
    if (l == line) return true;
  return false;
}

void Harness::clear_debug() { rt::debug_clear(); }

bool Harness::screenshot(const std::string& png) {
  if (!rt::gfx_submits()) {
    ADD_FAILURE() << "a screenshot of a harness without pixels: " << png;
    return false;
  }
  // Asked for before the step, so the picture is of the frame that step runs; taking it therefore
  // moves the app on.
  rt::display_keep_next_frame();
  step();
  return rt::display_screenshot(png);
}

std::string shots_dir() {
  const char* d = std::getenv("LOOK_SHOTS");
  return d && *d ? std::string(d) : std::string();
}

// With LOOK_SHOTS unset or empty this succeeds without stepping, while with a folder given the app
// moves on, so a test should not count on the frame number staying the same across it.
bool write_shot(Harness& h, const std::string& name) {
  const std::string dir = shots_dir();
  if (dir.empty()) return true;
  std::filesystem::create_directories(dir);
  return h.screenshot(dir + "/" + name);
}

}  // namespace test
