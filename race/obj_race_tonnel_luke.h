// obj_race_tonnel_luke.h: a tunnel's sliding lid, the road over one of its ramps.
//
// Closed, its slab (a fixed body) carries the road over the ramp and the car and
// robbers cross it. The entrance lid (`left` 1) reaches left from its fixed end over
// the descending ramp; the tunnel sign's tap makes it `active`, and it slides open
// once the car is within 1600 pixels. The exit lid (`left` 0) reaches right over the
// rising ramp and is active while the car is inside the tunnel within 1024 pixels
// before it. An active lid loses its slab at once and slides 20 pixels a frame
// towards its fixed end; the car passing the fixed end sets the car's and the race
// controller's in_tonel to `left` (in at the entrance, out at the exit), and the exit
// lid then stops where it is. Drawn telescoping: its segments slide over each other
// and stack at the fixed end, a gear turning by the slide. Its sprite is a 1 x 1 box
// scaled to the lid (left of x for the entrance), never drawn: the robbers' box.
// Culled 1024 pixels behind the camera's left edge, and by clear_race.
// Units: room pixels (y down), frames, degrees.
// Depends on: obj_race_control.h (images, sounds, camera, in_tonel), obj_race_car.h,
// platform (physics, gfx), shell (sound).
#pragma once

#include <array>

#include "platform/core/instance.h"

namespace pc {

// Where segment i (0 at the fixed end) of a lid of `length` segments lies, as its
// distance from the fixed end, while the lid still reaches `xoffset` from it; w0 is
// the width of the free end's segment, w1 of a middle one.
double lid_segment_offset(int i, int length, double xoffset, double w0, double w1);
// The lid's full reach: w1 (length - 2) + 2 w0.
double lid_full_length(int length, double w0, double w1);

class obj_race_tonnel_luke : public rt::Instance {
  RT_OBJECT(obj_race_tonnel_luke, rt::Instance)

 public:
  enum Event { ev_build_body = 0 };

  static constexpr double slide = 20;            // pixels a frame while opening
  static constexpr double entrance_reach = 1600; // the entrance slides once the car is this near
  static constexpr double exit_reach = 1024;     // the exit follows in_tonel from this near
  static constexpr double behind = 1024;         // culled this far behind the camera's left edge
  static constexpr double gear_dx = 40, gear_dy = 65;  // the gear, from the fixed end

  ~obj_race_tonnel_luke() override;

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void on_room_start() override;
  void on_user(int n) override;

  // Closes the lid (xoffset = its full length), sizes its box and binds its slab.
  // The creator sets length and left first.
  void build_body();
  // The box's width as drawn: the full reach, negative for the entrance lid.
  double drawn_width() const { return image_xscale; }

  int left = 0;          // 1: the entrance lid
  int length = 7;        // segments
  int active = 0;        // 1 while it is to be open (no slab, sliding)
  double xoffset = 0;    // how far it still reaches from its fixed end
  int fix_grnd_id = -4;  // the slab, -4 none
  std::array<double, 12> coord{};  // the slab's six corners (x, y pairs) in the lid's frame
  int snd_open = -4;     // the opening sound, -4 until it has played
  int car = -4;          // the first obj_race_car
  double w0 = 140, w1 = 140, h = 94;  // segment widths and height, from the images

 private:
  void remove_slab();
  bool opened_sound_ = false;  // the opening sound has been played
};

}  // namespace pc
