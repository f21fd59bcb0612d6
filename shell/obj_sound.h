// obj_sound.h: the invisible instance that owns one playing sound.
//
// Made by the starters of sound.h. Each frame it watches its sound; at the end
// (not playing, or the track position unchanged for 10 frames) it frees the stream
// it opened and runs its callback, then ends. While `sound` is 0 it ends on its
// next frame. At its room's end it fades out (unless the room is frozen for the
// pause room, or is the pause room) and never notifies.
// Depends on: core (instance, world), shell/sound.h, shell/globals.h.
#pragma once

#include <string>

#include "platform/core/instance.h"

namespace pc {

class obj_sound : public rt::Instance {
  RT_OBJECT(obj_sound, rt::Instance)

 public:
  ~obj_sound() override;

  std::string name;       // the file path opened, or the given stream as text
  int loop = 0;           // 1 while the sound loops
  int stream = -4;        // the stream that plays; -4 once freed
  int sound = -4;         // the mixer's sound; negative when nothing plays
  int cbObj = -4;         // callback: instance handle or object kind id
  int cbNum = -4;         // callback: user event number
  int stop = 0;           // 1 once stopped through audio_stop
  int pause = 0;          // countdown of a callback retry
  int stream_delete = 1;  // 1: the stream was opened here and is freed here
  int is_voice = 0;
  double trackpos = 0;    // seconds, last seen
  int poscount = 0;       // frames in a row without the track position moving

  void on_create() override;
  void on_step() override;
  void on_user(int n) override;  // 0: fade_out
  void on_room_end() override;
  void on_destroy() override;

  // Gain to 0 over 40 ms, looping off, callback cleared.
  void fade_out();

 private:
  void end_handling();
  void free_own_stream();
  bool callback_exists() const;
  void run_callback();

  bool faded_ = false;     // fade_out ran
  bool ended_ = false;     // the destroy handler ran
};

}  // namespace pc
