// services.h: the outside services the game reaches, one object per service, and
// the calls with the game's own names. The desk build installs the desk
// implementations; the test harness installs the doubles instead.
// Later services (ads, analytics, asset packs, promotion) join the same way.
// Depends on: device.h, remote_config.h, analytics.h, asset_packs.h, ad_network.h,
// promo.h, package_query.h, message_box.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/analytics.h"
#include "platform/services/asset_packs.h"
#include "platform/services/device.h"
#include "platform/services/message_box.h"
#include "platform/services/package_query.h"
#include "platform/services/promo.h"
#include "platform/services/remote_config.h"

namespace rt {

struct Services {
  std::unique_ptr<Device> device;
  std::unique_ptr<RemoteConfig> remote_config;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<AssetPacks> asset_packs;
  std::unique_ptr<AdNetwork> ad_network;
  std::unique_ptr<AdMobExtension> admob;
  std::unique_ptr<SinglePromo> ipromo;
  std::unique_ptr<StripPromo> spromo;
  std::unique_ptr<PackageQuery> packages;
  std::unique_ptr<MessageBox> message_box;
};

Services& services();
void services_install_desk();

struct ServiceDoubles {
  DeviceDouble* device;
  RemoteConfigDouble* remote_config;
  AnalyticsDouble* analytics;
  AssetPacksDouble* asset_packs;
  AdNetworkDouble* ad_network;
  AdMobDouble* admob;
  SinglePromoDouble* ipromo;
  StripPromoDouble* spromo;
  PackageQueryDouble* packages;
  MessageBoxDouble* message_box;
};
ServiceDoubles services_install_doubles();

// ---- the calls, with the game's names ----
void RemoteConfig_init(const std::string& defaults, int arg);
std::optional<double> RemoteConfig_getDouble(const std::string& key);
void ios_start_call();
void project_start_call(const std::string& project);
void Rate_new();
void ios_rate_prompt();
// Opens a web page ("http://", "https://") or a store page ("market://",
// "itms-apps://") through the device; any other address is refused with the debug
// line "url refused: " + url and reaches no device.
void url_open(const std::string& url);
std::string os_get_language();
// The year of the device's local date (desk: the setting `year` when given).
int current_year();
bool os_is_network_connected();
void os_powersave_enable(bool allowed);
void device_double_tap_as_right_click(bool on);
void Yandex_reportEvent(const std::string& name);
void Yandex_reportEvent_ext(const std::string& name, const std::string& json);
void FireBase_AnalyticsEvent(const std::string& name);
void FireBase_SetUserProperty(const std::string& name, const std::string& value);
std::string remote_assets_check(const std::string& name);
// `required`: files the pack must hold to be of use (AssetPacks::download).
std::string remote_assets_download(const std::string& name, const std::vector<std::string>& required = {});
void remote_assets_cancel();
std::string remote_assets_find_start(const std::string& dir);
std::string remote_assets_find_next();
void remote_assets_scan();
std::string remote_assets_local_config_id();
void IronSource_Init(const std::string& app_key, int arg);
void IronSource_LoadInterstitial();
void IronSource_ShowInterstitial(const std::string& placement);
void IronSource_AddBanner();
void IronSource_RemoveBanner();
int IronSource_getBanner();
int IronSource_GetBannerWidth();
int IronSource_GetBannerHeight();
void IronSource_SetBannerPos(int h, int v);
void IronSource_SetBannerVisibility(int visible);
bool IronSource_BannerOnDisplay();
std::string IronSource_readConsent();
void IronSource_setAge(double years);
void admob_init(const std::string& text);
int admob_banner_width();
int admob_banner_height();
void admob_align_banner(int h, int v);
void admob_banner_visible(int visible);
void admob_load_inter_unit(const std::string& unit);
void admob_load_banner_unit(const std::string& unit);
void admob_show_inter();
bool admob_banner_shown();
void ipromo_init(int arg);
bool ipromo_validate();
std::string ipromo_get();
double ipromo_getLife();
double ipromo_getPause();
std::string ipromo_getLink();
std::string ipromo_getImg();
bool ipromo_isPlayAds();
void spromo_init(int arg);
int spromo_validate_cnt();
std::string spromo_get();
std::string spromo_getLink();
std::string spromo_getImg();
std::string spromo_cut_bundle(const std::string& link);
bool RQ_pack(const std::string& package);
std::string RQ_get_name();
void show_message_async(const std::string& text);
// The desk network when it is the one installed (its card and banner are drawn by the app).
DeskAdNetwork* desk_ad_network();
// Removes every installed service (the harness and the app's end).
void services_clear();

}  // namespace rt
