// fonts.cpp: font0 and fnt_age, as the asset manifest lists them.
#include "shell/fonts.h"

#include "platform/core/handles.h"
#include "platform/text/font.h"

namespace pc {

namespace {

constexpr double font0_size = 24;   // pixels per em at scale 1
constexpr double fnt_age_size = 56;  // pixels per em: digits about 40 pixels tall

int added(int& handle, const char* file, double size) {
  if (!rt::font_exists(handle)) handle = rt::font_add(file, size);
  return handle;
}

}  // namespace

int font0() {
  static int handle = rt::noone;
  return added(handle, "Comfortaa-Bold.ttf", font0_size);
}

int fnt_age() {
  static int handle = rt::noone;
  return added(handle, "Comfortaa-Bold.ttf", fnt_age_size);
}

}  // namespace pc
