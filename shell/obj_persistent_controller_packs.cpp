// The controller's resource-pack bookkeeping: the start check, one download at a
// time between screens, its replies and the progress shown.
#include <algorithm>
#include <cmath>

#include "platform/core/value.h"
#include "platform/core/world.h"
#include "platform/services/asset_packs.h"
#include "platform/services/services.h"
#include "services/send_event.h"
#include "shell/debug_log.h"
#include "shell/f_real.h"
#include "shell/obj_persistent_controller.h"
#include "shell/obj_progressbar.h"
#include "shell/pack_progress.h"
#include "shell/resource_packs.h"

namespace pc {

namespace {
bool all_ready() {
  for (const ResourcePackEntry& e : g_or_t)
    if (e.ready != 1) return false;
  return true;
}
}  // namespace

void obj_persistent_controller::check_packs() {
  bool every = true;
  for (ResourcePackEntry& e : g_or_t) {
    std::string res = rt::remote_assets_check(pack_path(e));
    sd("use_rasc res = " + res);
    if (res == rt::pack_ready)
      e.ready = 1;
    else
      every = false;
  }
  if (every) resources_ready = 1;
}

void obj_persistent_controller::back_to_idle() {
  resources_name = "none";
  resources_toload = "none";
  resources_loading = 0;
  pack_row = -1;
}

bool obj_persistent_controller::pack_arrived(int row) {
  if (row >= 0 && row < static_cast<int>(g_or_t.size())) g_or_t[row].ready = 1;
  back_to_idle();
  if (!all_ready()) return false;
  resources_ready = 1;
  return true;
}

// Fetches the first missing row. The row is marked by its index, not by its name,
// and a present answer goes on to the next row in this loop, so every turn marks
// one row and the loop ends, whatever names the rows carry.
void obj_persistent_controller::download_next_pack() {
  for (;;) {
    int row = -1;
    for (size_t i = 0; i < g_or_t.size() && row < 0; ++i)
      if (g_or_t[i].ready == 0) row = static_cast<int>(i);
    if (row < 0) {
      resources_ready = 1;
      return;
    }
    pack_row = row;
    resources_toload = pack_path(g_or_t[row]);
    resources_name = pack_name(g_or_t[row]);
    const std::string answer = rt::remote_assets_download(resources_toload);
    if (answer == rt::pack_ready) {
      if (pack_arrived(row)) return;
      continue;
    }
    if (answer == rt::pack_not_found || answer == rt::pack_error) {
      sd("not_found error");
      back_to_idle();
      return;
    }
    int m = rt::json_decode(answer);
    if (m >= 0 && rt::ds_map_find_value(m, "r").str() == "start") {
      dl_prog = 0;
      pr_max = f_real(rt::ds_map_find_plain(m, "size"));
      pr_cur = 0;
      resources_loading = 1;
    }
    rt::ds_map_destroy(m);
    return;
  }
}

void obj_persistent_controller::pack_reply(int map) {
  if (resources_loading != 1) return;
  std::string status = rt::ds_map_find_value(map, "status").str();
  if (status == "download") {
    pr_max = f_real(rt::ds_map_find_plain(map, "total_size"));  // a nested list is no size
    pr_cur = f_real(rt::ds_map_find_plain(map, "downloaded_size"));
  } else if (status == "complete") {
    for (obj_progressbar* d : rt::world().all<obj_progressbar>())
      if (d->cur_nm == resources_name) rt::world().destroy(d);
    if (!pack_arrived(pack_row)) download_next_pack();
  } else if (status == "error") {
    sd("res load async error");
    pr_cur = 0;
    back_to_idle();
  } else if (status == "cancel") {
    back_to_idle();
  }
}

void obj_persistent_controller::pack_progress_step() {
  if (resources_loading != 1) return;
  double p = pr_max != 0 ? pr_cur / pr_max : 0;
  dl_prog = std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 0;
  step_shown_progress(fake_prog, fake_counter, dl_prog);
}

}  // namespace pc
