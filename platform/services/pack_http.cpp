// pack_http.cpp: libcurl's easy interface, one handle per transfer.
//
// libcurl and the libraries it brings are loaded on the first transfer (dlopen),
// not with the program: most runs fetch nothing, and a start-up that loads them
// before main pays for it every time. Without libcurl a transfer fails as one
// without a network does.
#include "platform/services/pack_http.h"

#include <dlfcn.h>

#include <mutex>

#include <curl/curl.h>

namespace rt {

namespace {
// The few entry points used, from the library loaded at run time.
struct Curl {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  bool ready = false;
};

template <class F>
bool bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// Loads libcurl once and initialises it; null when it cannot be had.
const Curl* curl() {
  static Curl c;
  static std::once_flag once;
  std::call_once(once, [] {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    c.ready = bind(lib, "curl_global_init", c.global_init) && bind(lib, "curl_easy_init", c.easy_init) &&
              bind(lib, "curl_easy_setopt", c.easy_setopt) && bind(lib, "curl_easy_perform", c.easy_perform) &&
              bind(lib, "curl_easy_getinfo", c.easy_getinfo) && bind(lib, "curl_easy_cleanup", c.easy_cleanup) &&
              c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return c.ready ? &c : nullptr;
}

struct Transfer {
  const std::function<bool(const char*, std::size_t)>* sink;
  const std::atomic<bool>* stop;
  bool sink_refused = false;
};

size_t on_body(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  if (t->stop->load()) return 0;  // seen as a write error: the result says cancelled
  if (!(*t->sink)(data, bytes)) {
    t->sink_refused = true;
    return 0;
  }
  return bytes;
}

// Called often while data flows and about once a second while it does not.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

// connect_seconds: to reach the server; whole_seconds: the whole transfer, 0 for no limit.
HttpResult run(const std::string& url, long connect_seconds, long stall_seconds, long whole_seconds, Transfer& t) {
  const Curl* api = curl();
  if (!api) return HttpResult::failed;
  CURL* c = api->easy_init();
  if (!c) return HttpResult::failed;
  auto curl_easy_setopt = api->easy_setopt;  // the header's type-checking wrapper calls this
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connect_seconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stall_seconds);
  if (whole_seconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, whole_seconds);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "police-chase");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  CURLcode rc = api->easy_perform(c);
  long status = 0;
  api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  api->easy_cleanup(c);
  if (t.stop->load() && !t.sink_refused && rc != CURLE_OK) return HttpResult::cancelled;
  if (rc == CURLE_HTTP_RETURNED_ERROR && (status == 404 || status == 410)) return HttpResult::not_found;
  if (rc != CURLE_OK) return HttpResult::failed;
  return HttpResult::ok;
}
}  // namespace

bool is_http_address(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

std::string http_join(const std::string& base, const std::string& rel) {
  static const char digits[] = "0123456789ABCDEF";
  std::string url = base;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += '/';
  for (unsigned char c : rel) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += digits[c >> 4];
      url += digits[c & 15];
    }
  }
  return url;
}

HttpResult http_get_text(const std::string& url, std::size_t max_bytes, const HttpLimits& limits,
                         std::string& out) {
  out.clear();
  std::function<bool(const char*, std::size_t)> sink = [&](const char* d, std::size_t n) {
    if (out.size() + n > max_bytes) return false;
    out.append(d, n);
    return true;
  };
  std::atomic<bool> never{false};
  Transfer t{&sink, &never};
  HttpResult r = run(url, limits.text_connect_seconds, limits.stall_seconds, limits.text_seconds, t);
  if (r != HttpResult::ok) out.clear();
  return r;
}

HttpResult http_get(const std::string& url, const HttpLimits& limits,
                    const std::function<bool(const char*, std::size_t)>& sink, const std::atomic<bool>& stop) {
  Transfer t{&sink, &stop};
  return run(url, limits.connect_seconds, limits.stall_seconds, 0, t);
}

}  // namespace rt
