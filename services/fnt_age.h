// fnt_age.h: the age gate's year font: Comfortaa Bold at a size that fills the year
// picker's 80-pixel rows. Added once, on first use.
// Depends on: platform/text/font.h.
#pragma once

namespace pc {

int fnt_age();

}  // namespace pc
