// fonts.h: the game's own named fonts beside the runtime's game font and
// fnt_capcha_new: font0 (Comfortaa Bold at 24 pixels), the font of small tags.
// Loaded on first use and again after the app restarts (which frees every font).
// Depends on: platform/text/font.h.
#pragma once

namespace pc {

int font0();

}  // namespace pc
