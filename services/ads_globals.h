// ads_globals.h: the shared state of the ads, age-gate and promotion subsystem.
#pragma once

#include <vector>

namespace pc {

extern int ad;               // ads enabled (1); the ad manager and the promotion widgets idle at 0
extern int show_age_window;  // 0 no age gate wanted, 1 the ad network asked for it, 2 it was opened
extern int USE_INTER;        // interstitials in use; the ad manager sets 1 at creation
extern int USE_BANNER;       // the banner in use; the ad manager sets 1 at creation
extern std::vector<int> ads_list;  // rooms with a banner, as the AdMob manager keeps them
extern int banner_time;      // frames between the AdMob manager's banner loads

void reset_ads_globals();

}  // namespace pc
