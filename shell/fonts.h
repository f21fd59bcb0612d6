// fonts.h: the game's own named fonts beside the runtime's game font and
// fnt_capcha_new, as the asset manifest lists them: font0 (Comfortaa Bold at 24
// pixels), the font of small tags and developer lines, and fnt_age (Comfortaa Bold at
// 56 pixels, filling the year picker's 80-pixel rows). Each is added on first use and
// again after the app restarts (which frees every font).
// Depends on: platform/text/font.h.
#pragma once

namespace pc {

int font0();
int fnt_age();

}  // namespace pc
