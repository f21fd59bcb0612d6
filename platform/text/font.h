// font.h: fonts for drawing text directly: the game font, the parental gate's
// digits and any other font file, with the current font and text alignment.
//
// A font is a face at a nominal size (pixels per em at scale 1). Its glyphs are
// rendered once into a glyph atlas at max(48, nominal size) pixels and drawn as
// scaled quads, so any scale stays sharp up to that size. Text is shaped with
// HarfBuzz (kerning, combining marks); a line break character starts a new line;
// with a wrap width, lines break after spaces and a word wider than the width
// stands on a line of its own. Characters the face lacks show as .notdef: these
// fonts are for the scripts their face covers (Comfortaa: Latin, Latin Extended,
// Cyrillic); other scripts go through text_sprite.h.
//
// Positions, widths and the line separation are in drawn units at scale 1 (room or
// GUI units); angles in degrees counter-clockwise, y down. The text is scaled and
// then rotated about (x, y). Colours are 0xBBGGRR.
// Depends on: layout.h, atlas.h, io/file_area.h (data/fonts); the draw_ functions
// (font_draw.cpp) on gfx/gfx.h.
#pragma once

#include <string>
#include <vector>

namespace rt {

constexpr int fa_left = 0, fa_center = 1, fa_right = 2;
constexpr int fa_top = 0, fa_middle = 1, fa_bottom = 2;

// The game font (Comfortaa Regular, nominal size 20 pixels), used by default.
int font_game();
// The parental gate's digits, fnt_capcha_new (Comfortaa Bold, nominal size 40 pixels).
int font_capcha_new();
// A font from a file (a path, or a name in data/fonts) at a nominal size in pixels;
// -4 when the file cannot be loaded or the size is not above 0.
int font_add(const std::string& file, double size_px);
bool font_exists(int font);
double font_get_size(int font);  // the nominal size; 0 for no font

// The current font (-4 or an unknown handle: the game font), alignment of each
// line to x, and of the block of lines to y.
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(int halign);  // fa_left, fa_center, fa_right
void draw_set_valign(int valign);  // fa_top, fa_middle, fa_bottom
int draw_get_halign();
int draw_get_valign();

// Sizes in the current font at scale 1. sep: distance between lines (-1: the
// font's line height); wrap_w: the wrap width (-1: none). A height is the number
// of lines times the separation; an empty text is one line high. Invalid UTF-8
// measures 0 and draws nothing.
double string_width(const std::string& text);
double string_height(const std::string& text);
double string_width_ext(const std::string& text, double sep, double wrap_w);
double string_height_ext(const std::string& text, double sep, double wrap_w);

// Drawing in the current font, colour and alpha (the _colour form takes its own).
void draw_text(double x, double y, const std::string& text);
void draw_text_ext(double x, double y, const std::string& text, double sep, double wrap_w);
void draw_text_transformed(double x, double y, const std::string& text, double xscale,
                           double yscale, double angle);
void draw_text_ext_transformed(double x, double y, const std::string& text, double sep,
                               double wrap_w, double xscale, double yscale, double angle);
void draw_text_ext_transformed_colour(double x, double y, const std::string& text, double sep,
                                      double wrap_w, double xscale, double yscale, double angle,
                                      int colour, double alpha);

// Frees every font, face, atlas and atlas sprite and resets the drawing state
// (app restart, shutdown). Sprites made by text_sprite belong to their callers.
void text_shutdown();

namespace text {
// One glyph of drawn text: a quad on an atlas page. Corners top-left, top-right,
// bottom-right, bottom-left; uv in 0..1 of the page, xy in drawn units.
struct TextQuad {
  int page = 0;
  float uv[8] = {};
  double xy[8] = {};
};
// The quads of a text as the draw_text functions place them; false (no quads) on
// invalid UTF-8 or when the font has no face.
bool font_text_quads(int font, double x, double y, const std::string& text, double sep,
                     double wrap_w, double xscale, double yscale, double angle, int halign,
                     int valign, std::vector<TextQuad>& out);
class GlyphAtlas;
GlyphAtlas* font_atlas(int font);  // nullptr for no font
// The CPU part of text_shutdown: fonts, faces, libthai, the drawing state.
void text_release_cpu();
}  // namespace text

}  // namespace rt
