// obj_race_tramplin.h: a jump ramp lying folded in the road, laid by
// scr_create_tramp at the middle of a new road piece.
//
// A tap while it lies more than 150 pixels ahead of the car raises it (handle_click):
// it unfolds ("action_0", then "idle_1") and, while a robber is being chased, binds
// its wedge, a fixed body the car is launched from (the car is pushed near a raised
// ramp). A ramp raised without a chase, or whose chase ends, loses the wedge and
// folds down again (backwards "action_0", then "idle_0"). A ramp raised once stays
// `active`: no more taps, no more hints; a folded one no longer counts as raised.
// Until raised it shows its hint as the hint pattern has it (first ramp of a race,
// every ramp in the tutorial, where the first one freezes the race).
// Its skeleton, loaded per ramp, is drawn at its position and angle; it seats itself
// on the road at creation, goes 512 pixels behind the camera's left edge and by
// clear_race.
// Units: room pixels (y down), frames, degrees counter-clockwise with y down.
// Depends on: obj_race_control.h, obj_race_car.h, obj_race_ground.h, hint_owner.h,
// help.h, shell (mtObj, sprites, sound, globals), platform (physics, skeleton).
#pragma once

#include <array>

#include "platform/physics/physics.h"
#include "shell/mtObj.h"

namespace pc {

class obj_race_tramplin : public mtObj {
  RT_OBJECT(obj_race_tramplin, mtObj)

 public:
  enum Event { ev_handle_click = 15 };

  static constexpr double seat_w = 250;       // footprint on the road (pixels)
  static constexpr double seat_drop = 45;     // below the road line (pixels)
  static constexpr double seat_look_up = 40;  // the pieces are looked for this far above y
  static constexpr double min_lead = 150;     // a tap nearer the car than this only removes the hint
  static constexpr double behind = 512;       // culled this far behind the camera's left edge
  // The wedge in the ramp's frame: rising towards the driving direction, 80 high.
  static constexpr std::array<rt::PhysicsPoint, 4> wedge{{{-160, 0}, {80, -80}, {110, -50}, {110, 0}}};

  ~obj_race_tramplin() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_animation_end() override;
  void on_room_start() override;
  void on_user(int n) override;
  void on_mt_press() override;
  void on_draw() override;

  // Raises the ramp (once): unfolds it and, in a chase, binds the wedge, ends a
  // hint's freeze and counts the raise.
  void handle_click();
  // Stands raised with its wedge: up in a chase and not folded back (the car's
  // push reads this; a ramp tapped without a chase never stands raised).
  bool raised() const { return active == 1 && folded == 0 && fix_grnd_id != rt::noone; }

  int car = -4;          // the first obj_race_car
  int active = 0;        // 1 once raised; stays 1 after folding down
  int folded = 0;        // 1 once a raised ramp has folded down again
  int helped = 0;        // its hint has been handled (or is not wanted)
  int help = -4;         // its hint (obj_help), -4 none
  int help_voice = -4;   // its hint voice, -4 none
  int fix_grnd_id = -4;  // the wedge fixture, -4 none
  int snd_up = -4;       // the raising sound, -4 none

 private:
  void bind_wedge();
  void remove_wedge();
  void seat();
};

}  // namespace pc
