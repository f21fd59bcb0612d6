// obj_persistent_metrica.h: the analytics pacer: session heartbeat, room funnel,
// per-room time report, first visits and the engagement minutes.
//
// One long-lived instance, made by the start-up sequence after the app controller
// and the language object (it reads the saved game map and the language state).
// Nothing calls into it. Every value it sends is a whole number or a text, printed
// by rt::Value::to_text (whole numbers without a decimal point; a fraction would
// print as the runtime prints it, with up to two decimals).
// Depends on: send_event.h, shell/globals.h (game), text/lang_state.h.
#pragma once

#include <string>

#include "platform/core/instance.h"

namespace pc {

class obj_persistent_metrica : public rt::Instance {
  RT_OBJECT(obj_persistent_metrica, rt::Instance)

 public:
  int room_count = 0;            // counted rooms left in this run
  int room_timer = 0;            // whole seconds since the room clock was last reset
  int session_time_counter = 0;  // frames toward the next whole minute of the run
  int session_time = 0;          // whole minutes of the run

  void on_create() override;
  void on_alarm(int n) override;  // 0 the 10-second heartbeat, 1 the 1-second room clock
  void on_step() override;        // the engagement minutes
  void on_room_start() override;  // first visit, "funnel" "enter"
  void on_room_end() override;    // "funnel" "end", "user_flow"

 private:
  void heartbeat();
};

// The minute of the run after `frames` frames at `room_speed` frames per second:
// the milliseconds rounded up to whole minutes (an exact minute stays as it is).
int run_minute(long frames, int room_speed);

// The short name of a counted room in "user_flow".
std::string room_short_name(int room);

}  // namespace pc
