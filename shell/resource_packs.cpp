/*
 * Keeps the pack table and download state in globals shared by the program, and turns a table row
 * into a name and then a folder path. The table stays empty until reset_resource_packs fills it.
 */
#include "shell/resource_packs.h"

#include <optional>

#include "platform/services/os.h"
#include "shell/vehicle_catalogue.h"

namespace pc {

std::vector<ResourcePackEntry> g_or_t;
int resources_ready = 0;
int resources_loading = 0;
std::string resources_name = "none";
std::string resources_toload = "none";

std::string pack_name(const ResourcePackEntry& e) {
  if (e.kind != 0) return e.type_or_name.to_text();
  // A vehicle row whose type_or_name is no whole number yields "", so pack_path then returns the
  // bare folder, "res/" or "res_BIG/".
  const std::optional<int> group = e.type_or_name.is_number() ? rt::whole_int(e.type_or_name.num()) : std::nullopt;
  if (!group) return "";
  return getTran(*group, e.index).value_or("");
}

std::string pack_path(const ResourcePackEntry& e) {
  bool big = rt::os_type() == rt::Os::ios;
  if (e.kind == 0) return (big ? "res_BIG/" : "res/") + pack_name(e);
  return (big ? "game_misc_BIG/" : "game_misc/") + pack_name(e);
}

void reset_resource_packs() {
  // The race art is the one pack, and it ships with the app.
  g_or_t = {{1, "race", -1, 1}};
  resources_ready = 0;
  resources_loading = 0;
  resources_name = "none";
  resources_toload = "none";
}

}  // namespace pc
