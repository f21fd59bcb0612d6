// analytics.h: the two analytics services the game reports to: the AppMetrica
// event service and Firebase Analytics.
//
// DeskAnalytics appends every call as one JSON line to "analytics.jsonl" in the
// app's file area (the desk build's record of what would have been sent);
// AnalyticsDouble records each call in service_calls().
// Depends on: call_log.h, io/text_file.h.
#pragma once

#include <string>

namespace rt {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void report_event(const std::string& name) = 0;
  virtual void report_event_ext(const std::string& name, const std::string& json) = 0;
  virtual void firebase_event(const std::string& name) = 0;
  virtual void firebase_user_property(const std::string& name, const std::string& value) = 0;
};

class DeskAnalytics : public Analytics {
 public:
  void report_event(const std::string& name) override;
  void report_event_ext(const std::string& name, const std::string& json) override;
  void firebase_event(const std::string& name) override;
  void firebase_user_property(const std::string& name, const std::string& value) override;
};

class AnalyticsDouble : public Analytics {
 public:
  void report_event(const std::string& name) override;
  void report_event_ext(const std::string& name, const std::string& json) override;
  void firebase_event(const std::string& name) override;
  void firebase_user_property(const std::string& name, const std::string& value) override;
};

}  // namespace rt
