// font_draw.cpp: the draw_text functions: glyph quads drawn from atlas sprites.
// Each atlas page becomes a sprite, made again whenever new glyphs changed it.
// Depends on: font.h, atlas.h, text_sprite.h (white_rgba), gfx/gfx.h, gfx/gfx_record.h (kinds of recorded draws).
#include <map>
#include <utility>

#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_record.h"
#include "platform/text/atlas.h"
#include "platform/text/font.h"
#include "platform/text/text_sprite.h"

namespace rt {
namespace {

// Draws text by getting glyph quads from font_text_quads and sending each one to gfx with a sprite
// made from its atlas page. The shorter draw functions fill in defaults and end in
// draw_text_ext_transformed_colour. Page sprites are cached here across calls, and page_sprite
// replaces one when its page has changed.
std::map<std::pair<int, int>, int> g_page_sprites;  // (font, page) -> sprite

int page_sprite(int font, text::GlyphAtlas& atlas, int page) {
  auto key = std::make_pair(font, page);
  auto it = g_page_sprites.find(key);
  if (it != g_page_sprites.end()) {
    // Both tests are needed: a page can be clean while its sprite has been deleted elsewhere.
    if (!atlas.dirty(page) && sprite_exists(it->second)) return it->second;
    sprite_delete(it->second);
    g_page_sprites.erase(it);
  }
  const auto& bm = atlas.page(page);
  auto px = text::white_rgba(bm);
  int spr = sprite_create_from_pixels(bm.w, bm.h, px.data(), 0, 0);
  if (spr < 0) return spr;
  // Marked clean only after the sprite exists, so a failed creation leaves the page dirty and the
  // next quad on it tries again.
  atlas.mark_clean(page);
  g_page_sprites[key] = spr;
  return spr;
}

}  // namespace

void draw_text_ext_transformed_colour(double x, double y, const std::string& s, double sep,
                                      double wrap_w, double xscale, double yscale, double angle,
                                      int colour, double alpha) {
  // draw_get_font returns a resolved handle, so the atlas, the quads and the sprite cache key all
  // mean the same font.
  int font = draw_get_font();
  text::GlyphAtlas* atlas = text::font_atlas(font);
  std::vector<text::TextQuad> quads;
  // All quads are made before any page sprite is fetched: this step adds missing glyphs to the
  // atlas, so a page is uploaded once with all of them instead of after each glyph.
  if (!atlas || !text::font_text_quads(font, x, y, s, sep, wrap_w, xscale, yscale, angle,
                                       draw_get_halign(), draw_get_valign(), quads))
    return;
  DrawKindScope kind(DrawKind::text);
  for (const auto& q : quads) {
    int spr = page_sprite(font, *atlas, q.page);
    if (spr < 0) continue;
    // The page's place in its texture, in case gfx packs sprites together.
    float r[4];
    sprite_get_uvs(spr, 0, r);
    float uv[8];
    for (int i = 0; i < 8; i += 2) {
      // Maps page coordinates into the sprite's rectangle: with r[0] = 0.5 and r[2] = 1, a u of
      // 0.25 becomes 0.625.
      uv[i] = r[0] + (r[2] - r[0]) * q.uv[i];
      uv[i + 1] = r[1] + (r[3] - r[1]) * q.uv[i + 1];
    }
    draw_texture_quad(spr, uv, q.xy, colour, alpha);
  }
}

void draw_text(double x, double y, const std::string& s) {
  draw_text_ext_transformed_colour(x, y, s, -1, -1, 1, 1, 0, draw_get_colour(), draw_get_alpha());
}

void draw_text_ext(double x, double y, const std::string& s, double sep, double wrap_w) {
  draw_text_ext_transformed_colour(x, y, s, sep, wrap_w, 1, 1, 0, draw_get_colour(),
                                   draw_get_alpha());
}

void draw_text_transformed(double x, double y, const std::string& s, double xscale,
                           double yscale, double angle) {
  draw_text_ext_transformed_colour(x, y, s, -1, -1, xscale, yscale, angle, draw_get_colour(),
                                   draw_get_alpha());
}

void draw_text_ext_transformed(double x, double y, const std::string& s, double sep,
                               double wrap_w, double xscale, double yscale, double angle) {
  // Wrapping happens before scaling, so wrap_w 100 with xscale 2 gives lines up to 200 units wide.
  draw_text_ext_transformed_colour(x, y, s, sep, wrap_w, xscale, yscale, angle,
                                   draw_get_colour(), draw_get_alpha());
}

void text_shutdown() {
  // The sprites go first, while the font handles in their keys still have fonts behind them.
  for (auto& [key, spr] : g_page_sprites) sprite_delete(spr);
  g_page_sprites.clear();
  text::text_release_cpu();
}

}  // namespace rt
