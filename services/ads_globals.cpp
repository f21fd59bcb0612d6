#include "services/ads_globals.h"

namespace pc {

int ad = 1;
int show_age_window = 0;

void reset_ads_globals() {
  ad = 1;
  show_age_window = 0;
}

}  // namespace pc
