#include "services/fnt_age.h"

#include "platform/core/handles.h"
#include "platform/text/font.h"

namespace pc {

namespace {
constexpr double fnt_age_size = 56;  // pixels per em: digits about 40 pixels tall
int g_fnt_age = rt::noone;
}  // namespace

int fnt_age() {
  if (!rt::font_exists(g_fnt_age)) g_fnt_age = rt::font_add("Comfortaa-Bold.ttf", fnt_age_size);
  return g_fnt_age;
}

}  // namespace pc
