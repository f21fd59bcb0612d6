// langroom_fixture.h: the language room headless, driven through the asset-pack
// and device doubles: how to start in the start flow or reach the room from the
// parental room, and what to read back (tiles, stored language, events).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/io/file_area.h"
#include "platform/io/ini.h"
#include "platform/services/asset_packs.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_nointernet.h"
#include "shell/obj_sound.h"
#include "text/lang_state.h"
#include "text/obj_english.h"
#include "text/obj_lang_selector.h"
#include "text/obj_loader.h"
#include "text/obj_selector_btn.h"

namespace langroom {

// The answer of a download that has begun.
inline std::string started(long size) { return R"({"r":"start","size":)" + std::to_string(size) + "}"; }
inline std::string progress(const std::string& total, const std::string& done) {
  return R"({"id":"remote_assets","status":"download","total_size":")" + total + R"(","downloaded_size":")" +
         done + R"("})";
}
inline std::string status(const std::string& s) { return R"({"id":"remote_assets","status":")" + s + R"("})"; }

struct Start {
  rt::Os os = rt::Os::desk;
  std::string device = "en";       // the device's language
  bool online = true;
  std::string stored = "";         // "settings.ini" lang; "" for none (first launch)
  std::map<std::string, std::string> checks = {};
  std::map<std::string, std::string> downloads = {};
  std::vector<std::string> on_device = {};  // the service's listing
  int window_w = 256, window_h = 144;
};

inline test::HarnessOptions options(const Start& s) {
  test::HarnessOptions o;
  o.os = s.os;
  o.window_w = s.window_w;
  o.window_h = s.window_h;
  o.before_start = [s](rt::ServiceDoubles& d) {
    d.device->language = s.device;
    d.device->online = s.online;
    for (const auto& [k, v] : s.checks) d.asset_packs->check_answers[k] = v;
    for (const auto& [k, v] : s.downloads) d.asset_packs->download_answers[k] = v;
    d.asset_packs->on_device = s.on_device;
  };
  if (!s.stored.empty()) o.files = {{"settings.ini", "[main]\nlang=" + s.stored + "\n"}};
  return o;
}

using test::reach;

// The stored language ("" when none).
inline std::string stored_lang() {
  rt::ini_open("settings.ini");
  std::string v = rt::ini_read_string("main", "lang", "");
  rt::ini_close();
  return v;
}

inline pc::obj_loader* loader(test::Harness& h) { return h.first<pc::obj_loader>(); }

inline std::vector<pc::obj_english*> tiles(test::Harness& h) { return h.world().all<pc::obj_english>(); }

inline std::vector<std::string> tile_codes(test::Harness& h) {
  std::vector<std::string> out;
  for (pc::obj_english* t : tiles(h)) out.push_back(t->code);
  return out;
}

inline pc::obj_english* tile(test::Harness& h, const std::string& code) {
  for (pc::obj_english* t : tiles(h))
    if (t->code == code) return t;
  return nullptr;
}

inline pc::obj_selector_btn* selector_button(test::Harness& h, const std::string& type) {
  for (pc::obj_selector_btn* b : h.world().all<pc::obj_selector_btn>())
    if (b->type == type) return b;
  return nullptr;
}

// The ("other", "Catched_errors", ...) reports, as their JSON texts.
inline std::vector<std::string> caught_errors(test::Harness& h) {
  std::vector<std::string> out;
  for (const auto& c : h.calls().calls("Yandex_reportEvent_ext"))
    if (c.args.size() == 2 && c.args[0].str() == "other" && c.args[1].str().find("Catched_errors") != std::string::npos)
      out.push_back(c.args[1].str());
  return out;
}

inline std::vector<std::string> downloads_asked(test::Harness& h) {
  std::vector<std::string> out;
  for (const auto& c : h.calls().calls("remote_assets_download")) out.push_back(c.args[0].str());
  return out;
}

// Closes an open notice (its destroy enables every receiver again) and lets a frame run.
inline void close_notice(test::Harness& h) {
  h.world().destroy_all<pc::obj_nointernet>();
  h.step();
}

// The "download" voices ("common/language_download") that play and were not
// stopped, by the file each opened.
inline std::vector<std::string> download_voices(test::Harness& h) {
  std::vector<std::string> out;
  for (pc::obj_sound* s : h.world().all<pc::obj_sound>())
    if (s->is_voice == 1 && s->sound >= 0 && s->stop == 0 && s->name.ends_with("/language_download.ogg"))
      out.push_back(s->name);
  return out;
}

// The built-in English "download" voice.
inline std::string english_download_voice() { return rt::data_path("audio/voice/common/language_download.ogg"); }

// Enters the language room from the parental room, as its language button does.
inline void open_from_parental(test::Harness& h) {
  h.world().room_goto(pc::rm_pc_new);
  h.world().room_goto(pc::rm_langSel);
  h.step(2);  // the first draw lays the grid
}

// "de" current with its pack present (also the race art; "it" is listed but not
// ready), the room opened from the parental room; the desk build stands in for a
// Russian device.
struct FromParental {
  explicit FromParental(bool online = true)
      : h(options({.online = online,
                   .stored = "de",
                   .checks = {{"de", rt::pack_ready}, {"game_misc/race", rt::pack_ready}},
                   .downloads = {{"fr", started(100)}},
                   .on_device = {"game_misc/race", "de", "it"}})) {
    EXPECT_TRUE(reach(h, pc::rm_menu));
    open_from_parental(h);
  }
  void tap_tile(const std::string& code) {
    pc::obj_english* t = tile(h, code);
    ASSERT_NE(t, nullptr) << code;
    h.tap(0, t->x, t->y);
  }
  test::Harness h;
};

}  // namespace langroom
