// ad_desk_view.h: the desk ad network on the screen. The app attaches it once; it
// draws the TEST BANNER strip while the banner is on display and the TEST AD card
// over everything else, and lets the card take every touch and key while open.
// Nothing happens unless the desk network is the installed one.
// Depends on: ad_network.h, services.h, gfx/gfx.h, text/font.h, input/input.h.
#pragma once

namespace rt {

class World;

void desk_ads_attach(World& w);

}  // namespace rt
