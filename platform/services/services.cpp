#include "platform/services/services.h"

#include "platform/core/debug.h"

namespace rt {

Services& services() {
  static Services s;
  return s;
}

void services_install_desk() {
  services().device = std::make_unique<DeskDevice>();
  services().remote_config = std::make_unique<DeskRemoteConfig>();
  services().analytics = std::make_unique<DeskAnalytics>();
  services().asset_packs = std::make_unique<DeskAssetPacks>();
  services().ad_network = std::make_unique<DeskAdNetwork>();
  services().admob = std::make_unique<DeskAdMob>();
}

void services_clear() { services() = Services{}; }

ServiceDoubles services_install_doubles() {
  auto device = std::make_unique<DeviceDouble>();
  auto remote = std::make_unique<RemoteConfigDouble>();
  auto analytics = std::make_unique<AnalyticsDouble>();
  auto packs = std::make_unique<AssetPacksDouble>();
  auto ads = std::make_unique<AdNetworkDouble>();
  auto admob = std::make_unique<AdMobDouble>();
  ServiceDoubles d{device.get(), remote.get(), analytics.get(), packs.get(), ads.get(), admob.get()};
  services().ad_network = std::move(ads);
  services().admob = std::move(admob);
  services().asset_packs = std::move(packs);
  services().device = std::move(device);
  services().remote_config = std::move(remote);
  services().analytics = std::move(analytics);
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
Analytics& an() {
  if (!services().analytics) services().analytics = std::make_unique<DeskAnalytics>();
  return *services().analytics;
}
AssetPacks& packs() {
  if (!services().asset_packs) services().asset_packs = std::make_unique<DeskAssetPacks>();
  return *services().asset_packs;
}
AdNetwork& ads() {
  if (!services().ad_network) services().ad_network = std::make_unique<DeskAdNetwork>();
  return *services().ad_network;
}
bool url_openable(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "market://", "itms-apps://"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}
AdMobExtension& admob() {
  if (!services().admob) services().admob = std::make_unique<DeskAdMob>();
  return *services().admob;
}
}  // namespace

void RemoteConfig_init(const std::string& defaults, int arg) { rc().init(defaults, arg); }
std::optional<double> RemoteConfig_getDouble(const std::string& key) { return rc().get_double(key); }
void ios_start_call() { dev().ios_start_call(); }
void project_start_call(const std::string& project) { dev().project_start_call(project); }
void Rate_new() { dev().rate_new(); }
void ios_rate_prompt() { dev().ios_rate_prompt(); }
void url_open(const std::string& url) {
  // Checked here, for every device: nothing but web pages and store pages leaves the app.
  if (!url_openable(url)) {
    debug_message("url refused: " + url);
    return;
  }
  dev().url_open(url);
}
std::string os_get_language() { return dev().language_code(); }
int current_year() { return dev().current_year(); }
bool os_is_network_connected() { return dev().network_connected(); }
void os_powersave_enable(bool allowed) { dev().set_power_saving(allowed); }
void device_double_tap_as_right_click(bool on) { dev().double_tap_as_right_click(on); }
void Yandex_reportEvent(const std::string& name) { an().report_event(name); }
void Yandex_reportEvent_ext(const std::string& name, const std::string& json) { an().report_event_ext(name, json); }
void FireBase_AnalyticsEvent(const std::string& name) { an().firebase_event(name); }
void FireBase_SetUserProperty(const std::string& name, const std::string& value) {
  an().firebase_user_property(name, value);
}
std::string remote_assets_check(const std::string& name) { return packs().check(name); }
std::string remote_assets_download(const std::string& name, const std::vector<std::string>& required) {
  return packs().download(name, required);
}
void remote_assets_cancel() { packs().cancel(); }
std::string remote_assets_find_start(const std::string& dir) { return packs().find_start(dir); }
std::string remote_assets_find_next() { return packs().find_next(); }
void remote_assets_scan() { packs().scan(); }
std::string remote_assets_local_config_id() { return packs().local_config_id(); }
void IronSource_Init(const std::string& app_key, int arg) { ads().init(app_key, arg); }
void IronSource_LoadInterstitial() { ads().load_interstitial(); }
void IronSource_ShowInterstitial(const std::string& placement) { ads().show_interstitial(placement); }
void IronSource_AddBanner() { ads().add_banner(); }
void IronSource_RemoveBanner() { ads().remove_banner(); }
int IronSource_getBanner() { return ads().get_banner(); }
int IronSource_GetBannerWidth() { return ads().banner_width(); }
int IronSource_GetBannerHeight() { return ads().banner_height(); }
void IronSource_SetBannerPos(int h, int v) { ads().set_banner_pos(h, v); }
void IronSource_SetBannerVisibility(int visible) { ads().set_banner_visibility(visible); }
bool IronSource_BannerOnDisplay() { return ads().banner_on_display(); }
std::string IronSource_readConsent() { return ads().read_consent(); }
void IronSource_setAge(double years) { ads().set_age(years); }
void admob_init(const std::string& text) { admob().init(text); }
int admob_banner_width() { return admob().banner_width(); }
int admob_banner_height() { return admob().banner_height(); }
void admob_align_banner(int h, int v) { admob().align_banner(h, v); }
void admob_banner_visible(int visible) { admob().banner_visible(visible); }
void admob_load_inter_unit(const std::string& unit) { admob().load_inter_unit(unit); }
void admob_load_banner_unit(const std::string& unit) { admob().load_banner_unit(unit); }
void admob_show_inter() { admob().show_inter(); }
bool admob_banner_shown() { return admob().banner_shown(); }
DeskAdNetwork* desk_ad_network() { return dynamic_cast<DeskAdNetwork*>(services().ad_network.get()); }

}  // namespace rt
