#include "race/random_insp.h"

#include <string>

#include "platform/core/random.h"
#include "shell/sound.h"

namespace pc {

int prev_insp = 0;

void reset_race_globals() { prev_insp = 0; }

int randomInsp() {
  // Number 5 has no voice. Draw from the numbers still allowed, each as likely.
  int allowed[10];
  int n = 0;
  for (int k = 1; k <= 10; ++k)
    if (k != 5 && k != prev_insp) allowed[n++] = k;
  prev_insp = allowed[rt::irandom_range(0, n - 1)];
  // The nine voices are listed one by one in the asset manifest.
  const std::string voice = "common/gc_inspiration_" + std::to_string(prev_insp);
  return voice_play(0, voice);
}

}  // namespace pc
