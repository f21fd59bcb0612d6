// png_decode.cpp: PNG decoding with stb_image. See png_decode.h.
#include "platform/gfx/png_decode.h"

#include <climits>
#include <cstring>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace rt {

namespace {
// Whether every chunk up to IEND (or the end of the bytes) lies within the bytes.
// stb_image reserves room for a chunk's stated length before reading it, so a few
// bytes claiming a 2 GB chunk would otherwise cost 2 GB.
bool chunks_fit(const unsigned char* p, size_t size) {
  constexpr size_t signature = 8, frame = 12;  // bytes: length, type, CRC
  size_t at = signature;
  while (size - at >= frame) {
    size_t len = size_t(p[at]) << 24 | size_t(p[at + 1]) << 16 | size_t(p[at + 2]) << 8 | p[at + 3];
    if (len > size - at - frame) return false;
    if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
    at += frame + len;
  }
  return true;  // cut short: stb_image reports it
}
}  // namespace

bool decode_png(const std::string& bytes, int max_side, PngPixels& out) {
  if (bytes.empty() || bytes.size() > INT_MAX) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  // A damaged header, or a size no texture can take: fail before allocating for it.
  if (!stbi_info_from_memory(data, size, &w, &h, &n)) return false;
  if (!chunks_fit(data, bytes.size())) return false;
  if (w <= 0 || h <= 0 || w > max_side || h > max_side) return false;
  unsigned char* p = stbi_load_from_memory(data, size, &w, &h, &n, 4);
  if (!p) return false;
  bool ok = w > 0 && h > 0 && w <= max_side && h <= max_side;
  if (ok) {
    out.w = w;
    out.h = h;
    out.rgba.assign(p, p + static_cast<size_t>(w) * h * 4);
  }
  stbi_image_free(p);
  return ok;
}

}  // namespace rt
