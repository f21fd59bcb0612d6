// obj_race_handcuffs.h: the handcuffs the police car throws at a caught robber.
//
// Made at the car's window with `rob` set, they fly to 40 pixels above the robber
// (perc, the share of the way, grows by 2 / fps, never past 1: half a second) and
// fasten once within 20 pixels of it horizontally; the robber then floats back to
// the window (state 5) with the handcuffs on it. A robber running away is taken all
// the same. Drawn as a chain from the window to the handcuffs, the handcuffs
// themselves over it while they fly. Gone as soon as their robber is.
// Units: room pixels (y down), degrees counter-clockwise with y down.
// Depends on: obj_race_car.h (window_x, window_y), obj_race_robber.h,
// obj_race_samokat.h, robber_link.h, obj_race_control.h (loaded_chain,
// depth_samokat), platform/gfx, platform/skeleton, shell (sprites, sound).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_handcuffs : public rt::Instance {
  RT_OBJECT(obj_race_handcuffs, rt::Instance)

 public:
  static constexpr double reach = 20;  // horizontal arrival distance (pixels)
  static constexpr double above = 40;  // aimed this far above the robber (pixels)

  ~obj_race_handcuffs() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_room_end() override;

  int chain = -4;     // the chain image
  int car = -4;       // the first obj_race_car at creation
  int rob = -4;       // the caught robber (obj_race_robber), -4 none
  int catched = 0;    // 1 once fastened on the robber
  double perc = 0;    // share of the way from the window to the robber, 0..1
  int snd_chain = -4; // the chain loop (obj_sound), -4 none
};

}  // namespace pc
