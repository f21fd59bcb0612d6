// view.h: where the room is seen: the camera view (room pixels), the screen port
// (window pixels) and the GUI layer's size (GUI units). Written by the drawing
// layer and the game's screen fitting, read by input to map pointers into the room.
#pragma once

namespace rt {

struct ViewState {
  double view_x = 0, view_y = 0;      // room pixels, top-left of the camera view
  double view_w = 1024, view_h = 576; // room pixels
  int port_w = 1024, port_h = 576;    // window pixels the view is shown in
  double gui_w = 1024, gui_h = 576;   // GUI units across the port
};

ViewState& view_state();

}  // namespace rt
