/*
 * Defines the shared ad variables; reset_ads_globals repeats their initial values, so change both
 * together.
 */
#include "services/ads_globals.h"

namespace pc {

int ad = 1;
int show_age_window = 0;
int USE_INTER = 0;
int USE_BANNER = 0;
std::vector<int> ads_list;
int banner_time = 0;

void reset_ads_globals() {
  ad = 1;
  show_age_window = 0;
  USE_INTER = 0;
  USE_BANNER = 0;
  ads_list.clear();
  banner_time = 0;
}

}  // namespace pc
