#include "shell/resource_packs.h"

#include "platform/services/os.h"

namespace pc {

std::vector<ResourcePackEntry> g_or_t;
int resources_ready = 0;
int resources_loading = 0;
std::string resources_name = "none";
std::string resources_toload = "none";

std::string pack_name(const ResourcePackEntry& e) {
  // Vehicle packs are named by the vehicle catalogue, which this game has none of.
  return e.type_or_name;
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
