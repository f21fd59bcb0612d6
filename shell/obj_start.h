// obj_start.h: the start-up sequencer of the start room: the logo, the wait for the
// built-in files, the long-lived objects, the ad manager and the first room.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_start : public rt::Instance {
  RT_OBJECT(obj_start, rt::Instance)

 public:
  int goto_ = -4;          // the room to enter; -4: none chosen yet (the menu)
  int start_optimize = 0;  // 1 on the first launch on Android: longer waits
  int assets_init = 0;     // 1 once the built-in files are in place

  // The logo goes with the start room, which ends without a destroy event.
  ~obj_start() override;
  void on_create() override;
  void on_alarm(int n) override;
  void on_animation_end() override;
  void on_async(int map) override;
  void on_user(int n) override;  // 0 schedule_start_room, 1 create_persistent_objects
  void on_draw() override;
  void on_room_end() override;

 private:
  bool logo_ended() const;
  bool objects_made_ = false;
};

// The creation code of the start room.
void rm_init_create();

// Where to go once a language is in place or the age gate is answered.
void after_lang_goto();

}  // namespace pc
