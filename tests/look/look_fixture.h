// look_fixture.h: the tours that bring the game into each screen and state a child
// or parent can reach, in every language and on every display shape, for a person to
// look at. With LOOK_SHOTS set to a folder each state's picture is written there as
// <state>.<aspect>.<lang>.png (tools/look_sheets.py puts them onto contact sheets);
// without it nothing is drawn (no-GL mode) and the tours only check that each state
// was reached.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/services/asset_packs.h"
#include "platform/services/os.h"
#include "shell/game.h"
#include "text/lang_state.h"

namespace look {

// Every language the game speaks.
inline const std::vector<std::string>& languages() { return pc::language_codes; }

// The display shapes looked at.
struct Aspect {
  const char* name;
  int w, h;
};
inline const std::vector<Aspect>& aspects() {
  static const std::vector<Aspect> a = {{"16x9", 1024, 576}, {"4x3", 1024, 768}, {"20x9", 1280, 576}};
  return a;
}

inline bool drawing() { return !test::shots_dir().empty(); }

// The languages a tour of the race goes through: every one when pictures are wanted;
// otherwise one left-to-right and one right-to-left, since the race's states do not
// depend on the language and the whole round would only repeat them (and take minutes
// under the sanitizers).
inline const std::vector<std::string>& race_languages() {
  static const std::vector<std::string> few = {"en", "ar"};
  return drawing() ? languages() : few;
}

// How a tour starts the game: in this language (its pack on the device and ready, so
// the start flow goes straight on), on this display, online or not.
struct Start {
  std::string lang = "en";
  Aspect aspect = {"16x9", 1024, 576};
  rt::Os os = rt::Os::desk;
  bool online = true;
  bool first_launch = false;  // no stored language: the start flow shows the language room
  std::string device = "";    // the device's language; "" for `lang`
  std::map<std::string, std::string> files = {};
  std::function<void(rt::ServiceDoubles&)> before_start = {};
};

inline test::HarnessOptions options(const Start& s) {
  test::HarnessOptions o;
  o.os = s.os;
  o.window_w = s.aspect.w;
  o.window_h = s.aspect.h;
  o.pixels = drawing();
  o.files = s.files;
  if (!s.first_launch) o.files["settings.ini"] = "[main]\nlang=" + s.lang + "\n" + o.files["settings.ini"];
  const Start c = s;
  o.before_start = [c](rt::ServiceDoubles& d) {
    d.device->language = c.device.empty() ? c.lang : c.device;
    d.device->online = c.online;
    if (!c.first_launch) {
      d.asset_packs->check_answers[c.lang] = rt::pack_ready;
      d.asset_packs->on_device = {c.lang};
    }
    if (c.before_start) c.before_start(d);
  };
  return o;
}

using test::reach;

// Writes the picture of the next frame as <state>.<aspect>.<lang>.png when pictures
// are wanted (and only steps that frame otherwise); false when it could not be written.
inline bool shot(test::Harness& h, const std::string& state, const Aspect& a, const std::string& lang) {
  if (!drawing()) {
    h.step();
    return true;
  }
  return test::write_shot(h, state + "." + a.name + "." + lang + ".png");
}

}  // namespace look
