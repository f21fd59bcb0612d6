/*
 * Answers questions about the device either from the desk machine, through settings, environment
 * variables, the system clock and SDL, or from the fields of a test double. The double's methods
 * write to the shared service_calls() log before they answer, so a test sees the calls in order.
 * The app_started() methods of both meet in one helper, which queues the platform's reply on
 * Android.
 */
#include "platform/services/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ctime>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/services/call_log.h"
#include "platform/services/os.h"
#include "platform/services/replies.h"

namespace rt {

// Takes the leading letters in lower case and stops at the first other character: "pt_BR.UTF-8"
// gives "pt". "C.UTF-8" gives "c", which names no language and so becomes "".
std::string language_of_locale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    // The cast matters: std::isalpha is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return "";
  return code;
}

namespace {
void assets_copy_soon() {
  if (os_type() == Os::android) reply_soon(R"({"id":"assets_copy"})");
}
}  // namespace

// ---- desk ----------------------------------------------------------------------

bool DeskDevice::network_connected() { return setting("desk_online", "1") == "1"; }

void DeskDevice::set_power_saving(bool allowed) {
  // The screen saver belongs to SDL's video subsystem, so a run without video leaves it alone.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

std::string DeskDevice::language_code() {
  std::string forced = setting("language", "");
  // A forced setting is final: "C" here returns "" and doesn't fall through to the environment.
  if (!forced.empty()) return language_of_locale(forced);
  // Highest precedence first, as POSIX orders them; a variable that is set but yields no language
  // passes the search on.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      std::string code = language_of_locale(v);
      if (!code.empty()) return code;
    }
  }
  return "en";
}

int DeskDevice::current_year() {
  const std::string forced = setting("year", "");
  if (!forced.empty()) {
    char* end = nullptr;
    const long y = std::strtol(forced.c_str(), &end, 10);
    // Accepted only if digits were read and nothing follows them: "2031" is taken, "2031x" falls
    // back to the clock.
    if (end != forced.c_str() && *end == '\0') return static_cast<int>(y);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// rt::url_open lets only web and store addresses through; SDL starts the system's
// browser (or whatever the desktop gives the scheme to) without a shell.
void DeskDevice::url_open(const std::string& url) {
  if (setting("desk_open_urls", "1") != "1" || !SDL_WasInit(SDL_INIT_VIDEO)) {
    debug_message("url: " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) debug_message(std::string("url failed: ") + SDL_GetError());
}

void DeskDevice::rate_new() { debug_message("store: rating prompt"); }
void DeskDevice::ios_rate_prompt() { debug_message("store: rating prompt"); }
void DeskDevice::app_started() { assets_copy_soon(); }

// ---- double --------------------------------------------------------------------

bool DeviceDouble::network_connected() {
  service_calls().record("network_connected");
  return online;
}
void DeviceDouble::set_power_saving(bool allowed) { service_calls().record("set_power_saving", {allowed}); }
std::string DeviceDouble::language_code() {
  service_calls().record("language_code");
  return language;
}
int DeviceDouble::current_year() {
  service_calls().record("current_year");
  return year;
}
void DeviceDouble::url_open(const std::string& url) { service_calls().record("url_open", {url}); }
void DeviceDouble::ios_start_call() { service_calls().record("ios_start_call"); }
void DeviceDouble::project_start_call(const std::string& project) {
  service_calls().record("project_start_call", {project});
}
// Recorded with a capital R, unlike the method's name; a lookup in the log must match that
// spelling.
void DeviceDouble::rate_new() { service_calls().record("Rate_new"); }
void DeviceDouble::ios_rate_prompt() { service_calls().record("ios_rate_prompt"); }
void DeviceDouble::app_started() {
  service_calls().record("app_started");
  if (auto_assets_copy) assets_copy_soon();
}
void DeviceDouble::double_tap_as_right_click(bool on) {
  service_calls().record("double_tap_as_right_click", {on});
}

}  // namespace rt
