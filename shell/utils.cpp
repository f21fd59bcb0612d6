// utils.cpp: arrays, numbers from texts, text files and store links.
#include "shell/utils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/io/text_file.h"
#include "shell/debug_log.h"

namespace pc {

int in_array(const ValueArray& arr, const rt::Value& v) { return array_find(arr, v) >= 0 ? 1 : 0; }

int array_find(const ValueArray& arr, const rt::Value& v) {
  for (size_t i = 0; i < arr.size(); ++i)
    if (arr[i] == v) return static_cast<int>(i);
  return -1;
}

ValueArray array_remVals(const ValueArray& arr, const ValueArray& drop) {
  ValueArray out;
  for (const rt::Value& e : arr)
    if (array_find(drop, e) < 0) out.push_back(e);
  return out;
}

std::string text_write_lines(const ValueArray& arr) {
  std::string out;
  for (const rt::Value& e : arr) out += e.to_text() + "\r\n";
  return out;
}

double lecf(double a, double b, double v) {
  if (v < a) return 0;
  if (v > b) return 1;
  // Equal bounds leave no span to divide by: the value stands at the lower end.
  if (b <= a) return 0;
  return (v - a) / (b - a);
}

std::string read_file(const std::string& path) {
  std::optional<std::string> text = rt::file_text_read_all(path);
  if (!text) return "";
  std::string line = text->substr(0, text->find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string extract_bundle(const std::string& link) {
  const size_t at = link.find("=com");
  const std::string tail = at == std::string::npos ? link : link.substr(at + 1);
  sd("CUTTING IPROMO BUNDLE " + tail);
  const size_t amp = tail.find('&');
  if (amp == std::string::npos) return tail;
  const std::string bundle = tail.substr(0, amp);
  sd("CURRENT FINAL BUNDLE =" + bundle);
  return bundle;
}

double safe_real(const rt::Value& v) {
  if (v.is_undefined()) return 0;
  if (!v.is_string()) return std::isnan(v.num()) ? 0 : v.num();
  const std::string& s = v.str();
  if (s.empty()) return 0;
  // A sign, point or exponent is kept only as the first such character after a
  // digit (or at the start), so "--5" reads -5 and the "-" of "1e-5" is dropped.
  std::string kept;
  bool flag = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      kept += c;
      flag = true;
    } else if (c == '+' || c == '-' || c == '.' || c == 'e') {
      if (!flag) continue;
      flag = false;
      if (!(c == 'e' && i == 0)) kept += c;
    }
  }
  if (kept.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(kept.c_str(), &end);
  if (errno == ERANGE || end != kept.c_str() + kept.size() || !std::isfinite(d)) return 0;
  return d;
}

}  // namespace pc
