// promo.h: the two promotion services of the menu, as the game reaches them.
//
// The single-promotion service offers one app at a time: validate() tells whether
// one can be shown, get() takes the next ("empty_promo" when there is none), and the
// getters describe the one taken: its life and pause (seconds, as the service sends
// them: any number, also none at all), its store link, the path of its icon image
// and whether the service runs in its ad-test mode. It answers {"id":"IPromo"} once
// its data is ready.
//
// The strip service offers a list: validate_cnt() is the number of apps on offer and
// starts taking them from the first again; get() takes the next ("empty_promo" past
// the last); link() and img() describe the app taken; cut_bundle() gives the package
// identifier in a store link. It answers {"id":"SPromo"} once its data is ready.
//
// Icon paths are absolute or relative to the data folder.
//
// On the desk the single service never has anything (the game shows its own
// placeholder there). The desk strip reads its apps from the JSON file named by the
// setting "spromo_file" (none by default): an array of {"link", "bundle", "icon"},
// icon paths as above. With one app or more
// it answers "SPromo" in the frame after init.
// The doubles record every call in service_calls() and answer what a test sets.
// Depends on: call_log.h, replies.h, core/settings.h, io/file_bytes.h.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace rt {

inline constexpr const char* empty_promo = "empty_promo";

class SinglePromo {
 public:
  virtual ~SinglePromo() = default;
  virtual void init(int arg) = 0;
  virtual bool validate() = 0;
  virtual std::string get() = 0;
  virtual double life() = 0;   // seconds
  virtual double pause() = 0;  // seconds
  virtual std::string link() = 0;
  virtual std::string img() = 0;
  virtual bool is_play_ads() = 0;
};

class StripPromo {
 public:
  virtual ~StripPromo() = default;
  virtual void init(int arg) = 0;
  virtual int validate_cnt() = 0;
  virtual std::string get() = 0;
  virtual std::string link() = 0;
  virtual std::string img() = 0;
  virtual std::string cut_bundle(const std::string& link) = 0;
};

// One offered app, as the doubles and the desk strip hold it.
struct PromoApp {
  std::string link, bundle, img;
};

// Takes apps from a list one by one, from the first again after restart().
struct PromoAppCursor {
  size_t next = 0;
  std::optional<PromoApp> taken;
  void restart() { next = 0; }
  std::string take(const std::vector<PromoApp>& apps);  // the app's link, or empty_promo
  std::string link() const { return taken ? taken->link : ""; }
  std::string img() const { return taken ? taken->img : ""; }
};
// The bundle the list gives for the link, else the one in the link itself.
std::string promo_bundle_of(const std::vector<PromoApp>& apps, const std::string& link);

// The package identifier in a store link: the "id" parameter of a Play link
// ("...details?id=com.x.y"), the "id123" part of an App Store link; "" otherwise.
std::string promo_link_bundle(const std::string& link);

// ---- desk ----

class DeskSinglePromo : public SinglePromo {
 public:
  void init(int) override {}
  bool validate() override { return false; }
  std::string get() override { return empty_promo; }
  double life() override { return 0; }
  double pause() override { return 0; }
  std::string link() override { return ""; }
  std::string img() override { return ""; }
  bool is_play_ads() override { return false; }
};

// The apps of a desk strip file, or why there are none.
struct StripFile {
  std::vector<PromoApp> apps;
  std::string error;
};
StripFile read_strip_file(const std::string& path);

class DeskStripPromo : public StripPromo {
 public:
  void init(int arg) override;
  int validate_cnt() override;
  std::string get() override;
  std::string link() override;
  std::string img() override;
  std::string cut_bundle(const std::string& link) override;

 private:
  std::vector<PromoApp> apps_;
  PromoAppCursor cursor_;
};

// ---- doubles ----

struct Promotion {
  double life = 5, pause = 10;  // seconds
  std::string link = "https://example.org/app";
  std::string img;
  bool play_ads = false;
};

class SinglePromoDouble : public SinglePromo {
 public:
  // Promotions still to be taken, in order; get() takes the front one.
  std::deque<Promotion> queue;
  // What validate answers; unset: whether the queue holds one.
  std::optional<bool> valid;
  // The one taken last (what the getters describe).
  Promotion taken;

  void reply(long frame, std::optional<std::string> json);

  void init(int arg) override;
  bool validate() override;
  std::string get() override;
  double life() override;
  double pause() override;
  std::string link() override;
  std::string img() override;
  bool is_play_ads() override;
};

class StripPromoDouble : public StripPromo {
 public:
  std::vector<PromoApp> apps;
  // What validate_cnt answers; unset: the number of apps.
  std::optional<int> count;

  void reply(long frame, std::optional<std::string> json);

  void init(int arg) override;
  int validate_cnt() override;
  std::string get() override;
  std::string link() override;
  std::string img() override;
  std::string cut_bundle(const std::string& link) override;

 private:
  PromoAppCursor cursor_;
};

}  // namespace rt
