// gfx_bench.cpp: frames per second drawing 2,000 sprites of 8 textures headless
// (offscreen window, 1024 x 576), and the draw calls each frame takes.
//
// Three orders of the same sprites: grouped by texture (the batch merges each run
// into one call), interleaved (every sprite changes image; the images share a
// texture page, so the batch holds), and grouped but turned, scaled and tinted (the
// batching does not care). Each frame is
// a whole frame of the layer (application surface, GUI composite, present) with
// glFinish, so the figure is what the machine renders, not what it queues.
// Usage: gfx_bench [frames]   (default 300). Set SDL_VIDEODRIVER=offscreen.
// Depends on: gfx.h, display.h, GLES 3.0.
#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"

namespace {

constexpr int window_w = 1024, window_h = 576;
constexpr int sprite_count = 2000, texture_count = 8;

// Eight round, outlined badges of 48 to 76 pixels, each its own colour and texture.
std::vector<int> make_sprites() {
  std::vector<int> out;
  for (int t = 0; t < texture_count; ++t) {
    int size = 48 + 4 * t;
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4);
    double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        double d = std::hypot(x - c, y - c) / c;
        unsigned char* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        bool rim = d > 0.85;
        p[0] = static_cast<unsigned char>(rim ? 30 : 60 + 24 * t);
        p[1] = static_cast<unsigned char>(rim ? 30 : 220 - 20 * t);
        p[2] = static_cast<unsigned char>(rim ? 50 : 120 + 15 * t);
        p[3] = static_cast<unsigned char>(d > 1 ? 0 : 255);
      }
    out.push_back(rt::sprite_create_from_pixels(size, size, px.data(), size / 2.0, size / 2.0));
  }
  return out;
}

struct Result {
  double fps;
  int calls;
};

Result run(int frames, const std::function<void(int frame)>& draw) {
  // One frame to warm up (shader compiles, first uploads).
  auto frame = [&](int f) {
    rt::display_begin_frame();
    rt::gfx_begin_frame();
    rt::draw_clear(rt::make_colour_rgb(110, 180, 240));
    draw(f);
    rt::gfx_begin_gui();
    rt::gfx_end_frame();
    rt::display_present();
    glFinish();
  };
  frame(0);
  auto t0 = std::chrono::steady_clock::now();
  for (int f = 1; f <= frames; ++f) frame(f);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return {frames / s, rt::gfx_draw_calls_last_frame()};
}

// Sprite i's position at frame f: spread over the window, drifting.
void place(int i, int f, double& x, double& y) {
  x = std::fmod(i * 37.0 + f * (1 + i % 5), window_w + 80) - 40;
  y = std::fmod(i * 53.0 + f * 0.5 * (i % 3), window_h + 80) - 40;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) frames = 300;
  rt::DisplayOptions d;
  d.width = window_w;
  d.height = window_h;
  d.headless = true;
  if (!rt::display_open(d) || !rt::gfx_init()) {
    std::fprintf(stderr, "gfx_bench: no display (set SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  rt::view_set(0, 0, window_w, window_h);
  rt::port_set(0, 0, window_w, window_h);
  rt::gui_set_size(window_w, window_h);
  rt::application_surface_resize(window_w, window_h);
  std::vector<int> spr = make_sprites();
  const int per = sprite_count / texture_count;

  Result grouped = run(frames, [&](int f) {
    for (int i = 0; i < sprite_count; ++i) {
      double x, y;
      place(i, f, x, y);
      rt::draw_sprite(spr[i / per], 0, x, y);
    }
  });
  Result interleaved = run(frames, [&](int f) {
    for (int i = 0; i < sprite_count; ++i) {
      double x, y;
      place(i, f, x, y);
      rt::draw_sprite(spr[i % texture_count], 0, x, y);
    }
  });
  Result transformed = run(frames, [&](int f) {
    for (int i = 0; i < sprite_count; ++i) {
      double x, y;
      place(i, f, x, y);
      rt::draw_sprite_ext(spr[i / per], 0, x, y, 0.75 + 0.1 * (i % 6), i % 2 ? 1 : -1, (i * 7 + f) % 360,
                          i % 3 ? rt::c_white : rt::make_colour_rgb(255, 220, 180), 0.9);
    }
  });
  std::printf("gfx_bench: %d sprites of %d textures, %dx%d, %d frames each\n", sprite_count, texture_count,
              window_w, window_h, frames);
  std::printf("  grouped by texture:         %7.1f fps, %4d draw calls per frame\n", grouped.fps, grouped.calls);
  std::printf("  interleaved textures:       %7.1f fps, %4d draw calls per frame\n", interleaved.fps,
              interleaved.calls);
  std::printf("  grouped, turned and tinted: %7.1f fps, %4d draw calls per frame\n", transformed.fps,
              transformed.calls);
  rt::gfx_shutdown();
  rt::display_close();
  return 0;
}
