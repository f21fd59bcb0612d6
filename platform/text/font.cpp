// font.cpp: fonts, the text drawing state, measuring and glyph quads (CPU side).
// The draw_text functions that hand the quads to gfx are in font_draw.cpp.
// Depends on: font.h, layout.h, atlas.h, line_break.h, text_sprite.h,
// core/handles.h, io/file_area.h.
#include "platform/text/font.h"

#include <hb.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "platform/core/handles.h"
#include "platform/io/file_area.h"
#include "platform/text/atlas.h"
#include "platform/text/layout.h"
#include "platform/text/line_break.h"
#include "platform/text/text_sprite.h"

namespace rt {
namespace {

// Holds the fonts by handle together with the current font and the alignments, and turns text into
// sizes or glyph quads from that shared state. font_add joins a shared face to an atlas of its own
// and stores the pair under a new handle. Measuring and quad placement both go through lay_out, so
// a measured size matches what is drawn with the same arguments. font_text_quads then looks up
// each glyph in the atlas, which may render it there and mark a page dirty. A handle that is not
// found leads to the game font, which is loaded on first need.
constexpr double game_font_size = 20;    // pixels per em at scale 1
constexpr double capcha_font_size = 40;  // pixels per em at scale 1
// Smaller fonts are rendered at this size and drawn reduced: the game font's 20 pixels come from a
// 48 pixel atlas at 20/48, about 0.417, while a 60 pixel font gets a 60 pixel atlas at factor 1.
constexpr double min_atlas_size = 48;    // pixels per em in the atlas

struct Font {
  text::Face* face = nullptr;
  double size = 0;  // nominal, pixels per em
  text::FaceChoice choice;
  std::unique_ptr<text::GlyphAtlas> atlas;
};

// Pointers from get() stay valid while other fonts are added, since map nodes do not move; they
// end with text_release_cpu.
std::map<int, Font> g_fonts;
int g_game = noone, g_capcha = noone;
int g_current = noone;
int g_halign = fa_left, g_valign = fa_top;

Font* get(int font) {
  auto it = g_fonts.find(font);
  return it == g_fonts.end() ? nullptr : &it->second;
}

// Null only when the game font cannot be loaded either, so callers still test the result.
Font* current() {
  if (Font* f = get(g_current)) return f;
  return get(font_game());
}

// Lines of a text in a font at scale 1, and the distance between their tops.
bool lay_out(Font& f, const std::string& s, double sep, double wrap_w, text::Layout& out,
             double& pitch) {
  // A wrap width of 0 or less means no wrapping, but a sep of 0 is taken literally and puts all
  // lines at the same height; only a negative sep asks for the face's own line height.
  text::LayoutOptions opt;
  opt.size_px = f.size;
  opt.max_width = wrap_w > 0 ? wrap_w : -1;
  opt.split_words = false;
  if (!text::layout_text(s, f.choice, opt, out)) return false;
  pitch = sep >= 0 ? sep : out.ascent + out.descent;
  return true;
}

}  // namespace

int font_add(const std::string& file, double size_px) {
  // Written as a negation so that NaN is refused too.
  if (!(size_px > 0)) return noone;
  std::string path = file.find('/') == std::string::npos ? data_path("fonts/" + file) : file;
  text::Face* face = text::face_load(path);
  if (!face) return noone;
  // The handle is taken only once the face is there, so a failed load uses none up.
  int h = next_resource_handle();
  Font& f = g_fonts[h];
  f.face = face;
  f.size = size_px;
  f.choice.fallback.push_back(face);
  f.atlas = std::make_unique<text::GlyphAtlas>(*face, std::max(min_atlas_size, std::ceil(size_px)));
  // Printable ASCII up front, so the first frames do not grow the atlas glyph by glyph.
  for (hb_codepoint_t c = 0x21; c < 0x7F; ++c) {
    // The atlas is keyed by glyph index, not code point; glyphs that only shaping selects are
    // still added when first drawn.
    hb_codepoint_t gid = 0;
    if (hb_font_get_nominal_glyph(face->hb, c, &gid)) f.atlas->get(gid);
  }
  return h;
}

// After a failed load the handle stays noone and the next call tries again, but face_load
// remembers the failure and returns at once.
int font_game() {
  if (!get(g_game)) g_game = font_add("Comfortaa-Regular.ttf", game_font_size);
  return g_game;
}

int font_capcha_new() {
  if (!get(g_capcha)) g_capcha = font_add("Comfortaa-Bold.ttf", capcha_font_size);
  return g_capcha;
}

bool font_exists(int font) { return get(font) != nullptr; }

double font_get_size(int font) {
  Font* f = get(font);
  return f ? f->size : 0;
}

void draw_set_font(int font) { g_current = font; }
int draw_get_font() {
  if (get(g_current)) return g_current;
  return font_game();
}
void draw_set_halign(int halign) { g_halign = halign; }
void draw_set_valign(int valign) { g_valign = valign; }
int draw_get_halign() { return g_halign; }
int draw_get_valign() { return g_valign; }

double string_width_ext(const std::string& s, double sep, double wrap_w) {
  Font* f = current();
  text::Layout lay;
  double pitch = 0;
  if (!f || !lay_out(*f, s, sep, wrap_w, lay, pitch)) return 0;
  return lay.width;
}

double string_height_ext(const std::string& s, double sep, double wrap_w) {
  Font* f = current();
  text::Layout lay;
  double pitch = 0;
  if (!f || !lay_out(*f, s, sep, wrap_w, lay, pitch)) return 0;
  // The last line counts a full pitch as well: three lines with sep 30 measure 90.
  return pitch * double(lay.lines.size());
}

double string_width(const std::string& s) { return string_width_ext(s, -1, -1); }
double string_height(const std::string& s) { return string_height_ext(s, -1, -1); }

namespace text {

// An unknown handle falls back to the current font, and the page numbers then belong to that
// font's atlas; resolve the handle first if the pages are to be looked up by it.
bool font_text_quads(int font, double x, double y, const std::string& s, double sep,
                     double wrap_w, double xscale, double yscale, double angle, int halign,
                     int valign, std::vector<TextQuad>& out) {
  out.clear();
  Font* f = get(font);
  if (!f) f = current();
  Layout lay;
  double pitch = 0;
  if (!f || !lay_out(*f, s, sep, wrap_w, lay, pitch)) return false;

  GlyphAtlas& atlas = *f->atlas;
  const double k = f->size / atlas.px();  // drawn units per atlas pixel at scale 1
  const double page = GlyphAtlas::page_size;
  const double block_h = pitch * double(lay.lines.size());
  // Three lines at pitch 30 make a block of 90, so its top lies at -45 for middle and -90 for
  // bottom.
  const double top = valign == fa_middle ? -block_h / 2 : valign == fa_bottom ? -block_h : 0;
  const double rad = angle * std::numbers::pi / 180.0;
  const double c = std::cos(rad), sn = std::sin(rad);
  // Scale, then rotate counter-clockwise on a y-down screen, then move to (x, y).
  auto place = [&](double lx, double ly, double* xy) {
    // At scale 1 and angle 90, the point (10, 0) lands at (x, y - 10), which is straight up on the
    // screen.
    double sx = lx * xscale, sy = ly * yscale;
    xy[0] = x + sx * c + sy * sn;
    xy[1] = y - sx * sn + sy * c;
  };

  for (size_t i = 0; i < lay.lines.size(); ++i) {
    const Line& line = lay.lines[i];
    double left = halign == fa_center ? -line.width / 2 : halign == fa_right ? -line.width : 0;
    double base = top + double(i) * pitch + lay.ascent;
    for (const Glyph& g : line.glyphs) {
      const GlyphAtlas::Entry& e = atlas.get(g.id);
      // Skipping a space loses no distance, as its advance is already in the x of the glyphs after
      // it.
      if (e.page < 0) continue;
      // The cell includes its transparent border, so neighbouring quads may overlap slightly
      // without their ink being affected.
      double x0 = left + g.x + e.left * k, y0 = base + g.y + e.top * k;
      double x1 = x0 + e.w * k, y1 = y0 + e.h * k;
      TextQuad q;
      q.page = e.page;
      float u0 = float(e.x / page), v0 = float(e.y / page);
      float u1 = float((e.x + e.w) / page), v1 = float((e.y + e.h) / page);
      const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
      std::copy(uv, uv + 8, q.uv);
      place(x0, y0, q.xy + 0);
      place(x1, y0, q.xy + 2);
      place(x1, y1, q.xy + 4);
      place(x0, y1, q.xy + 6);
      out.push_back(q);
    }
  }
  return true;
}

GlyphAtlas* font_atlas(int font) {
  Font* f = get(font);
  return f ? f->atlas.get() : nullptr;
}

void text_release_cpu() {
  // Fonts go before the faces, because each atlas keeps a reference to its face.
  g_fonts.clear();
  g_game = g_capcha = g_current = noone;
  g_halign = fa_left;
  g_valign = fa_top;
  sprite_faces_release();
  faces_release_all();
  line_break_release();
}

}  // namespace text
}  // namespace rt
