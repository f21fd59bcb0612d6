#include "services/send_event.h"

#include <cstdio>
#include <vector>

#include "platform/services/os.h"
#include "platform/services/services.h"
#include "shell/debug_log.h"

namespace pc {
namespace {

// A JSON string body: quotes, backslashes and control characters escaped, every
// other byte as it is, so an error text can never break or forge the parameters.
std::string escaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string desk_line(const std::string& name, const std::vector<std::string>& v) {
  std::string line = "$$ " + name;
  if (v.empty()) return line;
  for (size_t i = 0; i + 1 < v.size(); ++i) line += "->" + v[i];
  // Three values print with two blanks after the colon.
  line += v.size() == 3 ? ":  " : ": ";
  return line + v.back();
}

}  // namespace

std::string event_json(const std::vector<std::string>& values) {
  if (values.empty()) return "";
  std::string inner = "\"" + escaped(values.back()) + "\"";
  if (values.size() == 1) return "{\"" + escaped(values[0]) + "\":\"\"}";
  for (size_t i = values.size() - 1; i-- > 0;) inner = "{\"" + escaped(values[i]) + "\":" + inner + "}";
  return inner;
}

void send_event_values(std::initializer_list<rt::Value> args) {
  if (args.size() < 1 || args.size() > 6) {
    sd("------ wrong argument count! -------");
    return;
  }
  std::string name = args.begin()->to_text();
  std::vector<std::string> values;
  for (auto it = args.begin() + 1; it != args.end(); ++it) values.push_back(it->to_text());
  if (values.empty())
    rt::Yandex_reportEvent(name);
  else
    rt::Yandex_reportEvent_ext(name, event_json(values));
  if (rt::os_type() == rt::Os::desk) sd(desk_line(name, values));
}

}  // namespace pc
