// face.h: font files loaded once for FreeType (rasterising) and HarfBuzz (shaping).
//
// A Face is one face of one font file, shared by everything that uses it until
// faces_release_all(). HarfBuzz shapes in font units (its scale is the face's units
// per em), so one hb_font serves every pixel size; FreeType renders at the size the
// caller sets for each glyph.
// Depends on: FreeType, HarfBuzz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace rt::text {

struct Face {
  std::string path;
  int index = 0;
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  double upem = 1000;      // font units per em
  // Line extent, font units (both positive), at most 1.1 em up and 0.5 em down.
  double ascender = 0;
  double descender = 0;
  double underline_pos = 0;        // font units below the baseline (positive)
  double underline_thickness = 0;  // font units
  std::vector<unsigned char> bytes;  // the file; FreeType and HarfBuzz read it in place

  bool has(char32_t cp) const;  // the font maps this code point to a glyph
};

// The face `index` of the font file at `path`; loaded on first use, then the same
// pointer. nullptr (with a debug line, once) when the file is missing or unreadable.
Face* face_load(const std::string& path, int index = 0);
// Frees every loaded face (app shutdown, tests); earlier pointers become invalid.
void faces_release_all();

}  // namespace rt::text
