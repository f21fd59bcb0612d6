// display.h: the window, its OpenGL ES 3.0 context and the frame's presentation.
//
// Headless runs use SDL's offscreen video driver (EGL on Mesa), so the same GL code
// draws with or without a screen. The window's size is the display size that the
// game reads; the screen port and view live in core/view.h.
// Depends on: SDL2, GLES 3.0, stb_image_write, core/view.h.
#pragma once

#include <string>
#include <vector>

namespace rt {

struct DisplayOptions {
  int width = 1024, height = 576;  // window pixels
  bool headless = false;
  std::string title = "police-chase";
};

// Opens the window and GL context; false (with a debug line) when that fails.
bool display_open(const DisplayOptions& opt);
void display_close();
bool display_is_open();
// Counts the opens: a GL object made under one open is gone after display_close.
int display_generation();

int window_get_width();
int window_get_height();
void window_set_size(int w, int h);
double display_get_dpi_x();
double display_get_dpi_y();

void display_begin_frame();  // binds the window's frame buffer (gfx clears it)
void display_present();      // shows the frame
// Keeps the pixels of the next presented frame for display_screenshot.
void display_keep_next_frame();
// Writes the last kept frame (or the current window pixels) as a PNG.
bool display_screenshot(const std::string& path);
// The same pixels as RGBA, top row first; false without a context.
bool display_get_pixels(std::vector<unsigned char>& rgba, int& w, int& h);

}  // namespace rt
