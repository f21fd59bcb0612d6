// text_sprite.h: the text-to-sprite renderer.
//
// A UTF-8 text in any script of the app's languages becomes a sprite of white text
// on a transparent background with its origin at its centre; callers tint it when
// they draw it and free it with sprite_delete. The text is shaped with HarfBuzz,
// ordered with FriBidi (Arabic and Persian right to left and joined, mixed
// directions in one line), wrapped at the maximum width (layout.h says where lines
// may break) and each line is centred. Each character gets the Noto face of its
// script from data/fonts: Noto Sans (Latin, Cyrillic, Vietnamese), Noto Sans Arabic,
// Noto Sans Devanagari, Noto Sans Thai, and a subset of Noto Sans CJK SC
// (tools/fonts.sh); a character that its script's face lacks is looked for in the
// others.
//
// Style tags (any other tag draws as 4):
//    4  plain:  regular weight
//    5  bold:   bold weight (headings, the main choice of a dialog)
//    6  label:  bold weight, lines 10% closer together (button labels and titles,
//               which must fit a height)
//   22  link:   regular weight, every line underlined
//
// Failure: an empty text, a text of nothing but white space and line breaks,
// invalid UTF-8, a size of 0 or less, missing fonts, or a result over 8192 pixels
// either way give -4 (text_sprite_measure: false). A maximum width of 0 or less
// means no wrapping.
// Depends on: layout.h, raster.h, gfx/gfx.h (sprite_create_from_pixels),
// io/file_area.h (data/fonts).
#pragma once

#include <string>

#include "platform/text/layout.h"
#include "platform/text/raster.h"

namespace rt {

constexpr int text_tag_plain = 4;
constexpr int text_tag_bold = 5;
constexpr int text_tag_label = 6;
constexpr int text_tag_link = 22;

// A new sprite of the text, or -4.
int text_sprite(const std::string& text, double size_px, double max_width_px, int style_tag = 4);

// The size text_sprite would give for the same arguments, without making it.
struct TextSpriteSize {
  int width = 0, height = 0;  // pixels
  int lines = 0;
};
bool text_sprite_measure(const std::string& text, double size_px, double max_width_px,
                         int style_tag, TextSpriteSize& out);

namespace text {
// The CPU side of text_sprite: the shaped lines and the coverage bitmap. With
// pixels false only the sizes are computed. Same failures as text_sprite.
bool text_sprite_raster(const std::string& text, double size_px, double max_width_px,
                        int style_tag, Layout& layout, Raster& raster, bool pixels = true);
// The faces text_sprite uses for a style tag (loaded on first use).
const FaceChoice& sprite_faces(int style_tag);
// White RGBA pixels (straight alpha) from coverage.
std::vector<unsigned char> white_rgba(const AlphaBitmap& bm);
// Forgets the loaded face choices (faces_release_all frees the faces themselves).
void sprite_faces_release();
}  // namespace text

}  // namespace rt
