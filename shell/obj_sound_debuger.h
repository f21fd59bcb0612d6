// obj_sound_debuger.h: a developer aid, the list of the sounds handed to snd_debug
// with their play positions, drawn over the game on the desk build (depth -3000,
// one overlay at most, made only by snd_debug).
//
// Each entry shows "name: position/length" (seconds) in font0 on a half-dark box
// at the view's top-left corner plus (20, 150 + 30 i). Once an entry's sound no
// longer plays, the entry stays 60 frames with "-" as its position and then goes;
// the entries count down in the step on every build, so the list never grows
// without end where nothing is drawn. On the desk an empty list ends the overlay;
// elsewhere it draws nothing and ends with its room.
// Depends on: platform/core, platform/gfx, platform/audio, platform/text/font.h,
// platform/services/os.h, shell/obj_sound.h, shell/text_draw.h, shell/globals.h.
#pragma once

#include <string>
#include <vector>

#include "platform/core/instance.h"

namespace pc {

class obj_sound_debuger : public rt::Instance {
  RT_OBJECT(obj_sound_debuger, rt::Instance)
 public:
  struct Entry {
    int snd = -1;          // the mixer's sound; -1 when snd_debug was given no sound instance
    double length = -1;    // seconds
    std::string name;
    int countdown = -1;    // frames left to show a finished sound; -1 while it plays
  };

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_room_end() override;

  // The text of entry i: "name: position/length", the position "-" once its
  // sound has finished.
  std::string line(size_t i) const;

  std::vector<Entry> snd_list;
  int active = 1;
};

// Frames a finished sound stays listed.
constexpr int sound_debuger_linger = 60;

// With `sound` 1: lists the sound of the obj_sound instance `inst` (its mixer
// sound, length and file name, a file of the data folder by its path inside it;
// -1, -1, "-1" when `inst` is none), making the
// overlay first when there is none. With `sound` 0 it does nothing.
void snd_debug(int inst);

}  // namespace pc
