/*
 * Appends each desk analytics call as one JSON line to a file in the file area, while the double
 * passes the same calls to the shared call log. Nothing is kept between calls: append_line()
 * opens, writes and closes each time.
 */
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/io/file_area.h"
#include "platform/services/call_log.h"

namespace rt {
namespace {

// One line per call; appended, so a crash loses at most the line being written.
void append_line(const nlohmann::json& j) {
  auto path = area_path("analytics.jsonl");
  // Without a path, or when the open fails, the event is dropped and the game goes on.
  if (!path) return;
  // Names come from the caller; without the replace handler, dump() throws on text that is not
  // valid UTF-8.
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t n = ::write(fd, line.data(), line.size());
  (void)n;
  ::close(fd);
}

}  // namespace

void DeskAnalytics::report_event(const std::string& name) {
  append_line({{"service", "appmetrica"}, {"event", name}});
}
void DeskAnalytics::report_event_ext(const std::string& name, const std::string& json) {
  // The parameters stay a text, not a nested object: {"a":1} is written as "params":"{\"a\":1}".
  append_line({{"service", "appmetrica"}, {"event", name}, {"params", json}});
}
void DeskAnalytics::firebase_event(const std::string& name) {
  append_line({{"service", "firebase"}, {"event", name}});
}
void DeskAnalytics::firebase_user_property(const std::string& name, const std::string& value) {
  append_line({{"service", "firebase"}, {"user_property", name}, {"value", value}});
}

void AnalyticsDouble::report_event(const std::string& name) { service_calls().record("Yandex_reportEvent", {name}); }
void AnalyticsDouble::report_event_ext(const std::string& name, const std::string& json) {
  service_calls().record("Yandex_reportEvent_ext", {name, json});
}
void AnalyticsDouble::firebase_event(const std::string& name) {
  service_calls().record("FireBase_AnalyticsEvent", {name});
}
void AnalyticsDouble::firebase_user_property(const std::string& name, const std::string& value) {
  service_calls().record("FireBase_SetUserProperty", {name, value});
}

}  // namespace rt
