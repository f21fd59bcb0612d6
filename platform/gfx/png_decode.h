// png_decode.h: PNG bytes to RGBA pixels, without GL (the sprites' decoder, kept
// apart so it can be tested and fuzzed alone).
// Depends on: stb_image (png_decode.cpp).
#pragma once

#include <string>
#include <vector>

namespace rt {

struct PngPixels {
  int w = 0, h = 0;                 // pixels
  std::vector<unsigned char> rgba;  // rows top-down, 4 bytes a pixel
};

// False (out untouched) when the bytes are empty, damaged (a chunk longer than the
// bytes left, among others) or not a PNG, or the image is wider or taller than
// max_side pixels. The header and the chunk lengths are checked first, so an image
// that is too large is never decoded.
bool decode_png(const std::string& bytes, int max_side, PngPixels& out);

}  // namespace rt
