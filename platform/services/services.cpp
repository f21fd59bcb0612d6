/*
 * Holds one object per outside service in a single shared set of slots and forwards the game-named
 * calls to them. A forwarding call goes through a small accessor that looks up its slot and
 * creates the desk implementation when the slot is empty, so no install step has to come first.
 * Installing desk objects or doubles replaces what the slots held, and clearing empties them; a
 * later forwarding call then fills its slot with a desk object again. References and raw pointers
 * to a service last only as long as its object stays in the slot.
 */
#include "platform/services/services.h"

#include "platform/core/debug.h"

namespace rt {

// The set is built on the first call and lives until the program ends, so callers share the same
// slots and an assignment through the returned reference is seen by later calls.
Services& services() {
  static Services s;
  return s;
}

// Every slot gets a fresh object, even one already filled: the former service is destroyed along
// with whatever state it held, and pointers from an earlier services_install_doubles() no longer
// point to anything.
void services_install_desk() {
  services().device = std::make_unique<DeskDevice>();
  services().remote_config = std::make_unique<DeskRemoteConfig>();
  services().analytics = std::make_unique<DeskAnalytics>();
  services().asset_packs = std::make_unique<DeskAssetPacks>();
  services().ad_network = std::make_unique<DeskAdNetwork>();
  services().admob = std::make_unique<DeskAdMob>();
  services().ipromo = std::make_unique<DeskSinglePromo>();
  services().spromo = std::make_unique<DeskStripPromo>();
  services().packages = std::make_unique<DeskPackageQuery>();
  services().message_box = std::make_unique<DeskMessageBox>();
}

// Assigning an empty set destroys each installed service. Do not keep a reference from one of the
// accessors below across this call.
void services_clear() { services() = Services{}; }

// The slots own the doubles; the returned pointers only let a test set up and inspect them. They
// stay valid until a slot is replaced or cleared.
ServiceDoubles services_install_doubles() {
  auto device = std::make_unique<DeviceDouble>();
  auto remote = std::make_unique<RemoteConfigDouble>();
  auto analytics = std::make_unique<AnalyticsDouble>();
  auto packs = std::make_unique<AssetPacksDouble>();
  auto ads = std::make_unique<AdNetworkDouble>();
  auto admob = std::make_unique<AdMobDouble>();
  auto ipromo = std::make_unique<SinglePromoDouble>();
  auto spromo = std::make_unique<StripPromoDouble>();
  auto installed = std::make_unique<PackageQueryDouble>();
  auto box = std::make_unique<MessageBoxDouble>();
  // The raw pointers must be taken before the moves below, because a moved-from unique_ptr holds
  // null. The values are matched to the fields by position, so their order has to follow the
  // declaration of ServiceDoubles.
  ServiceDoubles d{device.get(), remote.get(), analytics.get(), packs.get(), ads.get(), admob.get(),
                   ipromo.get(), spromo.get(), installed.get(), box.get()};
  services().ipromo = std::move(ipromo);
  services().spromo = std::move(spromo);
  services().packages = std::move(installed);
  services().message_box = std::move(box);
  services().ad_network = std::move(ads);
  services().admob = std::move(admob);
  services().asset_packs = std::move(packs);
  services().device = std::move(device);
  services().remote_config = std::move(remote);
  services().analytics = std::move(analytics);
  return d;
}

namespace {
// The service in `slot`, made the desk one on first use when none was installed.
template <class Desk, class Service>
Service& or_desk(std::unique_ptr<Service>& slot) {
  // Only an empty slot is filled, so an installed double is never replaced here. A test that
  // installs no doubles, or has cleared them, reaches desk objects instead.
  if (!slot) slot = std::make_unique<Desk>();
  return *slot;
}
Device& dev() { return or_desk<DeskDevice>(services().device); }
RemoteConfig& rc() { return or_desk<DeskRemoteConfig>(services().remote_config); }
Analytics& an() { return or_desk<DeskAnalytics>(services().analytics); }
AssetPacks& packs() { return or_desk<DeskAssetPacks>(services().asset_packs); }
AdNetwork& ads() { return or_desk<DeskAdNetwork>(services().ad_network); }
bool url_openable(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "market://", "itms-apps://"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}
AdMobExtension& admob() { return or_desk<DeskAdMob>(services().admob); }
SinglePromo& ipromo() { return or_desk<DeskSinglePromo>(services().ipromo); }
StripPromo& spromo() { return or_desk<DeskStripPromo>(services().spromo); }
PackageQuery& installed_apps() { return or_desk<DeskPackageQuery>(services().packages); }
MessageBox& message_box() { return or_desk<DeskMessageBox>(services().message_box); }
}  // namespace

// The outcome of the fetch is not returned here; it comes later as an asynchronous reply.
void RemoteConfig_init(const std::string& defaults, int arg) { rc().init(defaults, arg); }
// Before init, a newly made desk service has neither fetched values nor defaults, so the result is
// nullopt and the caller needs its own fallback.
std::optional<double> RemoteConfig_getDouble(const std::string& key) { return rc().get_double(key); }
void ios_start_call() { dev().ios_start_call(); }
void project_start_call(const std::string& project) { dev().project_start_call(project); }
void Rate_new() { dev().rate_new(); }
void ios_rate_prompt() { dev().ios_rate_prompt(); }
void url_open(const std::string& url) {
  // Checked here, for every device: nothing but web pages and store pages leaves the app.
  if (!url_openable(url)) {
    // A refusal returns before dev() is called, so it neither creates a device nor shows up in
    // one; the debug line is its only trace.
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
// Takes no directory: whatever a search carries over from find_start is kept by the service
// object, not here, so replacing the service between the two calls loses it.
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
// AdMob has a slot of its own, apart from ad_network. Starting one does not start the other, and
// banner calls must go to the family that was set up.
void admob_init(const std::string& text) { admob().init(text); }
int admob_banner_width() { return admob().banner_width(); }
int admob_banner_height() { return admob().banner_height(); }
void admob_align_banner(int h, int v) { admob().align_banner(h, v); }
void admob_banner_visible(int visible) { admob().banner_visible(visible); }
void admob_load_inter_unit(const std::string& unit) { admob().load_inter_unit(unit); }
void admob_load_banner_unit(const std::string& unit) { admob().load_banner_unit(unit); }
void admob_show_inter() { admob().show_inter(); }
bool admob_banner_shown() { return admob().banner_shown(); }
void ipromo_init(int arg) { ipromo().init(arg); }
bool ipromo_validate() { return ipromo().validate(); }
std::string ipromo_get() { return ipromo().get(); }
double ipromo_getLife() { return ipromo().life(); }
double ipromo_getPause() { return ipromo().pause(); }
std::string ipromo_getLink() { return ipromo().link(); }
std::string ipromo_getImg() { return ipromo().img(); }
bool ipromo_isPlayAds() { return ipromo().is_play_ads(); }
// The ipromo and spromo calls likewise use separate slots, so each needs its own init.
void spromo_init(int arg) { spromo().init(arg); }
int spromo_validate_cnt() { return spromo().validate_cnt(); }
std::string spromo_get() { return spromo().get(); }
std::string spromo_getLink() { return spromo().link(); }
std::string spromo_getImg() { return spromo().img(); }
std::string spromo_cut_bundle(const std::string& link) { return spromo().cut_bundle(link); }
bool RQ_pack(const std::string& package) { return installed_apps().installed(package); }
std::string RQ_get_name() { return installed_apps().own_name(); }
void show_message_async(const std::string& text) { message_box().show_async(text); }
// Reads the slot directly instead of through ads(), so asking never creates a network. The result
// is null when the slot is empty, even if a later ad call would fill it, and also when another
// kind of network such as the double is installed. Callers must check for null and ask again after
// an install or clear.
DeskAdNetwork* desk_ad_network() { return dynamic_cast<DeskAdNetwork*>(services().ad_network.get()); }

}  // namespace rt
