// layout.cpp: shaping, bidi ordering and wrapping. See layout.h for the steps.
// Depends on: face.h, line_break.h, FriBidi, HarfBuzz.
#include "platform/text/layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <iterator>

#include "platform/text/line_break.h"

namespace rt::text {
namespace {

// Turns UTF-8 text into lines of positioned glyphs. layout_text decodes the text, cuts it into
// paragraphs and passes each to a ParagraphLayout, which finds bidi levels, splits the text into
// runs of one level, script and face, shapes them, wraps by summed advances and finally puts each
// line into visual order. Each step reads members filled by the one before, so their order is
// fixed. FaceChoice supplies the faces and may load more while characters are being assigned,
// which rewrites its fallback list.
Role role_of(hb_script_t s) {
  switch (s) {
    case HB_SCRIPT_ARABIC: return Role::arabic;
    case HB_SCRIPT_DEVANAGARI: return Role::devanagari;
    case HB_SCRIPT_THAI: return Role::thai;
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_BOPOMOFO: return Role::han;
    default: return Role::latin;
  }
}

// Marks and joiners belong to the letter before them and must share its face.
bool clings_to_previous(char32_t c) {
  // The joiners U+200C and U+200D are format characters, not marks, so the category test alone
  // would let them pick another face and cut a sequence in two.
  auto gc = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200C || c == 0x200D ||
         (c >= 0xFE00 && c <= 0xFE0F);
}

bool is_paragraph_break(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2029; }

// Common and Inherited characters take the script before them; leading ones the
// first real script of the paragraph.
std::vector<hb_script_t> resolve_scripts(const char32_t* t, size_t n) {
  auto* uf = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> sc(n, HB_SCRIPT_INVALID);
  hb_script_t last = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < n; ++i) {
    hb_script_t s = hb_unicode_script(uf, t[i]);
    if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN)
      s = last;
    else
      last = s;
    // Characters before the first real script stay INVALID here, as a marker for the last loop to
    // fill in.
    sc[i] = s;
  }
  // Stays Latin when the paragraph has no real script at all, such as one of digits only; digits
  // before a Thai word become Thai.
  hb_script_t first = HB_SCRIPT_LATIN;
  for (auto s : sc)
    if (s != HB_SCRIPT_INVALID) {
      first = s;
      break;
    }
  for (auto& s : sc) {
    if (s != HB_SCRIPT_INVALID) break;
    s = first;
  }
  return sc;
}

Face* pick_face(const FaceChoice& fc, Role r, char32_t c) {
  Face* pref = fc.role(r);
  if (pref && pref->has(c)) return pref;
  for (Face* f : fc.fallback)
    if (f && f->has(c)) return f;
  // The remaining faces are loaded only when no loaded one has the character. load_all rewrites
  // fc.fallback, so it must not be called from inside a loop over that list.
  if (!fc.all_loaded()) {
    fc.load_all();
    for (Face* f : fc.fallback)
      if (f && f->has(c)) return f;
  }
  // No face has the character: the preferred one shows it as glyph 0, which layout_text counts in
  // notdef.
  if (pref) return pref;
  for (Face* f : fc.fallback)
    if (f) return f;
  return nullptr;
}

struct Run {
  size_t start = 0, end = 0;  // paragraph code points
  int level = 0;
  hb_script_t script = HB_SCRIPT_LATIN;
  Face* face = nullptr;
  std::vector<Glyph> glyphs;  // visual order within the run; clusters paragraph-relative
};

// The part of a run that falls on one line. It points into Run::glyphs, so the runs must not
// change while pieces exist.
struct Piece {
  int level;
  std::vector<const Glyph*> glyphs;
};

// Rule L2: from the highest level down to the lowest odd one, reverse every maximal
// sequence of pieces at that level or higher.
void reorder_visually(std::vector<Piece>& pieces) {
  // With no odd level lo_odd stays at 1000, above any bidi level, and nothing is reversed.
  int hi = 0, lo_odd = 1000;
  for (auto& p : pieces) {
    hi = std::max(hi, p.level);
    if (p.level % 2) lo_odd = std::min(lo_odd, p.level);
  }
  // Pieces A B C D at levels 0 1 2 1: k = 2 reverses C alone, k = 1 reverses B C D, giving A D C
  // B. Glyphs inside a piece are left alone, since HarfBuzz already returns them in visual order.
  for (int k = hi; k >= lo_odd && k > 0; --k) {
    for (size_t i = 0; i < pieces.size();) {
      if (pieces[i].level < k) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < pieces.size() && pieces[j].level >= k) ++j;
      std::reverse(pieces.begin() + long(i), pieces.begin() + long(j));
      i = j;
    }
  }
}

// Lays out one paragraph and is used once. It keeps references and a raw pointer to the text, the
// faces, the options and the buffer, so all of these must outlive it.
class ParagraphLayout {
 public:
  ParagraphLayout(const char32_t* t, size_t n, size_t offset, const FaceChoice& fc,
                  const LayoutOptions& opt, hb_buffer_t* buf)
      : t_(t), n_(n), offset_(offset), fc_(fc), opt_(opt), buf_(buf) {}

  void run(std::vector<Line>& lines) {
    // An empty paragraph still gives a line, so "a\n\nb" has three.
    if (n_ == 0) {
      lines.push_back(Line{{}, 0, offset_, offset_, false});
      return;
    }
    bidi();
    itemise();
    shape();
    // Must follow shape(), which fills cluster_start_.
    auto brk = break_opportunities(t_, n_, scripts_.data(), cluster_start_);
    wrap(brk, lines);
  }

 private:
  void bidi() {
    const auto* ft = reinterpret_cast<const FriBidiChar*>(t_);
    std::vector<FriBidiCharType> types(n_);
    std::vector<FriBidiBracketType> brackets(n_);
    std::vector<FriBidiLevel> lv(n_);
    fribidi_get_bidi_types(ft, FriBidiStrIndex(n_), types.data());
    fribidi_get_bracket_types(ft, FriBidiStrIndex(n_), types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;  // from the first strong letter
    // The return value is the highest level plus one, or 0 on failure; on failure the paragraph is
    // kept left to right at level 0.
    FriBidiLevel max = fribidi_get_par_embedding_levels_ex(
        types.data(), brackets.data(), FriBidiStrIndex(n_), &base, lv.data());
    levels_.assign(n_, 0);
    if (max > 0)
      for (size_t i = 0; i < n_; ++i) levels_[i] = lv[i];
    rtl_ = max > 0 && FRIBIDI_IS_RTL(base);
  }

  void itemise() {
    scripts_ = resolve_scripts(t_, n_);
    std::vector<Face*> faces(n_);
    for (size_t i = 0; i < n_; ++i)
      faces[i] = (i > 0 && clings_to_previous(t_[i])) ? faces[i - 1]
                                                       : pick_face(fc_, role_of(scripts_[i]), t_[i]);
    // Shaping does not cross a run boundary, so kerning and ligatures stop wherever level, script
    // or face changes. In "abc" plus a space plus Thai letters, the space takes the Latin script
    // and the Thai run starts after it.
    for (size_t i = 0; i < n_;) {
      size_t j = i + 1;
      while (j < n_ && levels_[j] == levels_[i] && scripts_[j] == scripts_[i] && faces[j] == faces[i])
        ++j;
      Run r;
      r.start = i;
      r.end = j;
      r.level = levels_[i];
      r.script = scripts_[i];
      r.face = faces[i];
      runs_.push_back(std::move(r));
      i = j;
    }
  }

  void shape() {
    advance_.assign(n_ + 1, 0);
    cluster_start_.assign(n_ + 1, 0);
    for (auto& r : runs_) {
      // A run without a face gets no glyphs and no width, but its start still counts as a place
      // where a line may end.
      cluster_start_[r.start] = 1;
      if (!r.face) continue;
      hb_buffer_clear_contents(buf_);
      // The whole paragraph is passed with the run as a range in it: HarfBuzz then sees the
      // neighbouring letters, which Arabic joining needs, and cluster values come out as paragraph
      // indices.
      hb_buffer_add_utf32(buf_, reinterpret_cast<const uint32_t*>(t_), int(n_),
                          unsigned(r.start), int(r.end - r.start));
      hb_buffer_set_direction(buf_, (r.level % 2) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buf_, r.script);
      // Fills in only what is still unset, so direction and script must be set before it.
      hb_buffer_guess_segment_properties(buf_);  // the language, from the locale
      hb_shape(r.face->hb, buf_, nullptr, 0);

      unsigned count = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf_, &count);
      const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf_, &count);
      // Positions come in font units: at size 20 and 1000 units per em, an advance of 600 is 12
      // pixels.
      double scale = opt_.size_px / r.face->upem;
      r.glyphs.reserve(count);
      for (unsigned g = 0; g < count; ++g) {
        Glyph gl;
        gl.face = r.face;
        gl.id = info[g].codepoint;
        gl.cluster = info[g].cluster;
        gl.x = pos[g].x_offset * scale;
        // HarfBuzz offsets point up while layout y points down, hence the minus sign.
        gl.y = -pos[g].y_offset * scale;
        gl.advance = pos[g].x_advance * scale;
        r.glyphs.push_back(gl);
        // The glyphs of a cluster add up on its first code point. An "fi" ligature puts its whole
        // advance on the f; the i keeps 0 and is not a cluster start, so no line is cut between
        // them.
        advance_[gl.cluster] += gl.advance;
        cluster_start_[gl.cluster] = 1;
      }
    }
    // Running sums let width() work by subtraction: advances 10, 5, 8 give 0, 10, 15, 23, and the
    // last two code points measure 23 - 10 = 13.
    prefix_.assign(n_ + 1, 0);
    for (size_t i = 0; i < n_; ++i) prefix_[i + 1] = prefix_[i] + advance_[i];
  }

  // Spaces at a line's end do not count towards its width, so they never push a word to the next
  // line. It stops at a, so a range of spaces only has width 0.
  size_t trim(size_t a, size_t e) const {
    while (e > a && is_break_space(t_[e - 1])) --e;
    return e;
  }
  double width(size_t a, size_t e) const { return prefix_[trim(a, e)] - prefix_[a]; }

  // Greedy: each line takes as many clusters as fit, ending at the last opportunity.
  void wrap(const std::vector<char>& brk, std::vector<Line>& lines) {
    const double max_w = opt_.max_width;
    // Absorbs rounding in the sums, so that text wrapped at its own measured width stays on one
    // line.
    constexpr double slack = 1e-6;  // pixels
    size_t start = 0;
    while (start < n_) {
      size_t end = n_;
      if (max_w > 0) {
        // best is the last break opportunity that fits, last the last cluster boundary that fits;
        // best > start tells whether one was found.
        size_t best = 0, last = start;
        for (size_t q = start + 1; q <= n_; ++q) {
          if (q < n_ && !cluster_start_[q]) continue;
          // Take "ab cd" at 10 pixels per character, max_w 35 and a break allowed after the space.
          // Ends 1 to 3 measure 10, 20 and 20, and best becomes 3; end 4 measures 40, so the line
          // ends at 3 and "cd" starts the next.
          if (width(start, q) > max_w + slack) {
            if (best > start) {
              end = best;
            } else if (opt_.split_words) {
              // Takes at least one cluster even if that alone is too wide; otherwise start would
              // not move and the loop would not end.
              end = last > start ? last : q;
            } else {
              // The word stays whole: the line runs on past max_w to the next opportunity or the
              // end of the paragraph.
              end = q;
              while (end < n_ && !brk[end]) ++end;
            }
            break;
          }
          if (q < n_ && brk[q]) best = q;
          last = q;
        }
      }
      lines.push_back(make_line(start, end));
      start = end;
    }
  }

  Line make_line(size_t a, size_t e) const {
    Line line;
    line.first = offset_ + a;
    // end includes the trailing spaces, although they get no glyphs below, so the lines of a
    // paragraph cover it without gaps.
    line.end = offset_ + e;
    line.rtl = rtl_;
    size_t b = trim(a, e);
    std::vector<Piece> pieces;
    for (auto& r : runs_) {
      size_t lo = std::max(r.start, a), hi = std::min(r.end, b);
      if (lo >= hi) continue;
      Piece p{r.level, {}};
      // Chosen by cluster and not by position, because glyphs of a right-to-left run are stored
      // from the last cluster to the first. Nothing is shaped again after wrapping, so the widths
      // wrap() used still hold.
      for (auto& g : r.glyphs)
        if (g.cluster >= lo && g.cluster < hi) p.glyphs.push_back(&g);
      pieces.push_back(std::move(p));
    }
    reorder_visually(pieces);
    double pen = 0;
    for (auto& p : pieces)
      for (const Glyph* g : p.glyphs) {
        Glyph out = *g;
        // The pen is added to the shaping offset already in x; the offset itself does not move the
        // pen.
        out.x += pen;
        // Cluster values turn from paragraph indices into indices of the whole decoded text, like
        // first and end.
        out.cluster += uint32_t(offset_);
        pen += g->advance;
        line.glyphs.push_back(out);
      }
    line.width = pen;
    return line;
  }

  const char32_t* t_;
  size_t n_, offset_;
  const FaceChoice& fc_;
  const LayoutOptions& opt_;
  hb_buffer_t* buf_;

  std::vector<int> levels_;
  bool rtl_ = false;
  std::vector<hb_script_t> scripts_;
  std::vector<Run> runs_;
  std::vector<double> advance_, prefix_;  // pixels per code point (a cluster's sits on its first)
  std::vector<char> cluster_start_;
};

// Finds a face for line metrics when the text shows no glyphs. Asking role by role may load faces,
// but stops at the first one obtained.
const Face* any_face(const FaceChoice& fc) {
  for (int r = 0; r < int(Role::count); ++r)
    if (Face* f = fc.role(Role(r))) return f;
  for (Face* f : fc.fallback)
    if (f) return f;
  return nullptr;
}

}  // namespace

Face* FaceChoice::role(Role r) const {
  const int i = int(r);
  if (!by_role[i] && load && !tried[i]) {
    // Set before loading, so a role whose load fails is not tried again for every character.
    tried[i] = true;
    by_role[i] = load(r);
    if (by_role[i]) {
      // The fallbacks in family order, as if every face had been loaded up front.
      std::vector<Face*> extra;
      // Keeps the faces that belong to no role, in their order; they go behind the role faces when
      // the list is rebuilt.
      for (Face* f : fallback)
        if (std::find(std::begin(by_role), std::end(by_role), f) == std::end(by_role)) extra.push_back(f);
      fallback.clear();
      for (Face* f : by_role)
        if (f) fallback.push_back(f);
      fallback.insert(fallback.end(), extra.begin(), extra.end());
    }
  }
  return by_role[i];
}

bool FaceChoice::all_loaded() const {
  if (!load) return true;
  // A role whose load failed counts as done, so pick_face does not keep asking for it.
  for (int r = 0; r < int(Role::count); ++r)
    if (!by_role[r] && !tried[r]) return false;
  return true;
}

void FaceChoice::load_all() const {
  for (int r = 0; r < int(Role::count); ++r) role(Role(r));
}

// Strict decoding: the first bad sequence fails the whole text and leaves out partly filled, which
// layout_text then clears. The bytes E0 B8 81 give 0, then 0x38, then 0xE01.
bool decode_utf8(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      cp = c & 0x1F;
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      cp = c & 0x0F;
      len = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      cp = c & 0x07;
      len = 4;
    } else {
      return false;  // continuation byte, overlong lead (C0, C1) or above F4
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses values that a shorter sequence could hold (E0 80 80 would decode to 0), values above
    // U+10FFFF and surrogates.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    out.push_back(cp);
    i += len;
  }
  return true;
}

bool layout_text(std::string_view utf8, const FaceChoice& faces, const LayoutOptions& opt,
                 Layout& out) {
  out = Layout{};
  const Face* fallback_metrics = any_face(faces);
  if (!fallback_metrics || opt.size_px <= 0) return false;
  if (!decode_utf8(utf8, out.text)) {
    out.text.clear();
    return false;
  }
  out.size_px = opt.size_px;

  // One buffer serves every paragraph; shape() clears it before each run.
  hb_buffer_t* buf = hb_buffer_create();
  const std::u32string& t = out.text;
  size_t p = 0;
  while (true) {
    size_t e = p;
    while (e < t.size() && !is_paragraph_break(t[e])) ++e;
    ParagraphLayout(t.data() + p, e - p, p, faces, opt, buf).run(out.lines);
    // Tested after the paragraph is laid out, so empty text gives one line and "a\n" gives two,
    // the second empty.
    if (e >= t.size()) break;
    // CR LF counts as one break: in "a\r\nb" the break is at 1 and the next paragraph starts at 3.
    p = e + ((t[e] == U'\r' && e + 1 < t.size() && t[e + 1] == U'\n') ? 2 : 1);
  }
  hb_buffer_destroy(buf);

  // Line metrics from every face that shows a glyph.
  std::vector<const Face*> used;
  for (auto& line : out.lines) {
    out.width = std::max(out.width, line.width);
    for (auto& g : line.glyphs) {
      if (g.id == 0) ++out.notdef;
      if (std::find(used.begin(), used.end(), g.face) == used.end()) used.push_back(g.face);
    }
  }
  // Text without glyphs, such as an empty string, still gets a line height this way.
  if (used.empty()) used.push_back(fallback_metrics);
  // The largest values over all faces used apply to every line, so one line with a taller face
  // raises the ascent and descent of the whole layout.
  for (const Face* f : used) {
    double s = opt.size_px / f->upem;
    out.ascent = std::max(out.ascent, f->ascender * s);
    out.descent = std::max(out.descent, f->descender * s);
  }
  return true;
}

}  // namespace rt::text
