// obj_loader_download.cpp: download_language_pack, finish_language_download,
// fail_language_download and the asset-pack service's replies.
//
// The service answers a download with {"r":"ready"}, {"r":"not_found"},
// {"r":"error"} (exact texts) or {"r":"start","size":N}; any other answer is taken
// as a failure, so the room never stands empty. After "start" the replies carry
// "id" "remote_assets" and a "status": "download" (sizes as numeric texts),
// "complete", "error" or "cancel".
#include <stdexcept>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/asset_packs.h"
#include "platform/services/services.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/f_real.h"
#include "shell/obj_progressbar.h"
#include "shell/resource_packs.h"
#include "shell/sound.h"
#include "text/lang_room_actions.h"
#include "text/lang_state.h"
#include "text/obj_loader.h"

namespace pc {

namespace {

// A reply that cannot be read; reported, never acted on.
struct bad_reply : std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool holds_nested(int map, const std::string& key) {
  return rt::ds_map_is_map(map, key) || rt::ds_map_is_list(map, key);
}

// A size field of a progress reply: a number or a numeric text. A nested map or
// list would read as its handle, so it is refused like a missing field.
double reply_size(int map, const std::string& key) {
  const rt::Value v = rt::ds_map_find_value(map, key);
  if (v.is_undefined()) throw bad_reply("remote_assets download: no " + key);
  if (holds_nested(map, key)) throw bad_reply("remote_assets download: " + key + " is no size");
  return f_real(v);
}

// The total of a "start" answer; an unreadable one is an unknown total (no progress
// until the service reports one).
double start_size(int map) { return holds_nested(map, "size") ? 0 : f_real(rt::ds_map_find_value(map, "size")); }

}  // namespace

void obj_loader::download_language_pack() {
  remove_language_tiles();
  // The service runs one download at a time: a resource pack gives way.
  if (resources_loading == 1) {
    rt::remote_assets_cancel();
    resources_loading = 0;
    // Its download dialog, when one exists, closes with it.
    rt::world().destroy_all<obj_progressbar>();
  }
  // A pack without every voice of the game is no use: the service refuses it.
  const std::string answer = rt::remote_assets_download(to_load, voice_pack_files());
  if (answer == rt::pack_ready) {
    finish_language_download(false);
    return;
  }
  if (answer == rt::pack_not_found || answer == rt::pack_error) {
    sd("not_found error");
    fail_language_download();
    return;
  }
  const int m = rt::json_decode(answer);
  const bool started = m >= 0 && rt::ds_map_find_value(m, "r").str() == "start";
  if (started) {
    dl_prog = 0;
    pr_max = start_size(m);
    pr_cur = 0;
    loading = 1;
  }
  rt::ds_map_destroy(m);
  if (!started) fail_language_download();
}

void obj_loader::finish_language_download(bool after_download) {
  if (after_download) sd("loading complete");
  loading = 0;
  auto_download = 0;
  chose_lang = 0;
  current_mod = to_load;
  play_hello = after_download ? 1 : 0;
  store_language(current_mod);
  leave_language_room();
  rt::world().destroy(this);
}

void obj_loader::fail_language_download() {
  after_cancel();
  open_nointernet_notice();
}

// A cancel ends the download as a failure does, without its notice: while a
// language must still be chosen the dialog offers the ways on, else the grid.
void obj_loader::after_cancel() {
  loading = 0;
  if (chose_lang == 1) {
    // Not stored: the dialog's texts and its Retry speak of this language.
    current_mod = to_load;
    open_lang_selector();
  } else {
    build_language_grid();
  }
}

void obj_loader::on_async(int map) {
  if (loading != 1 || !rt::ds_map_exists_map(map)) return;
  if (rt::ds_map_find_value(map, "id").str() != "remote_assets") return;
  try {
    handle_reply(map);
  } catch (const std::exception& e) {
    send_event("other", "Catched_errors", std::string(e.what()));
  } catch (...) {
    send_event("other", "Catched_errors", "unknown error");
  }
}

void obj_loader::handle_reply(int map) {
  const rt::Value status = rt::ds_map_find_value(map, "status");
  if (!status.is_string()) throw bad_reply("remote_assets reply without a status");
  const std::string& s = status.str();
  if (s == "download") {
    // Both read before either is kept: a bad reply changes nothing.
    const double total = reply_size(map, "total_size");
    const double done = reply_size(map, "downloaded_size");
    pr_max = total;
    pr_cur = done;
  } else if (s == "complete") {
    finish_language_download(true);
  } else if (s == "error") {
    sd("async error");
    pr_cur = 0;
    loading = 0;
    fail_language_download();
  } else if (s == "cancel") {
    after_cancel();
  }
}

}  // namespace pc
