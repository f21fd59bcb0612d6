// vehicle_catalogue.h: the fixed catalogue of 24 vehicles in five groups.
//
// A vehicle is addressed by its group (0 rescue, 1 building machines, 2 military,
// 3 racing, 10 seasonal) and its index inside the group. Its name is used as it
// stands inside other names: the pack "res/" + name and the gallery tile's sprite
// "spr_sm_" + name. A pair outside the table gives no value (nullopt).
// Depends on: nothing.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace pc {

std::optional<std::string> getTran(int group, int index);
// x offset, y offset (pixels) and scale of the vehicle's animation; nullopt stands
// for the -1 of a pair outside the table. Group 10 has names only.
std::optional<std::array<double, 3>> getAnimPos(int group, int index);
std::optional<std::string> getTranSound(int group, int index);
// Movement kind: 0 ground, 1 aircraft, 2 watercraft, 3 racing.
std::optional<int> getType(int group, int index);

}  // namespace pc
