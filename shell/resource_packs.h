// resource_packs.h: the table of downloadable resource packs the game needs and
// the globals of their background download.
#pragma once

#include <string>
#include <vector>

#include "platform/core/value.h"

namespace pc {

// One row of g_or_t.
struct ResourcePackEntry {
  int kind;                  // 0 a vehicle pack, 1 any other pack
  rt::Value type_or_name;    // vehicle group (a number), or the pack's name
  int index;                 // vehicle number in its group, or -1
  int ready;                 // 1 when the pack is present
};

extern std::vector<ResourcePackEntry> g_or_t;
extern int resources_ready;
extern int resources_loading;
extern std::string resources_name;
extern std::string resources_toload;

// The pack's name (a vehicle's from the vehicle catalogue, "" for a pair it lacks)
// and its path: "res/" + name for a vehicle, else "game_misc/" + name, with
// "res_BIG/" and "game_misc_BIG/" on iOS.
std::string pack_name(const ResourcePackEntry& e);
std::string pack_path(const ResourcePackEntry& e);

void reset_resource_packs();

}  // namespace pc
