// f_real.cpp: reading a size sent as text.
#include "shell/f_real.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pc {

double f_real(const rt::Value& v) {
  if (v.is_number()) return std::isfinite(v.num()) ? v.num() : 0;
  if (!v.is_string()) return 0;
  std::string s;
  bool digit = false;
  for (char c : v.str()) {
    if (c == ' ') continue;
    digit = digit || std::isdigit(static_cast<unsigned char>(c));
    s += c;
  }
  if (!digit) return 0;
  // strtod would also take leading white space, hex and "inf": only a plain
  // decimal number read to its end counts.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return 0;
  errno = 0;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(d)) return 0;
  return d;
}

}  // namespace pc
