// Fuzzes decode_png, the sprites' PNG decoder (stb_image, PNG only, RGBA out): any
// bytes give pixels of the size the header states, or a failure; nothing larger
// than the side limit is decoded.
// Depends on: gfx/png_decode.h.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gfx/png_decode.h"

namespace {
// Small next to a phone's texture limit, so that the fuzzer's memory limit is about
// the decoder and not about honest large images.
constexpr int max_side = 2048;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  rt::PngPixels px;
  if (!rt::decode_png(bytes, max_side, px)) {
    if (px.w != 0 || px.h != 0 || !px.rgba.empty()) std::abort();
    return 0;
  }
  if (px.w <= 0 || px.h <= 0 || px.w > max_side || px.h > max_side) std::abort();
  if (px.rgba.size() != static_cast<size_t>(px.w) * px.h * 4) std::abort();
  return 0;
}
