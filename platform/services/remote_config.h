// remote_config.h: the remote configuration service.
//
// init registers the defaults as one text "key;value;key;value" and starts a fetch
// in the background; the service answers with the reply {"id":"remote_config",
// "fetch": 0 on failure, other on success}. get_double gives a key's value (the
// fetched one, else the registered default), or nothing.
// The desk implementation fetches from a local JSON file named by the setting
// "remote_config_file" (an object of key: number; other values are skipped);
// without one, or when it is no regular file or too large, the fetch fails.
// Depends on: call_log.h, replies.h, io/file_bytes.h.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace rt {

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void init(const std::string& defaults, int arg) = 0;
  virtual std::optional<double> get_double(const std::string& key) = 0;
};

// "a;1;b;2" -> {a:1, b:2}; pairs whose value is no number are skipped.
std::map<std::string, double> parse_config_defaults(const std::string& text);

class DeskRemoteConfig : public RemoteConfig {
 public:
  void init(const std::string& defaults, int arg) override;
  std::optional<double> get_double(const std::string& key) override;

 private:
  std::map<std::string, double> defaults_, fetched_;
};

class RemoteConfigDouble : public RemoteConfig {
 public:
  // Values the service "has fetched"; a key set to nullopt has no value at all.
  std::map<std::string, std::optional<double>> values;
  // When set, init answers with this reply for the next frame (e.g. R"({"id":"remote_config","fetch":1})").
  std::optional<std::string> reply_on_init;

  void init(const std::string& defaults, int arg) override;
  std::optional<double> get_double(const std::string& key) override;

 private:
  std::map<std::string, double> defaults_;
};

}  // namespace rt
