// line_break.h: where a paragraph may be broken into lines.
//
// Spaces: after a run of spaces. Chinese and Japanese: between any two characters,
// except before closing punctuation (，。！？ and the like) and after opening
// punctuation (（《“ and the like). Thai, which has no spaces between words: at the
// word boundaries of libthai's dictionary; without the dictionary, between any two
// grapheme clusters. Every opportunity lies at a cluster start, so no line begins
// with a mark or splits a ligature.
// Depends on: HarfBuzz (script values), libthai.
#pragma once

#include <hb.h>

#include <cstddef>
#include <vector>

namespace rt::text {

bool is_break_space(char32_t c);

// brk[i] != 0 when a line may start at code point i (0 < i < n). `scripts` holds
// the resolved script of each code point; cluster_start[i] != 0 where a shaped
// cluster begins. The result has n + 1 entries.
std::vector<char> break_opportunities(const char32_t* t, size_t n, const hb_script_t* scripts,
                                      const std::vector<char>& cluster_start);

// Frees libthai's dictionary (app shutdown, tests).
void line_break_release();

}  // namespace rt::text
