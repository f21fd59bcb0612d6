// obj_race_copter.h: the helicopter that picks up a robber escaping by air.
//
// It arrives ("helicopter arrives"), hovers ("idle", its robber's to_copter set
// to 1 so the robber climbs in) and, once the robber's "exit" has played and the
// robber calls fly_away(), leaves ("helicopter away"); then the race controller is
// asked for a new robber and the helicopter is gone. Its three sounds fade with
// its distance from the middle of the view. A helicopter left behind (its robber
// gone or never climbing in) keeps hovering while in view and is removed, with
// its sounds, 512 pixels behind the camera's left edge without asking for a robber.
// Units: room pixels (y down).
// Depends on: obj_race_control.h (cam_x, request_robber, loaded_copter_*),
// robber_link.h, platform/skeleton, shell (sprites, sound, debug log, globals).
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_race_copter : public rt::Instance {
  RT_OBJECT(obj_race_copter, rt::Instance)

 public:
  static constexpr double scale = 1.1;
  static constexpr double arrive_speed = 1.5;  // animation speed while arriving

  ~obj_race_copter() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_animation_end() override;
  void on_draw() override;
  void on_room_end() override;

  // The robber has climbed in: the hover sound stops and it flies away.
  void fly_away();
  // The loudness of its sounds at its x: 1 in the middle of the view, 0 from
  // 0.8 view widths away.
  double loudness() const;

  int rob = -4;         // its robber (obj_race_robber), -4 none
  int snd_appear = -4;  // sound handles (obj_sound), -4 none
  int snd_idle = -4;
  int snd_away = -4;
};

}  // namespace pc
