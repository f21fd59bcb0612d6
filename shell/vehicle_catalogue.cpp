// vehicle_catalogue.cpp: the catalogue's table and its four lookups.
#include "shell/vehicle_catalogue.h"


namespace pc {

namespace {

// Answers questions about a vehicle from one constant table, keyed by the pair of group and index.
// The four lookups all go through find, then turn a missing row or an absent field into nullopt.
// Absence is marked per field: a null voice, a type of -1, or anim false.
struct Vehicle {
  int group, index;
  const char* name;
  const char* voice;  // null: none
  int type;           // -1: none
  double ax, ay, scale;
  bool anim;          // the animation offsets exist
};

// Rows are matched by their first two fields, not by position, so group numbers may jump from 3 to
// 10. Each pair must stay unique, since the first match wins.
constexpr Vehicle table[] = {
    {0, 0, "ambulance", "paramedic", 0, -2, 14, 1.24, true},
    {0, 1, "firetruck", "fireman", 0, -23, 0, 1.11, true},
    {0, 2, "police", "policeman", 0, -7, -50, 1.11, true},
    {0, 3, "firecopter", "rescuer_by_helicopter", 1, -105, 45, 1.11, true},
    {0, 4, "boat", "sea_rescuer", 2, 0, 7, -1.11, true},
    {1, 0, "crane", "truck_crane_builder", 0, 0, 25, 1.04, true},
    {1, 1, "excavator", "excavator_driver", 0, 90, 100, 1.11, true},
    {1, 2, "combine", "combine_operator", 0, 5, 40, 1.08, true},
    {1, 3, "roadroller", "road_repairman", 0, -10, 50, 1.11, true},
    {1, 4, "tractor", "tractor_driver", 0, 0, 50, 1.23, true},
    {2, 0, "tank", "tanker", 0, 35, 51, 1.04, true},
    {2, 1, "btr", "driver_BTR", 0, 0, 0, 1.11, true},
    {2, 2, "jet", "pilot", 1, 7, -50, 1.11, true},
    {2, 3, "cruiser", "sailor", 2, 6, 51, 1.11, true},
    {2, 4, "hovercraft", "pilot_hovercraft", 2, 0, -35, 1, true},
    {3, 0, "bike", "motocross_bike", 3, -16, 90, 1, true},
    {3, 1, "bolide", "bolid", 3, 5, 72, 1, true},
    {3, 2, "kart", "kart", 3, -1, 74, 1, true},
    {3, 3, "monster_truck", "monster_truck", 3, 18, 183, 1, true},
    {3, 4, "nascar", "nascar", 3, 31, 97, 1, true},
    {10, 0, "santa", nullptr, -1, 0, 0, 0, false},
    {10, 1, "school_bus", nullptr, -1, 0, 0, 0, false},
    {10, 2, "candy_hunter", nullptr, -1, 0, 0, 0, false},
    {10, 3, "cupidon", nullptr, -1, 0, 0, 0, false},
};

// The pointer refers to the static table, so it stays valid for the whole run; null means no such
// pair.
const Vehicle* find(int group, int index) {
  for (const Vehicle& v : table)
    if (v.group == group && v.index == index) return &v;
  return nullptr;
}

}  // namespace

std::optional<std::string> getTran(int group, int index) {
  const Vehicle* v = find(group, index);
  if (!v) return std::nullopt;
  return std::string(v->name);
}

std::optional<std::array<double, 3>> getAnimPos(int group, int index) {
  const Vehicle* v = find(group, index);
  // The flag is needed because zeros can be real offsets: (2, 1) returns 0, 0, 1.11, while (10, 0)
  // returns nullopt.
  if (!v || !v->anim) return std::nullopt;
  return std::array<double, 3>{v->ax, v->ay, v->scale};
}

std::optional<std::string> getTranSound(int group, int index) {
  const Vehicle* v = find(group, index);
  if (!v || !v->voice) return std::nullopt;
  return std::string(v->voice);
}

std::optional<int> getType(int group, int index) {
  const Vehicle* v = find(group, index);
  // 0 is a real type, so callers must test the optional itself: getType(0, 0) holds 0.
  if (!v || v->type < 0) return std::nullopt;
  return v->type;
}

}  // namespace pc
