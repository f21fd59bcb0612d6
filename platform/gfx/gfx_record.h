// gfx_record.h: a recorder of what the window shows in a frame, for benches that
// draw the same frame with another renderer.
//
// Off unless a bench turns it on; while on, every primitive that reaches the batch
// is kept in drawing order with its source image and the state it is drawn with.
// Positions are window pixels (the world's through the view and the port, the GUI
// layer's through the GUI scale); texture coordinates are the source image's own
// (0..1 across it, wherever it lies in a texture page). The composite of the world
// into the window is not a draw of the game and is not kept.
// Implemented in gfx_record.cpp; the batch (gfx_core.cpp) feeds it.
// Depends on: gfx.h.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx.h"

namespace rt {

// What a record comes from: a shape (no image), a sprite frame drawn as an image,
// a skeleton's atlas page, a glyph page of text, a vertex buffer's image, a surface.
enum class DrawKind { shape, image, skeleton, text, buffer, surface };

struct DrawVertex {
  float x, y;           // window pixels, from the top-left corner
  float u, v;           // the source image's own coordinates
  uint8_t r, g, b, a;   // colour and alpha
};

struct DrawRecord {
  DrawKind kind = DrawKind::shape;
  int sprite = -4, frame = 0;  // the source sprite frame (skeleton and glyph pages are sprites)
  int surface = -4;            // the source surface, for surface draws
  std::vector<DrawVertex> tris;  // triangles, three vertices each
  Blend blend = Blend::normal;
  bool blend_on = true;
  bool repeat = false;         // texture repetition on
  int shader = -4;             // the shader set (-4 the default)
  int target = -4;             // the surface drawn into, -4 the window
};

// Starts (clearing what was kept) or stops recording.
void gfx_record(bool on);
bool gfx_recording();
const std::vector<DrawRecord>& gfx_recorded();

// Within its scope, textured draws are kept as `kind` (the skeleton and text paths).
class DrawKindScope {
 public:
  explicit DrawKindScope(DrawKind kind);
  ~DrawKindScope();
  DrawKindScope(const DrawKindScope&) = delete;
  DrawKindScope& operator=(const DrawKindScope&) = delete;

 private:
  DrawKind saved_;
};

// The pixels of a sprite frame as the runtime holds them (read back from its texture),
// RGBA rows top-down; false when there is no such frame.
bool gfx_read_sprite_pixels(int spr, int frame, std::vector<unsigned char>& rgba, int& w, int& h);

}  // namespace rt
