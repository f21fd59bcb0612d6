// pack_http.h: fetching a pack's files over http(s) with libcurl.
//
// Only http and https, also after a redirect; TLS peers and host names are
// verified; a server that accepts no connection in `connect_seconds`, or sends
// nothing for `stall_seconds`, ends the transfer as failed, so a dead server never
// hangs a download; a small text must come whole within `text_seconds`. Every
// function may run on any thread.
// Depends on: libcurl.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace rt {

struct HttpLimits {
  long connect_seconds = 5;  // a file's transfer (on a worker thread)
  long stall_seconds = 20;   // under one byte a second for this long: failed
  // A small text (an index), which its caller waits for: connecting, and the
  // whole of it from the first try to the last byte. The game waits this long
  // at most for the answer to a download.
  long text_connect_seconds = 2;
  long text_seconds = 3;
};

enum class HttpResult { ok, not_found, failed, cancelled };

// A value of the "asset_packs" setting that names a server rather than a folder.
bool is_http_address(const std::string& s);
// base + "/" + each part of `rel` percent-encoded ("a b/c" -> "a%20b/c").
std::string http_join(const std::string& base, const std::string& rel);

// GET into `out`, at most `max_bytes` (more is failed). 404 and 410 are not_found.
HttpResult http_get_text(const std::string& url, std::size_t max_bytes, const HttpLimits& limits,
                         std::string& out);
// GET, handing each piece of the body to `sink` (false from it: failed). `stop`
// is looked at while the transfer runs; true ends it as cancelled.
HttpResult http_get(const std::string& url, const HttpLimits& limits,
                    const std::function<bool(const char*, std::size_t)>& sink, const std::atomic<bool>& stop);

}  // namespace rt
