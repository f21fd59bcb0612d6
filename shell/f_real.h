// f_real.h: a number read from a text that a service sends for a size.
// Depends on: platform/core/value.h.
#pragma once

#include "platform/core/value.h"

namespace pc {

// Undefined, or a text without any digit: 0. Otherwise every blank (" ") is
// removed and the rest read as a decimal number; a rest that does not read as one
// to its end ("12kB", "1.2.3") or lies out of range gives 0 too. A number value
// stands as it is.
double f_real(const rt::Value& v);

}  // namespace pc
