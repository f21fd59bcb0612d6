// display.cpp: the SDL window and its GLES 3.0 context, presenting, and reading the
// frame back for screenshots.
// Depends on: display.h, SDL2, GLES 3.0, stb_image_write, core/view.h, core/debug.h.
#include "platform/gfx/display.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/view.h"

#if defined(__SANITIZE_ADDRESS__)
#define PC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PC_ASAN 1
#endif
#endif
#ifdef PC_ASAN
#include <dlfcn.h>
#include <link.h>
#endif

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rt {
namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_gl = nullptr;
bool g_headless = false;
int g_w = 1024, g_h = 576;
int g_generation = 0;
bool g_keep = false;                // keep the next presented frame's pixels
std::vector<unsigned char> g_last;  // RGBA of the last kept frame, bottom-up
// One fence per frame in flight. A window's swap waits for the renderer; an offscreen
// (headless) window's swap does not, and llvmpipe would queue dozens of frames with
// every buffer they use. display_present waits for the frame before the last, as a
// swap chain of two would.
GLsync g_in_flight[2] = {nullptr, nullptr};
int g_frame_parity = 0;

void drop_fences() {
  for (GLsync& f : g_in_flight) {
    if (f) glDeleteSync(f);
    f = nullptr;
  }
}

#ifdef PC_ASAN
// LeakSanitizer reports at exit, when SDL has long unloaded the GL driver: the
// driver's own allocations would show without a module name to suppress them by.
// So in sanitizer builds every library loaded with the context stays loaded.
void keep_gl_libraries_loaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0])
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif
}  // namespace

bool display_open(const DisplayOptions& opt) {
  if (g_window) return true;
  g_headless = opt.headless;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    debug_message(std::string("display: SDL video failed: ") + SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (opt.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  g_window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              opt.width, opt.height, flags);
  if (!g_window) {
    debug_message(std::string("display: no window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  g_gl = SDL_GL_CreateContext(g_window);
  if (!g_gl) {
    debug_message(std::string("display: no GL context: ") + SDL_GetError());
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_SetSwapInterval(opt.headless ? 0 : 1);
  ++g_generation;
#ifdef PC_ASAN
  keep_gl_libraries_loaded();
#endif
  g_w = opt.width;
  g_h = opt.height;
  view_state().port_w = g_w;
  view_state().port_h = g_h;
  return true;
}

void display_close() {
  if (g_gl) drop_fences();
  if (g_gl) SDL_GL_DeleteContext(g_gl);
  if (g_window) SDL_DestroyWindow(g_window);
  if (g_window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_gl = nullptr;
  g_window = nullptr;
  g_last.clear();
}

bool display_is_open() { return g_window != nullptr; }
int display_generation() { return g_generation; }

int window_get_width() { return g_w; }
int window_get_height() { return g_h; }

void window_set_size(int w, int h) {
  if (w <= 0 || h <= 0) return;
  g_w = w;
  g_h = h;
  if (g_window) SDL_SetWindowSize(g_window, w, h);
}

double display_get_dpi_x() {
  float d = 96, h = 96, v = 96;
  if (g_window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(g_window), &d, &h, &v) == 0) return h;
  return 96;
}
double display_get_dpi_y() {
  float d = 96, h = 96, v = 96;
  if (g_window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(g_window), &d, &h, &v) == 0) return v;
  return 96;
}

// No clear here: the drawing layer clears the window where the frame leaves it
// uncovered (gfx_begin_gui), so each pixel is written once a frame.
void display_begin_frame() {
  if (!g_gl) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, g_w, g_h);
}

void display_keep_next_frame() { g_keep = true; }

void display_present() {
  if (!g_gl) return;
  if (g_keep) {
    // After the swap the back buffer is undefined: read the pixels before it.
    g_keep = false;
    g_last.resize(static_cast<size_t>(g_w) * g_h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g_w, g_h, GL_RGBA, GL_UNSIGNED_BYTE, g_last.data());
  }
  SDL_GL_SwapWindow(g_window);
  GLsync& older = g_in_flight[g_frame_parity];
  if (older) {
    glClientWaitSync(older, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);  // 1 s at most
    glDeleteSync(older);
  }
  older = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  g_frame_parity ^= 1;
}

bool display_get_pixels(std::vector<unsigned char>& rgba, int& w, int& h) {
  if (!g_gl) return false;
  std::vector<unsigned char> px;
  if (!g_last.empty()) {
    px = g_last;
  } else {
    px.resize(static_cast<size_t>(g_w) * g_h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g_w, g_h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  }
  // GL counts rows from the bottom.
  size_t row = static_cast<size_t>(g_w) * 4;
  rgba.resize(px.size());
  for (int y = 0; y < g_h; ++y)
    std::copy_n(px.begin() + static_cast<size_t>(g_h - 1 - y) * row, row, rgba.begin() + y * row);
  w = g_w;
  h = g_h;
  return true;
}

bool display_screenshot(const std::string& path) {
  std::vector<unsigned char> px;
  int w = 0, h = 0;
  if (!display_get_pixels(px, w, h)) return false;
  stbi_flip_vertically_on_write(0);
  return stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4) != 0;
}

}  // namespace rt
