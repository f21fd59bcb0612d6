// pause.h: freezing a room behind the pause room and coming back to it.
//
// pause_game freezes the current room whole (its instances, sounds and camera view
// keep their state), takes a small blurred snapshot of the last drawn frame, pauses
// every sound and enters the pause room rm_pause. unpause_game always goes back to
// the frozen room first; the app controller's room start there resumes the sounds
// and goes on to after_pause_room when that is another room.
// Globals (globals.h): pause_room, pause_blur, after_pause_room, restart, gallery,
// blur_surf_1, blur_surf_2.
// Depends on: platform/core (world, rooms), obj_sound.h, platform/gfx (application surface,
// surfaces, shd_blur_5), platform/audio, room_flow.h, sprites.h, globals.h.
#pragma once

namespace pc {

// Freezes the current room and goes to the pause room. Does nothing in the pause
// room itself, which never freezes.
void pause_game();
// Leaves the pause room for the frozen room; with a room, goes on from there to it.
// Frees the snapshot.
void unpause_game();
void unpause_game(int room);
// Frees the snapshot pause_blur: on the way back, and when the pause room's
// controller ends otherwise (an app restart in the pause room).
void free_pause_snapshot();
// A new sprite `w` pixels wide (origin top-left) with a blurred, opaque copy of the
// last drawn frame, its height after the frame's shape; -1 when there is no frame.
// The caller owns it.
int get_blur_back(int w);
// Opens the pause room in gallery mode. Nothing calls it.
void open_gallery();

// Marks every sound instance stopped and removes it, then stops all audio: the
// pause room's restart and gallery tiles, and the return on the way to another room.
void stop_every_sound();

// The frozen room's camera view as pause_game found it, put back on the return
// (the pause room fits the view to itself meanwhile). Nothing when there is none.
void restore_paused_view();

}  // namespace pc
