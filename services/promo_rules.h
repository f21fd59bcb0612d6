// promo_rules.h: what the promotion widgets share: which links they may open, how a
// service's seconds become frames, and the app's own package identifier.
#pragma once

#include <string>

namespace pc {

// Only https pages and the two store schemes (market://, itms-apps://).
bool promo_link_allowed(const std::string& url);
// Opens an allowed link (true); any other is logged as "promo link refused: " + url
// and left alone (false).
bool promo_url_open(const std::string& url);
// Offline (internet_state 0): shows the no-internet notice at the room's centre,
// unless one shows already, and answers true; online it does nothing (false).
bool promo_offline_notice();
// A service's time in seconds as frames of the current room speed. Anything that is
// not a finite time of at least one frame gives `fallback_frames`; a huge one stops
// at the largest alarm, so the timer it arms always runs out.
int promo_frames(double seconds, int fallback_frames);

// The app's own package identifier: on Android the running package's name; elsewhere
// the store identifier (setting "app_store_id"), with "ios." before it on iOS.
std::string RQ_get_pack();

}  // namespace pc
