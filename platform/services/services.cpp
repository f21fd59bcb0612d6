#include "platform/services/services.h"

namespace rt {

Services& services() {
  static Services s;
  return s;
}

void services_install_desk() {
  services().device = std::make_unique<DeskDevice>();
  services().remote_config = std::make_unique<DeskRemoteConfig>();
}

ServiceDoubles services_install_doubles() {
  auto device = std::make_unique<DeviceDouble>();
  auto remote = std::make_unique<RemoteConfigDouble>();
  ServiceDoubles d{device.get(), remote.get()};
  services().device = std::move(device);
  services().remote_config = std::move(remote);
  return d;
}

namespace {
Device& dev() {
  if (!services().device) services().device = std::make_unique<DeskDevice>();
  return *services().device;
}
RemoteConfig& rc() {
  if (!services().remote_config) services().remote_config = std::make_unique<DeskRemoteConfig>();
  return *services().remote_config;
}
}  // namespace

void RemoteConfig_init(const std::string& defaults, int arg) { rc().init(defaults, arg); }
std::optional<double> RemoteConfig_getDouble(const std::string& key) { return rc().get_double(key); }
void ios_start_call() { dev().ios_start_call(); }
void project_start_call(const std::string& project) { dev().project_start_call(project); }
void Rate_new() { dev().rate_new(); }
void ios_rate_prompt() { dev().ios_rate_prompt(); }
void url_open(const std::string& url) { dev().url_open(url); }
std::string os_get_language() { return dev().language_code(); }
bool os_is_network_connected() { return dev().network_connected(); }
void os_powersave_enable(bool allowed) { dev().set_power_saving(allowed); }
void device_double_tap_as_right_click(bool on) { dev().double_tap_as_right_click(on); }

}  // namespace rt
