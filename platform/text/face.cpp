// face.cpp: loading and sharing of font faces. See face.h.
// Depends on: FreeType, HarfBuzz, core/debug.h, io/file_bytes.h.
#include "platform/text/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <algorithm>
#include <memory>
#include <set>

#include "platform/core/debug.h"
#include "platform/io/file_bytes.h"

namespace rt::text {
namespace {

FT_Library g_ft = nullptr;
std::vector<std::unique_ptr<Face>> g_faces;
std::set<std::string> g_failed;  // "path#index" already reported

void free_face(Face& f) {
  if (f.hb) hb_font_destroy(f.hb);
  if (f.ft) FT_Done_Face(f.ft);
  f.hb = nullptr;
  f.ft = nullptr;
}

bool open_face(Face& f) {
  std::optional<std::string> file = read_file_bytes(f.path, max_asset_file_bytes);
  if (!file || file->empty()) return false;
  f.bytes.assign(file->begin(), file->end());
  if (!g_ft && FT_Init_FreeType(&g_ft) != 0) return false;
  if (FT_New_Memory_Face(g_ft, f.bytes.data(), FT_Long(f.bytes.size()), f.index, &f.ft) != 0) {
    f.ft = nullptr;
    return false;
  }
  if (!FT_IS_SCALABLE(f.ft)) return false;

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(f.bytes.data()),
                                   unsigned(f.bytes.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                   nullptr);
  hb_face_t* hface = hb_face_create(blob, unsigned(f.index));
  hb_blob_destroy(blob);
  f.hb = hb_font_create(hface);
  hb_face_destroy(hface);
  f.upem = f.ft->units_per_EM > 0 ? f.ft->units_per_EM : 1000;
  hb_font_set_scale(f.hb, int(f.upem), int(f.upem));

  // Line metrics: the typographic ones when the font asks for them (OS/2 bit 7),
  // else hhea, which is what FreeType reports.
  f.ascender = f.ft->ascender;
  f.descender = -f.ft->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.ft, FT_SFNT_OS2))) {
    if (os2->fsSelection & (1 << 7)) {
      f.ascender = os2->sTypoAscender;
      f.descender = -os2->sTypoDescender;
    }
  }
  // Noto Sans Arabic's metrics leave room for the tallest stacks of marks (2.1 em
  // a line); ordinary text needs far less. The bitmap grows for any pixel beyond.
  f.ascender = std::min(f.ascender, 1.1 * f.upem);
  f.descender = std::min(f.descender, 0.5 * f.upem);
  f.underline_pos = -f.ft->underline_position;
  f.underline_thickness = f.ft->underline_thickness > 0 ? f.ft->underline_thickness : f.upem / 16;
  return true;
}

}  // namespace

bool Face::has(char32_t cp) const { return ft && FT_Get_Char_Index(ft, FT_ULong(cp)) != 0; }

Face* face_load(const std::string& path, int index) {
  for (auto& f : g_faces)
    if (f->path == path && f->index == index) return f.get();
  std::string key = path + "#" + std::to_string(index);
  if (g_failed.count(key)) return nullptr;

  auto f = std::make_unique<Face>();
  f->path = path;
  f->index = index;
  if (!open_face(*f)) {
    free_face(*f);
    g_failed.insert(key);
    debug_message("text: cannot load font " + path);
    return nullptr;
  }
  g_faces.push_back(std::move(f));
  return g_faces.back().get();
}

void faces_release_all() {
  for (auto& f : g_faces) free_face(*f);
  g_faces.clear();
  g_failed.clear();
  if (g_ft) FT_Done_FreeType(g_ft);
  g_ft = nullptr;
}

}  // namespace rt::text
