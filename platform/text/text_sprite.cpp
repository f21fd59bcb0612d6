// text_sprite.cpp: the text-to-sprite renderer. See text_sprite.h.
// The CPU side; text_sprite() itself is in text_sprite_make.cpp.
// Depends on: layout.h, raster.h, io/file_area.h.
#include "platform/text/text_sprite.h"

#include <cstdio>
#include <memory>

#include "platform/io/file_area.h"

namespace rt {
namespace text {
namespace {

struct Style {
  bool bold = false;
  double line_pitch = 1.0;
  bool underline = false;
};

// The values are bold, line pitch and underline, in the order of Style's fields.
Style style_of(int tag) {
  switch (tag) {
    case text_tag_bold: return {true, 1.0, false};
    case text_tag_label: return {true, 0.9, false};
    case text_tag_link: return {false, 1.0, true};
    default: return {false, 1.0, false};
  }
}

// Made on first use and shared by weight: plain and link use slot 0, bold and label slot 1.
std::unique_ptr<FaceChoice> g_faces[2];  // regular, bold

// Each script's face is read when a text first needs it: an English run loads
// the Latin face alone.
FaceChoice make_faces(bool bold) {
  FaceChoice fc;
  // Captures bold by value because the function outlives this call. The table follows the order of
  // Role, and each entry is a format with one %s: thai in bold gives NotoSansThai-Bold.ttf.
  fc.load = [bold](Role r) {
    static const char* const files[int(Role::count)] = {"NotoSans%s.ttf", "NotoSansArabic%s.ttf",
                                                        "NotoSansDevanagari%s.ttf", "NotoSansThai%s.ttf",
                                                        "NotoSansSC%s.otf"};
    char name[64];
    std::snprintf(name, sizeof name, files[int(r)], bold ? "-Bold" : "-Regular");
    return face_load(data_path(std::string("fonts/") + name));
  };
  return fc;
}

// True for an empty string as well. Bytes of multi-byte characters never match, so wider Unicode
// spaces pass here and are caught by line width later.
bool only_space(const std::string& s) {
  for (unsigned char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

}  // namespace

// Building the choice reads no font; its load function does that during layout. The reference
// holds until sprite_faces_release.
const FaceChoice& sprite_faces(int style_tag) {
  bool bold = style_of(style_tag).bold;
  auto& slot = g_faces[bold ? 1 : 0];
  if (!slot) slot = std::make_unique<FaceChoice>(make_faces(bold));
  return *slot;
}

void sprite_faces_release() {
  g_faces[0].reset();
  g_faces[1].reset();
}

bool text_sprite_raster(const std::string& text, double size_px, double max_width_px,
                        int style_tag, Layout& layout, Raster& raster, bool pixels) {
  layout = Layout{};
  raster = Raster{};
  // Tested before sprite_faces, so blank text never causes a font to be loaded.
  if (size_px <= 0 || only_space(text)) return false;
  const Style st = style_of(style_tag);
  LayoutOptions lo;
  lo.size_px = size_px;
  lo.max_width = max_width_px;
  lo.split_words = true;
  if (!layout_text(text, sprite_faces(style_tag), lo, layout)) return false;
  // Other white space (U+3000 and the like) shows nothing either.
  bool any = false;
  // Line width leaves out trailing spaces, so a line of spaces alone measures 0. On this failure
  // layout is already filled, so callers must go by the return value.
  for (auto& line : layout.lines) any = any || line.width > 0;
  if (!any) return false;
  RasterOptions ro;
  ro.line_pitch = st.line_pitch;
  ro.underline = st.underline;
  return raster_layout(layout, ro, raster, pixels);
}

// Colour is white even where coverage is 0; only alpha varies, so a tint gives an even colour up
// to the glyph edges.
std::vector<unsigned char> white_rgba(const AlphaBitmap& bm) {
  std::vector<unsigned char> px(bm.a.size() * 4);
  for (size_t i = 0; i < bm.a.size(); ++i) {
    px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
    px[i * 4 + 3] = bm.a[i];
  }
  return px;
}

}  // namespace text

// Takes the same path as drawing, without the bitmap memory, so the size includes the margin and
// any glyph overhang. On failure out stays zeroed.
bool text_sprite_measure(const std::string& text, double size_px, double max_width_px,
                         int style_tag, TextSpriteSize& out) {
  out = TextSpriteSize{};
  text::Layout layout;
  text::Raster raster;
  if (!text::text_sprite_raster(text, size_px, max_width_px, style_tag, layout, raster, false))
    return false;
  out.width = raster.bitmap.w;
  out.height = raster.bitmap.h;
  out.lines = int(layout.lines.size());
  return true;
}

}  // namespace rt
