// room_flow.h: changing rooms and fitting the view to the display.
#pragma once

namespace pc {

// Records the target in room_next_ and asks for the change; it happens once the
// calling handler has finished.
void room_goto_ext(int room);
// Plays the screen cover's "start" and changes to `room` when it has closed.
void room_goto_anm(int room);
// Fits the camera view, the screen port and the GUI layer to the display
// (display_w x display_h) and sets deltaW, deltaH, game_w, game_h and gui_sc.
void fitToScreen();

}  // namespace pc
