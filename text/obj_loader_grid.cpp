// obj_loader_grid.cpp: build_language_grid, the 17 tiles in four columns.
//
// Order: the first code, then the device locale (when different and listed),
// then the rest in their previous order. The first code is the locale, or the
// current language when the room was opened to change it, or newLang when set.
// Tile ii stands at x = langx - 580 + 230 (floor(ii / 5) + 1), y = langy + 70 (ii mod 5):
// columns at -350, -120, 110 and 340 from the centre line, rows 70 apart.
#include <algorithm>

#include "platform/core/world.h"
#include "platform/services/asset_packs.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "text/lang_room_actions.h"
#include "text/lang_state.h"
#include "text/obj_english.h"
#include "text/obj_loader.h"

namespace pc {

namespace {
constexpr int rows = 5;
constexpr double col_step = 230, row_step = 70;  // room pixels
constexpr double col_origin = -580;
// A listing that never ends is cut here (the service lists a few dozen packs).
constexpr int max_listed_packs = 256;

void move_to_front(std::vector<std::string>& arr, const std::string& code) {
  auto it = std::find(arr.begin(), arr.end(), code);
  if (it != arr.end()) std::rotate(arr.begin(), it, it + 1);
}

bool contains(const std::vector<std::string>& arr, const std::string& code) {
  return std::find(arr.begin(), arr.end(), code) != arr.end();
}

// "en", then every listed pack whose check says ready and that is not built in.
std::vector<std::string> ready_languages() {
  std::vector<std::string> ready = {"en"};
  int listed = 0;
  for (std::string name = rt::remote_assets_find_start("./"); !name.empty() && listed < max_listed_packs;
       name = rt::remote_assets_find_next(), ++listed) {
    if (rt::remote_assets_check(name) == rt::pack_ready && !contains(builtin_locs, name))
      ready.push_back(name);
  }
  return ready;
}
}  // namespace

double lang_tile_x(int ii) { return langx + col_origin + col_step * (ii / rows + 1); }
double lang_tile_y(int ii) { return langy + row_step * (ii % rows); }

void obj_loader::build_language_grid() {
  remove_language_tiles();
  // The desk build stands in for a Russian device.
  const std::string locale = rt::os_type() == rt::Os::desk ? "ru" : rt::os_get_language();
  std::string first = locale;
  if (current_mod != "XX" && after_update == 0) first = current_mod;
  if (!newLang.empty()) first = newLang;
  move_to_front(lang_arr, locale);
  move_to_front(lang_arr, first);

  const std::vector<std::string> ready = ready_languages();
  const bool invite = is_language_code(locale) && current_mod == "XX";
  rt::World& w = rt::world();
  for (int ii = 0; ii < static_cast<int>(lang_arr.size()); ++ii) {
    obj_english* t = w.create<obj_english>(lang_tile_x(ii), lang_tile_y(ii), -100);
    t->code = lang_arr[ii];
    t->ready = contains(ready, t->code) ? 1 : 0;
    t->blink = ii == 0 && invite ? 1 : 0;
    w.user_event(t->id, obj_english::ev_make_label);
  }
}

}  // namespace pc
