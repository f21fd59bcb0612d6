// obj_loader.h: the controller of the language room (rm_langSel), one instance per
// visit at depth -100, made off-screen by the room's creation code.
//
// Entry (creation): outside the start flow (chose_lang 0) the first draw lays the
// grid. Inside it the device's language decides: not one of the 17 codes: the
// grid, with no language current; "en": English is taken at once; another code
// while offline: the selector dialog with a notice; online: that pack (or, with
// auto_download, the stored language's) is downloaded.
// A download shows the progress bar; "complete" (or a pack ready at once) takes
// the language; a failure or a cancel opens the selector dialog while a language
// must still be chosen, else lays the grid again. Replies are heard only while a
// download runs; an error in handling one is reported as the analytics event
// ("other", "Catched_errors", message) and otherwise ignored.
// Split by concern: obj_loader.cpp (entry, step, draw), obj_loader_grid.cpp
// (build_language_grid), obj_loader_download.cpp (download, finish, fail, replies).
// Depends on: text (lang_state, lang_room_actions, obj_english), shell (globals,
// resource_packs, f_real, pack_progress, debug_log, sound), services/send_event.h,
// platform/services, platform/gfx.
#pragma once

#include <string>
#include <vector>

#include "platform/core/instance.h"

namespace pc {

class obj_loader : public rt::Instance {
  RT_OBJECT(obj_loader, rt::Instance)
 public:
  // User events.
  static constexpr int ev_build_language_grid = 0;
  static constexpr int ev_download_language_pack = 1;
  static constexpr int ev_finish_language_download = 2;
  static constexpr int ev_fail_language_download = 3;

  std::vector<std::string> lang_arr;  // the grid's order; kept between buildings
  int add_button = 0;   // 1 once the grid is laid or the entry took charge
  int loading = 0;      // 1 while a language pack download runs
  double pr_max = 0;    // bytes of the running download
  double pr_cur = 0;    // bytes received
  double dl_prog = 0;   // pr_cur / pr_max, 0..1
  double fake_prog = 0; // the progress shown, 0..1
  int fake_counter = 0; // frames until fake_prog next steps
  int cur_img = 0;      // spinner frame
  int img_numb = 0;     // spinner frame count

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_async(int map) override;
  void on_user(int n) override;

  void build_language_grid();
  void download_language_pack();
  // after_download: 1 when a download ran to its end, 0 for a pack ready at once.
  void finish_language_download(bool after_download);
  void fail_language_download();

 private:
  void handle_reply(int map);
  void progress_step();
  void after_cancel();
};

// The language tiles' grid, from the top of the first column down each column:
// the centre of tile ii (0..16) in room pixels.
double lang_tile_x(int ii);
double lang_tile_y(int ii);

}  // namespace pc
