/*
 * Both functions convert with to_text() and make one rt::debug_message call per value, unfiltered.
 */
#include "shell/debug_log.h"

#include "platform/core/debug.h"

namespace pc {

int sd(const rt::Value& text) {
  rt::debug_message(text.to_text());
  return 1;
}

void dlog(std::initializer_list<rt::Value> values) {
  for (const rt::Value& v : values) rt::debug_message(v.to_text());
}

}  // namespace pc
