// ad_network.h: the mediation ad network and the AdMob extension, as the game
// reaches them. Outcomes come back as asynchronous replies (replies.h).
//
// The real networks' phone bindings cannot be built on this machine; they plug in
// behind these interfaces. The desk stand-in serves built-in test ads and sends
// nothing off the machine:
// - nothing of the game's calls is answered before init, except read_consent and
//   set_age (so a build that never initialises shows no ads);
// - init answers {"id":9817,"type":"initialized"}, then the replies of the file
//   named by the setting "ad_replies" (a JSON array of objects), in order;
// - a load answers {"id":"iron_source","type":"inter","action":"load","sta":1}
//   after 0.5 s; add_banner answers the banner load with sta 1, 320 x 50 display
//   pixels; mediation steps name the network "desk_test";
// - a show opens the TEST AD card (DeskAdCard) that closes on its button, the back
//   key or after 5 s and answers "inter" "close"; with nothing loaded it answers
//   "show" sta 0 at once;
// - the setting "ad_desk": "test" (default), "nofill" (loads fail), "silent"
//   (nothing answers);
// - the setting "ad_cmp" (a comma-separated list of "age_gate" and "consent_get")
//   sends those consent-flow replies {"id":"iron_source","type":"cmp","action":...}
//   in the first frame after the app starts; "ad_consent" is what read_consent
//   answers (default empty); set_age logs "ad network: age N".
// Depends on: replies.h, call_log.h, core/settings.h, io/file_bytes.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {

// The mediation network.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void init(const std::string& app_key, int arg) = 0;
  virtual void load_interstitial() = 0;
  virtual void show_interstitial(const std::string& placement) = 0;
  virtual void add_banner() = 0;
  virtual void remove_banner() = 0;
  virtual int get_banner() = 0;  // 1 while a banner is loaded
  virtual int banner_width() = 0;  // display pixels, 0 before a load
  virtual int banner_height() = 0;
  virtual void set_banner_pos(int h, int v) = 0;
  virtual void set_banner_visibility(int visible) = 0;
  virtual bool banner_on_display() = 0;
  virtual std::string read_consent() = 0;
  virtual void set_age(double years) = 0;
  // The app has started (or restarted); before its first frame.
  virtual void app_started() {}
};

// What a network's banner is at a moment, as the doubles and the desk keep it.
struct AdBannerState {
  bool loaded = false;
  bool visible = true;
  int width = 0, height = 0;
  int pos_h = -1, pos_v = -1;  // -1: never placed
};

// A scripted network for tests: every call goes to service_calls(); a test
// schedules any reply for any frame with reply().
class AdNetworkDouble : public AdNetwork {
 public:
  AdBannerState banner;
  std::string consent;  // what read_consent answers
  std::optional<double> age;  // as set by set_age
  // What add_banner makes the banner when it loads (a double loads at once).
  int banner_w = 320, banner_h = 50;

  // `json` (nullopt: a reply with no map) at `frame`.
  void reply(long frame, std::optional<std::string> json);

  void init(const std::string& app_key, int arg) override;
  void load_interstitial() override;
  void show_interstitial(const std::string& placement) override;
  void add_banner() override;
  void remove_banner() override;
  int get_banner() override;
  int banner_width() override;
  int banner_height() override;
  void set_banner_pos(int h, int v) override;
  void set_banner_visibility(int visible) override;
  bool banner_on_display() override;
  std::string read_consent() override;
  void set_age(double years) override;
};

// The card a desk show lays over everything. It takes every touch and key while
// open; step() runs once a frame.
class DeskAdCard {
 public:
  static constexpr int width = 480, height = 320;  // display pixels, centred
  static constexpr int close_size = 48;  // close button, the card's top right
  bool open() const { return open_; }
  void show(int display_w, int display_h, int room_speed);
  // Seconds left, rounded up (the countdown the card shows).
  int seconds_left() const;
  // Each takes the input while the card is open (answers whether it took it).
  bool touch(int x, int y);  // a touch at display pixels
  bool key(int keycode, bool is_back);
  void step();
  // The close button's box in display pixels: x, y, w, h.
  void close_box(int& x, int& y, int& w, int& h) const;
  void card_box(int& x, int& y, int& w, int& h) const;

 private:
  void close();
  bool open_ = false;
  int frames_left_ = 0, room_speed_ = 60;
  int display_w_ = 0, display_h_ = 0;
};

class DeskAdNetwork : public AdNetwork {
 public:
  enum class Mode { test, nofill, silent };
  static Mode mode_from_setting();

  void init(const std::string& app_key, int arg) override;
  void load_interstitial() override;
  void show_interstitial(const std::string& placement) override;
  void add_banner() override;
  void remove_banner() override;
  int get_banner() override;
  int banner_width() override;
  int banner_height() override;
  void set_banner_pos(int h, int v) override;
  void set_banner_visibility(int visible) override;
  bool banner_on_display() override;
  std::string read_consent() override;
  void set_age(double years) override;
  void app_started() override;

  bool initialized() const { return initialized_; }
  DeskAdCard& card() { return card_; }
  const AdBannerState& banner() const { return banner_; }
  // The banner strip's box in display pixels for a display of the given width.
  void banner_box(int display_w, int display_h, int& x, int& y, int& w, int& h) const;
  std::optional<double> age() const { return age_; }
  // The display the card is laid out on (the app tells it; 1024 x 576 until then).
  void set_display_size(int w, int h) {
    display_w_ = w;
    display_h_ = h;
  }

 private:
  bool answers() const;
  bool initialized_ = false;
  bool inter_loaded_ = false;
  AdBannerState banner_;
  std::optional<double> age_;
  DeskAdCard card_;
  int display_w_ = 1024, display_h_ = 576;
};

// Reads the "ad_replies" file: its replies as JSON texts, or an error message
// (no file, unreadable, too large, no JSON array, an entry that is no object).
struct AdRepliesFile {
  std::vector<std::string> replies;
  std::string error;
};
AdRepliesFile read_ad_replies(const std::string& path);

// The AdMob extension.
class AdMobExtension {
 public:
  virtual ~AdMobExtension() = default;
  virtual void init(const std::string& text) = 0;
  virtual int banner_width() = 0;
  virtual int banner_height() = 0;
  virtual void align_banner(int h, int v) = 0;
  virtual void banner_visible(int visible) = 0;
  virtual void load_inter_unit(const std::string& unit) = 0;
  virtual void load_banner_unit(const std::string& unit) = 0;
  virtual void show_inter() = 0;
  virtual bool banner_shown() = 0;
};

class AdMobDouble : public AdMobExtension {
 public:
  AdBannerState banner;
  void reply(long frame, std::optional<std::string> json);

  void init(const std::string& text) override;
  int banner_width() override;
  int banner_height() override;
  void align_banner(int h, int v) override;
  void banner_visible(int visible) override;
  void load_inter_unit(const std::string& unit) override;
  void load_banner_unit(const std::string& unit) override;
  void show_inter() override;
  bool banner_shown() override;
};

// The desk has no AdMob: nothing is ever answered, no banner is ever shown.
class DeskAdMob : public AdMobExtension {
 public:
  void init(const std::string&) override {}
  int banner_width() override { return 0; }
  int banner_height() override { return 0; }
  void align_banner(int, int) override {}
  void banner_visible(int) override {}
  void load_inter_unit(const std::string&) override {}
  void load_banner_unit(const std::string&) override {}
  void show_inter() override {}
  bool banner_shown() override { return false; }
};

}  // namespace rt
