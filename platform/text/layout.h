// layout.h: UTF-8 text to shaped, ordered and wrapped lines of glyphs.
//
// Per paragraph (a line break starts a new one):
//   1. UTF-8 to code points (strict: invalid input fails the whole layout).
//   2. Bidi embedding levels with FriBidi, base direction from the first strong letter.
//   3. Runs where the level, the script or the face changes; Common and Inherited
//      characters take the script of their neighbours.
//   4. Each run shaped by HarfBuzz in logical order (the paragraph is the context).
//   5. Greedy wrapping at the maximum width, measured with the shaped advances.
//   6. Each line's runs put in visual order by rule L2 of UAX #9.
// Lines may break after spaces, between Chinese and Japanese characters (not before
// closing nor after opening punctuation), between Thai words as libthai finds them
// and, when a single word is wider than the line, between its grapheme clusters.
// The result is on the CPU: glyph ids and pixel positions, no GL.
// Depends on: face.h, FriBidi, HarfBuzz, libthai.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/face.h"

namespace rt::text {

// Script families that get a face of their own.
enum class Role { latin, arabic, devanagari, thai, han, count };

// How each character finds its face: the face of its script family when that face
// has the character, else the first fallback that has it, else the family's face
// (which then shows .notdef). Marks stay with the face of the letter before them.
// With `load` set, a family's face is loaded when a character first needs it (and
// then added to the fallbacks in family order); every face is loaded before a
// character is given up as missing, so the choice is the same as with all loaded.
struct FaceChoice {
  mutable Face* by_role[int(Role::count)] = {};
  mutable std::vector<Face*> fallback;
  std::function<Face*(Role)> load;
  mutable bool tried[int(Role::count)] = {};

  Face* role(Role r) const;  // the family's face, loaded on first need
  bool all_loaded() const;
  void load_all() const;
};

struct LayoutOptions {
  double size_px = 20;      // em size in pixels
  double max_width = -1;    // pixels; 0 or less: no wrapping
  bool split_words = true;  // a word wider than max_width is split between clusters
};

struct Glyph {
  const Face* face = nullptr;
  uint32_t id = 0;       // glyph index in the face; 0 is .notdef
  uint32_t cluster = 0;  // index in Layout::text of the first code point it shows
  double x = 0, y = 0;   // pixels from the line's left end on the baseline, y down
  double advance = 0;    // pixels
};

struct Line {
  std::vector<Glyph> glyphs;  // visual order, left to right
  double width = 0;           // pixels: sum of advances, trailing spaces left out
  size_t first = 0, end = 0;  // code points [first, end) of Layout::text, trailing spaces included
  bool rtl = false;           // its paragraph runs right to left
};

struct Layout {
  std::u32string text;  // the whole text; line breaks are not part of any line
  std::vector<Line> lines;
  double size_px = 0;
  double ascent = 0, descent = 0;  // pixels: the largest of the faces used (both positive)
  double width = 0;                // pixels: the widest line
  int notdef = 0;                  // glyphs that no face could show
};

// Strict UTF-8 decoding: false on overlong forms, surrogates, values above
// U+10FFFF, stray continuation bytes and cut-off sequences.
bool decode_utf8(std::string_view s, std::u32string& out);

// false (and an empty layout) on invalid UTF-8 or when no face is available.
bool layout_text(std::string_view utf8, const FaceChoice& faces, const LayoutOptions& opt,
                 Layout& out);

}  // namespace rt::text
