// fonts.cpp: font0, as the asset manifest lists it.
#include "shell/fonts.h"

#include "platform/text/font.h"

namespace pc {

namespace {
constexpr double font0_size = 24;  // pixels per em at scale 1
}

int font0() {
  static int handle = -4;
  if (!rt::font_exists(handle)) handle = rt::font_add("Comfortaa-Bold.ttf", font0_size);
  return handle;
}

}  // namespace pc
