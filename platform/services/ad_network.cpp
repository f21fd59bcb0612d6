/*
 * Gives the ad services something to talk to without a real ad network: doubles that log every
 * call and answer from plain state, and a desk network that acts out loading, showing and closing
 * ads. Outcomes reach the game as JSON text queued with reply_soon or reply_at, not as return
 * values. In the desk network, init must come first, then load_interstitial, then
 * show_interstitial, which opens the card; the card counts down by frames and queues the closing
 * replies itself. Banner calls change one shared state that banner_box turns into a screen
 * rectangle.
 */
#include "platform/services/ad_network.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/io/file_bytes.h"
#include "platform/services/call_log.h"
#include "platform/services/replies.h"

namespace rt {
namespace {

// Without a current World the frame counts as 0, so reply times are then measured from 0.
long now() { return World::current() ? World::current()->frame_number() : 0; }
// Always positive: a missing World or a room speed of 0 or less gives 60.
int speed() {
  World* w = World::current();
  int s = w ? w->room_speed() : 60;
  return s > 0 ? s : 60;
}

const char* const desk_name = "desk_test";

// The parts are pasted in without JSON escaping, so pass only text free of quotes and backslashes,
// as the literals used here are.
std::string mediation_step(const std::string& act) {
  return R"({"type":"mediation","act":")" + act + R"(","name":")" + desk_name + R"("})";
}
std::string iron_source(const std::string& type, const std::string& action, int sta) {
  return R"({"id":"iron_source","type":")" + type + R"(","action":")" + action + R"(","sta":)" +
         std::to_string(sta) + "}";
}

}  // namespace

// ---- the ad_replies file ----

AdRepliesFile read_ad_replies(const std::string& path) {
  AdRepliesFile out;
  std::optional<std::string> text = read_file_bytes(path);
  if (!text) {
    out.error = "ad_replies: no readable file of at most " + std::to_string(max_small_file_bytes) +
                " bytes: " + path;
    return out;
  }
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // line tests.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    out.error = "ad_replies: not a JSON array: " + path;
    return out;
  }
  // Collected apart from out, so that one bad entry rejects the whole file: a result with an error
  // never carries some of the replies.
  std::vector<std::string> replies;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_object()) {
      out.error = "ad_replies: entry " + std::to_string(i) + " is no object: " + path;
      return out;
    }
    replies.push_back(j[i].dump());
  }
  out.replies = std::move(replies);
  return out;
}

// ---- the double ----

void AdNetworkDouble::reply(long frame, std::optional<std::string> json) { reply_at(frame, std::move(json)); }

void AdNetworkDouble::init(const std::string& app_key, int arg) {
  service_calls().record("IronSource_Init", {app_key, arg});
}
void AdNetworkDouble::load_interstitial() { service_calls().record("IronSource_LoadInterstitial"); }
void AdNetworkDouble::show_interstitial(const std::string& placement) {
  service_calls().record("IronSource_ShowInterstitial", {placement});
}
// The banner counts as loaded at once and no reply is queued; replies come only through reply().
void AdNetworkDouble::add_banner() {
  service_calls().record("IronSource_AddBanner");
  banner.loaded = true;
  banner.width = banner_w;
  banner.height = banner_h;
}
// Position and visibility return to their defaults along with the loaded flag and the size.
void AdNetworkDouble::remove_banner() {
  service_calls().record("IronSource_RemoveBanner");
  banner = AdBannerState{};
}
int AdNetworkDouble::get_banner() {
  service_calls().record("IronSource_getBanner");
  return banner.loaded ? 1 : 0;
}
int AdNetworkDouble::banner_width() {
  service_calls().record("IronSource_GetBannerWidth");
  return banner.width;
}
int AdNetworkDouble::banner_height() {
  service_calls().record("IronSource_GetBannerHeight");
  return banner.height;
}
void AdNetworkDouble::set_banner_pos(int h, int v) {
  service_calls().record("IronSource_SetBannerPos", {h, v});
  banner.pos_h = h;
  banner.pos_v = v;
}
void AdNetworkDouble::set_banner_visibility(int visible) {
  service_calls().record("IronSource_SetBannerVisibility", {visible});
  banner.visible = visible != 0;
}
// Asking is logged too, so polling this adds an entry each time.
bool AdNetworkDouble::banner_on_display() {
  service_calls().record("IronSource_BannerOnDisplay");
  return banner.loaded && banner.visible;
}
std::string AdNetworkDouble::read_consent() {
  service_calls().record("IronSource_readConsent");
  return consent;
}
void AdNetworkDouble::set_age(double years) {
  service_calls().record("IronSource_setAge", {years});
  age = years;
}

// ---- the desk card ----

void DeskAdCard::show(int display_w, int display_h, int room_speed) {
  open_ = true;
  display_w_ = display_w;
  display_h_ = display_h;
  // Kept for the whole showing, so the countdown and seconds_left use the same rate even if the
  // room speed changes meanwhile.
  room_speed_ = room_speed > 0 ? room_speed : 60;
  frames_left_ = 5 * room_speed_;
}

// Rounds up, so the card never shows 0 while open: at 60 frames per second, 300 and 241 frames
// left give 5, 240 gives 4 and 1 gives 1.
int DeskAdCard::seconds_left() const { return open_ ? (frames_left_ + room_speed_ - 1) / room_speed_ : 0; }

// Centred, and shrunk to the display where that is smaller than the card.
void DeskAdCard::card_box(int& x, int& y, int& w, int& h) const {
  w = std::min(width, display_w_);
  h = std::min(height, display_h_);
  x = (display_w_ - w) / 2;
  y = (display_h_ - h) / 2;
}

// The card's top right corner. Drawing and touch both take the box from here, so they agree.
void DeskAdCard::close_box(int& x, int& y, int& w, int& h) const {
  int cx, cy, cw, ch;
  card_box(cx, cy, cw, ch);
  w = h = close_size;
  x = cx + cw - close_size;
  y = cy;
}

// Callers check open_ first, so each showing queues this pair of replies once, whether a touch,
// the back key or the countdown ended it.
void DeskAdCard::close() {
  open_ = false;
  frames_left_ = 0;
  reply_soon(mediation_step("inter_closed"));
  reply_soon(iron_source("inter", "close", 1));
}

// True means the card took the touch, even one that missed the close box. The right and lower
// edges are outside: a box at 100 that is 40 wide takes 100 to 139.
bool DeskAdCard::touch(int x, int y) {
  if (!open_) return false;
  int bx, by, bw, bh;
  close_box(bx, by, bw, bh);
  if (x >= bx && x < bx + bw && y >= by && y < by + bh) close();
  return true;
}

bool DeskAdCard::key(int, bool is_back) {
  if (!open_) return false;
  if (is_back) close();
  return true;
}

// Call once per frame. Opened at 60 frames per second, the card closes itself on the 300th call;
// after a touch or key has closed it, this does nothing.
void DeskAdCard::step() {
  if (!open_) return;
  if (--frames_left_ <= 0) close();
}

// ---- the desk network ----

DeskAdNetwork::Mode DeskAdNetwork::mode_from_setting() {
  // Looked up again at every call; any value but nofill and silent counts as test.
  std::string m = setting("ad_desk", "test");
  if (m == "nofill") return Mode::nofill;
  if (m == "silent") return Mode::silent;
  return Mode::test;
}

bool DeskAdNetwork::answers() const { return initialized_ && mode_from_setting() != Mode::silent; }

void DeskAdNetwork::init(const std::string&, int) {
  if (initialized_) return;
  // Set before answers(), which tests it. An init in silent mode therefore uses up the only one:
  // later calls return above and queue nothing.
  initialized_ = true;
  if (!answers()) return;
  std::vector<std::string> extra;
  std::string path = setting("ad_replies", "");
  if (!path.empty()) {
    AdRepliesFile f = read_ad_replies(path);
    // A bad file costs only the extra replies; the initialized reply is still queued, ahead of
    // them.
    if (!f.error.empty())
      debug_message(f.error);
    else
      extra = std::move(f.replies);
  }
  reply_soon(R"({"id":9817,"type":"initialized"})");
  for (auto& r : extra) reply_soon(r);
}

void DeskAdNetwork::load_interstitial() {
  if (!answers()) return;
  bool fill = mode_from_setting() == Mode::test;
  reply_soon(mediation_step("inter_start_load"));
  // Half a second ahead: from frame 100 at 60 frames per second, frame 130.
  long at = now() + speed() / 2;
  if (fill) {
    // Raised now, while the replies wait for their frame, so a show in between is granted.
    inter_loaded_ = true;
    reply_at(at, mediation_step("inter_loaded"));
    reply_at(at, iron_source("inter", "load", 1));
  } else {
    reply_at(at, mediation_step("inter_fail_load"));
    reply_at(at, iron_source("inter", "load", 0));
  }
}

void DeskAdNetwork::show_interstitial(const std::string&) {
  if (!answers()) return;
  // Each load pays for one show: the flag drops below, and a further show without a new load is
  // answered with sta 0.
  if (!inter_loaded_ || card_.open()) {
    reply_soon(iron_source("inter", "show", 0));
    return;
  }
  inter_loaded_ = false;
  card_.show(display_w_, display_h_, speed());
  reply_soon(mediation_step("inter_show"));
  reply_soon(iron_source("inter", "show", 1));
}

void DeskAdNetwork::add_banner() {
  if (!answers()) return;
  reply_soon(mediation_step("banner_start_load"));
  if (mode_from_setting() == Mode::test) {
    banner_.loaded = true;
    banner_.width = 320;
    banner_.height = 50;
    reply_soon(mediation_step("banner_loaded"));
    reply_soon(iron_source("banner", "load", 1));
  } else {
    // Without fill, banner_ stays as it was, so a banner loaded earlier remains.
    reply_soon(mediation_step("banner_fail_load"));
    reply_soon(iron_source("banner", "load", 0));
  }
}

void DeskAdNetwork::remove_banner() { banner_ = AdBannerState{}; }
int DeskAdNetwork::get_banner() { return banner_.loaded ? 1 : 0; }
int DeskAdNetwork::banner_width() { return banner_.width; }
int DeskAdNetwork::banner_height() { return banner_.height; }
void DeskAdNetwork::set_banner_pos(int h, int v) {
  banner_.pos_h = h;
  banner_.pos_v = v;
}
void DeskAdNetwork::set_banner_visibility(int visible) { banner_.visible = visible != 0; }
bool DeskAdNetwork::banner_on_display() { return banner_.loaded && banner_.visible; }
std::string DeskAdNetwork::read_consent() { return setting("ad_consent", ""); }
void DeskAdNetwork::set_age(double years) {
  age_ = years;
  debug_message("ad network: age " + number_text(years));
}

// The consent flow's replies come whether or not the network was initialised.
void DeskAdNetwork::app_started() {
  std::string list = setting("ad_cmp", "");
  size_t from = 0;
  // An empty part is skipped: "age_gate,,consent_get" queues two replies. The last part ends at
  // list.size(), and stepping one past it ends the loop.
  while (from <= list.size()) {
    size_t comma = std::min(list.find(',', from), list.size());
    std::string action = list.substr(from, comma - from);
    if (action == "age_gate" || action == "consent_get")
      reply_at(now(), R"({"id":"iron_source","type":"cmp","action":")" + action + R"("})");
    else if (!action.empty())
      debug_message("ad_cmp: unknown action " + action);
    from = comma + 1;
  }
}

// A 320 by 50 banner on a 1280 by 720 display with pos_h 2 and pos_v 5 lands at x 480, y 670.
void DeskAdNetwork::banner_box(int display_w, int display_h, int& x, int& y, int& w, int& h) const {
  w = banner_.width;
  h = banner_.height;
  // Horizontal 0 left, 1 right, 2 centre; vertical 4 top, anything else bottom.
  x = banner_.pos_h == 0 ? 0 : banner_.pos_h == 1 ? display_w - w : (display_w - w) / 2;
  y = banner_.pos_v == 4 ? 0 : display_h - h;
}

// ---- the AdMob double ----

void AdMobDouble::reply(long frame, std::optional<std::string> json) { reply_at(frame, std::move(json)); }
void AdMobDouble::init(const std::string& text) { service_calls().record("admob_init", {text}); }
int AdMobDouble::banner_width() {
  service_calls().record("admob_banner_width");
  return banner.width;
}
int AdMobDouble::banner_height() {
  service_calls().record("admob_banner_height");
  return banner.height;
}
void AdMobDouble::align_banner(int h, int v) {
  service_calls().record("admob_align_banner", {h, v});
  banner.pos_h = h;
  banner.pos_v = v;
}
void AdMobDouble::banner_visible(int visible) {
  service_calls().record("admob_banner_visible", {visible});
  banner.visible = visible != 0;
}
void AdMobDouble::load_inter_unit(const std::string& unit) {
  service_calls().record("admob_load_inter_unit", {unit});
}
// Only logged: unlike AdNetworkDouble::add_banner, this leaves banner.loaded alone, so
// banner_shown does not turn true because of it.
void AdMobDouble::load_banner_unit(const std::string& unit) {
  service_calls().record("admob_load_banner_unit", {unit});
}
void AdMobDouble::show_inter() { service_calls().record("admob_show_inter"); }
bool AdMobDouble::banner_shown() {
  service_calls().record("admob_banner_shown");
  return banner.loaded && banner.visible;
}

}  // namespace rt
