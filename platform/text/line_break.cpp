// line_break.cpp: line break opportunities. See line_break.h.
// Depends on: HarfBuzz, libthai.
#include "platform/text/line_break.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <string>

namespace rt::text {
namespace {

ThBrk* g_thai = nullptr;
bool g_thai_tried = false;

ThBrk* thai_breaker() {
  if (!g_thai_tried) {
    g_thai_tried = true;
    g_thai = th_brk_new(nullptr);  // the system dictionary of libthai-data
  }
  return g_thai;
}

bool is_ideographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||   // radicals
         (c >= 0x3000 && c <= 0x303F) ||   // CJK punctuation
         (c >= 0x3040 && c <= 0x30FF) ||   // kana
         (c >= 0x3400 && c <= 0x4DBF) ||   // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Characters that may not begin a line.
bool no_break_before(char32_t c) {
  static constexpr std::u32string_view closing =
      U"，。、．：；？！）》」』】〕〉〗〙〛”’…‥ー々〆ゝゞァィゥェォッャュョぁぃぅぇぉっゃゅょ"
      U"％・～),.:;?!]}%";
  return closing.find(c) != std::u32string_view::npos;
}

// Characters that may not end a line.
bool no_break_after(char32_t c) {
  static constexpr std::u32string_view opening = U"（《「『【〔〈〖〘〚“‘([{";
  return opening.find(c) != std::u32string_view::npos;
}

}  // namespace

bool is_break_space(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x205F || c == 0x3000;
}

std::vector<char> break_opportunities(const char32_t* t, size_t n, const hb_script_t* scripts,
                                      const std::vector<char>& cluster_start) {
  std::vector<char> brk(n + 1, 0);
  for (size_t i = 1; i < n; ++i) {
    char32_t a = t[i - 1], b = t[i];
    if (is_break_space(b)) continue;
    if (is_break_space(a)) {
      brk[i] = 1;
    } else if ((is_ideographic(a) || is_ideographic(b)) && !no_break_before(b) &&
               !no_break_after(a)) {
      brk[i] = 1;
    }
  }

  // Thai: each maximal stretch of Thai-script code points goes to the dictionary.
  for (size_t s = 0; s < n;) {
    if (scripts[s] != HB_SCRIPT_THAI) {
      ++s;
      continue;
    }
    size_t e = s;
    while (e < n && scripts[e] == HB_SCRIPT_THAI) ++e;
    if (ThBrk* brk_dict = thai_breaker()) {
      std::wstring w(t + s, t + e);
      std::vector<int> pos(e - s + 1);
      int found = th_brk_wc_find_breaks(brk_dict, w.c_str(), pos.data(), pos.size());
      for (int k = 0; k < found; ++k) {
        size_t at = s + size_t(pos[size_t(k)]);
        if (at > s && at < e && !is_break_space(t[at])) brk[at] = 1;
      }
    } else {
      for (size_t i = s + 1; i < e; ++i)
        if (!is_break_space(t[i])) brk[i] = 1;
    }
    s = e;
  }

  for (size_t i = 1; i < n; ++i)
    if (!cluster_start[i]) brk[i] = 0;
  return brk;
}

void line_break_release() {
  if (g_thai) th_brk_delete(g_thai);
  g_thai = nullptr;
  g_thai_tried = false;
}

}  // namespace rt::text
