// text_fixture.h: shared pieces of the text suites: a phrase in each of the 17
// languages, layout helpers and a fixture that frees fonts after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/font.h"
#include "platform/text/layout.h"
#include "platform/text/raster.h"
#include "platform/text/text_sprite.h"

namespace text_test {

struct Phrase {
  const char* lang;
  const char* text;
};

// One short line per language, with the hard parts of each script: Arabic
// lam-alef, Persian ZWNJ and digits, Devanagari conjuncts, Thai marks above and
// below, Vietnamese stacked diacritics, Polish and Turkish letters.
inline const std::vector<Phrase>& phrases() {
  static const std::vector<Phrase> p = {
      {"en", "Catch the robbers!"},
      {"ar", "السلام عليكم، هيا نلعب"},
      {"zh", "警察抓住了小偷！"},
      {"ru", "Поймай грабителей!"},
      {"es", "¡Atrapa a los ladrones! Niño"},
      {"pt", "Pegue os ladrões! Ação"},
      {"fr", "Attrape les voleurs ! Ça a été"},
      {"de", "Fang die Räuber! Straße"},
      {"hi", "चोरों को पकड़ो! क्षत्रिय"},
      {"id", "Tangkap para pencuri!"},
      {"it", "Prendi i ladri! Perché"},
      {"pl", "Złap złodziei! Zażółć gęślą jaźń"},
      {"th", "จับขโมยให้ได้ที่นี่"},
      {"tr", "Hırsızları yakala! Çığ"},
      {"vi", "Bắt những tên trộm! Việt Nam"},
      {"fa", "دزدها را بگیر! می‌خواهم ۱۲۰۰"},
      {"uk", "Спіймай грабіжників! Їжак ґанок"},
  };
  return p;
}

class TextTest : public ::testing::Test {
 protected:
  void TearDown() override { rt::text::text_release_cpu(); }

  // The layout text_sprite makes for a text.
  static rt::text::Layout lay(const std::string& s, double size = 32, double max_w = -1,
                              int tag = rt::text_tag_plain) {
    rt::text::Layout l;
    rt::text::LayoutOptions o;
    o.size_px = size;
    o.max_width = max_w;
    EXPECT_TRUE(rt::text::layout_text(s, rt::text::sprite_faces(tag), o, l)) << s;
    return l;
  }

  // Glyph clusters of a line in visual order.
  static std::vector<uint32_t> clusters(const rt::text::Line& line) {
    std::vector<uint32_t> c;
    for (auto& g : line.glyphs) c.push_back(g.cluster);
    return c;
  }
};

}  // namespace text_test
