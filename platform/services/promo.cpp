/*
 * Serves promoted apps from a JSON file on the desk and from test-set data in the doubles. Both
 * strip versions walk their list through a PromoAppCursor: validate_cnt() rewinds it, get()
 * advances it, and link() and img() describe the app it took last. Package identifiers come from
 * the list first and from the link's own text second. The single double instead uses up a queue,
 * and its getters read the promotion removed last.
 */
#include "platform/services/promo.h"

#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/io/file_bytes.h"
#include "platform/services/call_log.h"
#include "platform/services/replies.h"

namespace rt {

std::string promo_link_bundle(const std::string& link) {
  // Play: the value of the "id" query parameter.
  size_t q = link.find('?');
  // Tests the text after "?" and then after each "&", so the parameter's position doesn't matter:
  // "details?hl=en&id=com.x.y&gl=US" fails at "hl=", matches at "id=" and gives "com.x.y".
  while (q != std::string::npos) {
    size_t start = q + 1;
    if (link.compare(start, 3, "id=") == 0) {
      size_t end = link.find_first_of("&#", start + 3);
      return link.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
    }
    q = link.find('&', start);
  }
  // App Store: the last path part that is "id" and digits.
  size_t cut = link.find_first_of("?#");
  // Cutting the query and fragment first leaves the path: "app/id123?mt=8" becomes "app/id123",
  // whose last part "id123" is returned with its prefix.
  std::string path = link.substr(0, cut);
  size_t slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.size() > 2 && last.compare(0, 2, "id") == 0 &&
      last.find_first_not_of("0123456789", 2) == std::string::npos)
    return last;
  return "";
}

// Past the end the taken app is dropped too, so link() and img() turn to "" along with the
// empty_promo answer. Until then they read a copy, not the list.
std::string PromoAppCursor::take(const std::vector<PromoApp>& apps) {
  if (next >= apps.size()) {
    taken.reset();
    return empty_promo;
  }
  taken = apps[next++];
  return taken->link;
}

std::string promo_bundle_of(const std::vector<PromoApp>& apps, const std::string& link) {
  for (const auto& a : apps)
    if (a.link == link) return a.bundle;
  return promo_link_bundle(link);
}

// ---- desk ----------------------------------------------------------------------

StripFile read_strip_file(const std::string& path) {
  StripFile out;
  std::optional<std::string> text = read_file_bytes(path);
  if (!text) {
    out.error = "promo strip file unreadable: " + path;
    return out;
  }
  // Bad JSON comes back as a discarded value rather than an exception, and shares the error of a
  // non-array.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    out.error = "promo strip file is no JSON array: " + path;
    return out;
  }
  for (const auto& e : j) {
    // A missing key and a value that isn't a string both read as "", so only "link" is mandatory.
    auto text_of = [&e](const char* k) {
      auto it = e.find(k);
      return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // One faulty entry empties the list, so a caller gets the full file or none of it.
    if (!e.is_object() || text_of("link").empty()) {
      out.apps.clear();
      out.error = "promo strip file: every entry needs a \"link\": " + path;
      return out;
    }
    PromoApp app{text_of("link"), text_of("bundle"), text_of("icon")};
    if (app.bundle.empty()) app.bundle = promo_link_bundle(app.link);
    out.apps.push_back(std::move(app));
  }
  return out;
}

void DeskStripPromo::init(int) {
  // Cleared before reading: a repeated init() with no file or a broken one leaves an empty strip,
  // not the old apps.
  apps_.clear();
  std::string path = setting("spromo_file", "");
  if (path.empty()) return;
  StripFile f = read_strip_file(path);
  if (!f.error.empty()) {
    debug_message(f.error);
    return;
  }
  apps_ = std::move(f.apps);
  // An empty array is no error, but it queues no "SPromo" reply.
  if (!apps_.empty()) reply_soon(R"({"id":"SPromo"})");
}

int DeskStripPromo::validate_cnt() {
  cursor_.restart();
  return static_cast<int>(apps_.size());
}

std::string DeskStripPromo::get() { return cursor_.take(apps_); }
std::string DeskStripPromo::link() { return cursor_.link(); }
std::string DeskStripPromo::img() { return cursor_.img(); }
std::string DeskStripPromo::cut_bundle(const std::string& link) { return promo_bundle_of(apps_, link); }

// ---- doubles -------------------------------------------------------------------

void SinglePromoDouble::reply(long frame, std::optional<std::string> json) { reply_at(frame, std::move(json)); }

void SinglePromoDouble::init(int arg) { service_calls().record("ipromo_init", {arg}); }

bool SinglePromoDouble::validate() {
  service_calls().record("ipromo_validate");
  // A set `valid` wins over the queue, so a test can have validate() say true while get() still
  // finds nothing.
  return valid.value_or(!queue.empty());
}

std::string SinglePromoDouble::get() {
  service_calls().record("ipromo_get");
  // `taken` stays as it was here, so the getters go on describing the previous promotion, unlike
  // the strip's cursor.
  if (queue.empty()) return empty_promo;
  taken = queue.front();
  queue.pop_front();
  return "promo";
}

double SinglePromoDouble::life() {
  service_calls().record("ipromo_getLife");
  return taken.life;
}
double SinglePromoDouble::pause() {
  service_calls().record("ipromo_getPause");
  return taken.pause;
}
std::string SinglePromoDouble::link() {
  service_calls().record("ipromo_getLink");
  return taken.link;
}
std::string SinglePromoDouble::img() {
  service_calls().record("ipromo_getImg");
  return taken.img;
}
bool SinglePromoDouble::is_play_ads() {
  service_calls().record("ipromo_isPlayAds");
  return taken.play_ads;
}

void StripPromoDouble::reply(long frame, std::optional<std::string> json) { reply_at(frame, std::move(json)); }

void StripPromoDouble::init(int arg) { service_calls().record("spromo_init", {arg}); }

int StripPromoDouble::validate_cnt() {
  service_calls().record("spromo_validate_cnt");
  cursor_.restart();
  // `count` changes only the reported number; get() still runs through `apps` to its real end.
  return count.value_or(static_cast<int>(apps.size()));
}

std::string StripPromoDouble::get() {
  service_calls().record("spromo_get");
  return cursor_.take(apps);
}

std::string StripPromoDouble::link() {
  service_calls().record("spromo_getLink");
  return cursor_.link();
}
std::string StripPromoDouble::img() {
  service_calls().record("spromo_getImg");
  return cursor_.img();
}
std::string StripPromoDouble::cut_bundle(const std::string& link) {
  service_calls().record("spromo_cut_bundle", {link});
  return promo_bundle_of(apps, link);
}

}  // namespace rt
