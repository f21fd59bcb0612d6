/*
 * Keeps the one process-wide choice of operating system, desk until os_set() changes it, and
 * converts it to and from text.
 */
#include "platform/services/os.h"

namespace rt {
namespace {
Os g_os = Os::desk;
}

Os os_type() { return g_os; }
void os_set(Os os) { g_os = os; }

// An unknown name returns false and leaves `out` untouched.
bool os_parse(const std::string& name, Os& out) {
  if (name == "desk") out = Os::desk;
  else if (name == "android") out = Os::android;
  else if (name == "ios") out = Os::ios;
  else return false;
  return true;
}

const char* os_name(Os os) {
  switch (os) {
    case Os::android: return "android";
    case Os::ios: return "ios";
    default: return "desk";
  }
}

}  // namespace rt
