// love_frame_dump.cpp: the busy chase's drawn frames written out for bench/love, the
// same frames drawn by LÖVE 11.4 (bench/love_compare.sh runs both and compares).
//
// It plays race_bench's chase (same seed, the same taps before every frame, the
// same frames): from the race's start, `measure` frames drawn, `measure` without GL
// work, on without GL work to `grow` frames, then `measure` frames drawn. In each
// drawn block it records `per_block` frames spread over it (the runtime's frame
// recorder, platform/gfx/gfx_record.h) and writes to the output folder (printing
// each one's records, draw calls and screens of pixels blended, as race_bench counts them):
//   frame_<n>.lua   the frame's primitives in drawing order, a Lua table:
//                   {w, h, group = "start" | "late", images = {file...}, records = {
//                    {k = kind, img = index or 0, blend = "normal" | ..., on = bool,
//                     rep = bool, shader = handle, target = handle (-4 the window),
//                     v = {x, y, u, v, r, g, b, a, ...} three vertices a triangle}}}
//                   x, y window pixels; u, v the image's own 0..1; r, g, b, a 0..255
//   img_<hash>.png  each source image once (by content), its pixels as the runtime
//                   holds them, read back from its texture
//   ours_<n>.png    the frame as the window showed it
// Usage: love_frame_dump out_folder [grow [measure [per_block]]]   (defaults 10800 600 5).
// Set SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy (unset, they are set so).
// Depends on: bench/race_start.h, bench/race_tapper.h, platform/gfx (submission,
// recorder, sprite pixels, screenshot), stb_image_write.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/race_start.h"
#include "bench/race_tapper.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_record.h"

namespace {

const char* kind_name(rt::DrawKind k) {
  switch (k) {
    case rt::DrawKind::shape: return "shape";
    case rt::DrawKind::image: return "image";
    case rt::DrawKind::skeleton: return "skeleton";
    case rt::DrawKind::text: return "text";
    case rt::DrawKind::buffer: return "buffer";
    case rt::DrawKind::surface: return "surface";
  }
  return "?";
}

const char* blend_name(rt::Blend b) {
  switch (b) {
    case rt::Blend::normal: return "normal";
    case rt::Blend::add: return "add";
    case rt::Blend::subtract: return "subtract";
    case rt::Blend::max: return "max";
  }
  return "?";
}

// Source images written so far, by their pixels' hash.
class Images {
 public:
  explicit Images(std::string dir) : dir_(std::move(dir)) {}
  // The file name of a sprite frame's pixels, written when new; "" when unreadable.
  std::string file(int spr, int frame) {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    if (!rt::gfx_read_sprite_pixels(spr, frame, px, w, h)) return "";
    uint64_t hash = 1469598103934665603ULL ^ (uint64_t(w) << 32 | uint32_t(h));
    for (unsigned char c : px) hash = (hash ^ c) * 1099511628211ULL;
    char name[40];
    std::snprintf(name, sizeof name, "img_%016llx.png", static_cast<unsigned long long>(hash));
    if (written_.insert({hash, name}).second) {
      stbi_flip_vertically_on_write(0);
      stbi_write_png((dir_ + "/" + name).c_str(), w, h, 4, px.data(), w * 4);
    }
    return name;
  }

 private:
  std::string dir_;
  std::map<uint64_t, std::string> written_;
};

void write_frame(const std::string& path, const char* group, const std::vector<rt::DrawRecord>& recs,
                 Images& images) {
  std::vector<std::string> files;
  std::map<std::pair<int, int>, int> index;  // (sprite, frame) -> 1-based file index
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return;
  std::fprintf(f, "return {w = %d, h = %d, group = \"%s\", records = {\n", rt::window_get_width(),
               rt::window_get_height(), group);
  for (const rt::DrawRecord& r : recs) {
    int img = 0;
    if (r.sprite >= 0) {
      auto [it, fresh] = index.insert({{r.sprite, r.frame}, 0});
      if (fresh) {
        const std::string name = images.file(r.sprite, r.frame);
        if (!name.empty()) {
          files.push_back(name);
          it->second = static_cast<int>(files.size());
        }
      }
      img = it->second;
    }
    std::fprintf(f, "{k = \"%s\", img = %d, blend = \"%s\", on = %s, rep = %s, shader = %d, target = %d, v = {",
                 kind_name(r.kind), img, blend_name(r.blend), r.blend_on ? "true" : "false",
                 r.repeat ? "true" : "false", r.shader, r.target);
    for (const rt::DrawVertex& v : r.tris)
      std::fprintf(f, "%.2f,%.2f,%.5f,%.5f,%d,%d,%d,%d,", v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a);
    std::fprintf(f, "}},\n");
  }
  std::fprintf(f, "}, images = {");
  for (const std::string& n : files) std::fprintf(f, "\"%s\",", n.c_str());
  std::fprintf(f, "}}\n");
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: love_frame_dump out_folder [grow [measure [per_block]]]\n");
    return 2;
  }
  const std::string out = argv[1];
  const long grow = argc > 2 ? std::atol(argv[2]) : 10800;
  const long measure = argc > 3 ? std::atol(argv[3]) : 600;
  const long per_block = argc > 4 ? std::atol(argv[4]) : 5;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bench::bench_env();
  bench::BenchArea area("pc-love-dump");
  if (area.dir.empty()) return 1;
  app::App a(bench::bench_options(area));
  if (!a.init() || !bench::enter_race(a, "love_frame_dump")) return 1;
  bench::Tapper tap;
  Images images(out);
  int dumped = 0;
  rt::gfx_count_fill(true);  // each written frame's blended screens, beside race_bench's average
  auto frames = [&](long n, bool drawn, const char* group) {
    rt::gfx_set_submit(drawn);
    for (long f = 0; f < n; ++f) {
      tap.before_frame(a.world());
      const long step = per_block > 0 ? n / per_block : 0;
      const bool keep = drawn && step > 0 && f % step == step / 2;
      if (!keep) {
        a.frame();
        continue;
      }
      const std::string n_str = std::to_string(a.frames_run() + 1);
      rt::display_keep_next_frame();
      rt::gfx_record(true);
      a.frame();
      rt::gfx_record(false);
      rt::display_screenshot(out + "/ours_" + n_str + ".png");
      write_frame(out + "/frame_" + n_str + ".lua", group, rt::gfx_recorded(), images);
      std::printf("frame %s (%s): %zu records, %d draw calls, %.2f screens blended\n", n_str.c_str(), group,
                  rt::gfx_recorded().size(), rt::gfx_draw_calls_last_frame(),
                  rt::gfx_fill_last_frame(true) / (double(rt::window_get_width()) * rt::window_get_height()));
      ++dumped;
    }
  };
  frames(measure, true, "start");
  frames(measure, false, "");
  frames(std::max(0L, grow - a.frames_run()), false, "");
  frames(measure, true, "late");
  std::printf("%d frames written to %s\n", dumped, out.c_str());
  return dumped > 0 ? 0 : 1;
}
