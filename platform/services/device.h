// device.h: the phone platform's small services: network test, power saving, the
// device's language, the current year, opening a URL, the store's rating prompt,
// the start-up calls into platform extensions and the notice that the built-in
// files are in place.
//
// DeskDevice is what the desk build uses; DeviceDouble records every call (in
// service_calls()) and answers what a test sets.
// Depends on: call_log.h, replies.h, os.h.
#pragma once

#include <string>

namespace rt {

class Device {
 public:
  virtual ~Device() = default;
  virtual bool network_connected() = 0;
  // true lets the screen sleep, false keeps it awake.
  virtual void set_power_saving(bool allowed) = 0;
  // Two-letter code of the device's language ("en", "ru", ...).
  virtual std::string language_code() = 0;
  // The year of the device's local date (2027, ...).
  virtual int current_year() = 0;
  // Only what rt::url_open lets through (web and store addresses).
  virtual void url_open(const std::string& url) = 0;
  virtual void ios_start_call() = 0;
  virtual void project_start_call(const std::string& project) = 0;
  virtual void rate_new() = 0;         // the store's rating prompt on Android
  virtual void ios_rate_prompt() = 0;  // and on iOS
  // Called once when the app has started; on Android the platform then answers
  // with the reply {"id":"assets_copy"} once the built-in files are in place.
  virtual void app_started() = 0;
  // Turns the runtime's reading of a double tap as a right click on or off.
  virtual void double_tap_as_right_click(bool on) = 0;
};

class DeskDevice : public Device {
 public:
  bool network_connected() override;
  void set_power_saving(bool allowed) override;
  std::string language_code() override;
  // The setting `year` when it is a number, else the local date's year.
  int current_year() override;
  // The system's browser through SDL; with the setting desk_open_urls=0 (or no
  // video) only the debug line "url: " + url.
  void url_open(const std::string& url) override;
  void ios_start_call() override {}
  void project_start_call(const std::string&) override {}
  void rate_new() override;
  void ios_rate_prompt() override;
  void app_started() override;
  void double_tap_as_right_click(bool) override {}
};

class DeviceDouble : public Device {
 public:
  // Answers a test sets.
  bool online = true;
  std::string language = "en";
  int year = 2027;
  // When true, app_started() on Android queues "assets_copy" for the next frame;
  // a test that wants to deliver it itself (or never) clears this.
  bool auto_assets_copy = true;

  bool network_connected() override;
  void set_power_saving(bool allowed) override;
  std::string language_code() override;
  int current_year() override;
  void url_open(const std::string& url) override;
  void ios_start_call() override;
  void project_start_call(const std::string& project) override;
  void rate_new() override;
  void ios_rate_prompt() override;
  void app_started() override;
  void double_tap_as_right_click(bool on) override;
};

// Two-letter language of a locale text such as "pt_BR.UTF-8" ("" when none).
std::string language_of_locale(const std::string& locale);

}  // namespace rt
