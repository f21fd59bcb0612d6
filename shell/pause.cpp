// pause.cpp: pausing the race. The pause room does not exist yet; until it does,
// pause_game leaves the race running and only notes the request.
// Depends on: debug_log.h.
#include "shell/pause.h"

#include "shell/debug_log.h"

namespace pc {

void pause_game() { sd("pause_game"); }

}  // namespace pc
