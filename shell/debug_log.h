// debug_log.h: the game's debug lines.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/value.h"

namespace pc {

// Writes the value, as text, as one debug line; always 1, so it may stand in an expression.
int sd(const rt::Value& text);

// Writes each value as one line, in order.
void dlog(std::initializer_list<rt::Value> values);
template <class... T>
void dlog(const T&... values) {
  dlog({rt::Value(values)...});
}

}  // namespace pc
