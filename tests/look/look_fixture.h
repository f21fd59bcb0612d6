// look_fixture.h (interim): languages, shapes and where the pictures go.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/services/asset_packs.h"
#include "text/lang_state.h"

namespace look {

struct Shape {
  const char* name;
  int w, h;
};
inline std::vector<Shape> shapes() { return {{"16x9", 1024, 576}, {"4x3", 1024, 768}, {"20x9", 1280, 576}}; }
inline std::vector<std::string> languages() { if (const char* l = std::getenv("LOOK_LANGS")) return {l}; return pc::language_codes; }
inline const char* shots_dir() { return std::getenv("LOOK_SHOTS"); }
inline std::string shot_path(const std::string& state, const Shape& s, const std::string& lang) {
  return std::string(shots_dir()) + "/" + state + "__" + s.name + "__" + lang + ".png";
}
inline test::HarnessOptions options(const Shape& s, const std::string& lang) {
  test::HarnessOptions o;
  o.window_w = s.w;
  o.window_h = s.h;
  o.files = {{"settings.ini", "[main]\nlang=" + lang + "\n"}};
  o.before_start = [lang](rt::ServiceDoubles& d) {
    d.asset_packs->check_answers[lang] = rt::pack_ready;
    d.asset_packs->on_device = {lang};
  };
  return o;
}

}  // namespace look
