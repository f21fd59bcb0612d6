// ads_globals.h: the shared state of the ads, age-gate and promotion subsystem.
#pragma once

namespace pc {

extern int ad;               // ads enabled (1); the ad manager and the promotion widgets idle at 0
extern int show_age_window;  // 0 no age gate wanted, 1 the ad network asked for it, 2 it was opened

void reset_ads_globals();

}  // namespace pc
