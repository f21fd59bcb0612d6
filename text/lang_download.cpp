/*
 * Reads the answer from the live loaders themselves, so with no world or no loader it is false.
 */
#include "text/lang_download.h"

#include "platform/core/world.h"
#include "text/obj_loader.h"

namespace pc {

bool language_download_running() {
  rt::World* w = rt::World::current();
  if (!w) return false;
  for (obj_loader* l : w->all<obj_loader>())
    if (l->loading == 1) return true;
  return false;
}

}  // namespace pc
