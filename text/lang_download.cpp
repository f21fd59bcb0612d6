#include "text/lang_download.h"

namespace pc {

// The language room's loader reports its downloads here once it exists; until
// then no download can run.
bool language_download_running() { return false; }

}  // namespace pc
