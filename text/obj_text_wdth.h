// obj_text_wdth.h: the desk measuring tool that writes the source of the width
// table of text_widths.cpp.
//
// The down-arrow key starts a run: for each entry of `lst`, one language after
// another, the tool draws the text (game font or renderer sprite, as the game would)
// black on white into an off-screen surface of the room's size in one frame, reads
// the pixels back in the next and writes one "case" line of measured extents into
// "text_wdth.txt" in the file area (35 frames per key; the file is written whole
// when the run ends). On any system but the desk it removes itself at creation.
// Depends on: text/get_text.h, text/text_widths.h, text/lang_state.h,
// shell/text_draw.h, platform/text/text_sprite.h, platform/gfx/gfx.h,
// platform/input/input.h, platform/io/text_file.h, platform/services/os.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/instance.h"

namespace pc {

class obj_text_wdth : public rt::Instance {
  RT_OBJECT(obj_text_wdth, rt::Instance)

 public:
  // One text to measure: its key, font size (drawn units; renderer languages use
  // size + 5), maximum (wrap) width in pixels and alignment (0 left, 1 centre, 2 right).
  struct Entry {
    std::string key;
    double size = 20;
    double width = 300;
    int align = 1;
  };

  std::vector<Entry> lst;             // still to measure; the first is the one in work
  std::vector<std::string> lang_lst;  // the 17 codes, in the order of language_codes
  int start = 0;                      // 1 while a run is going
  std::string cur_nm;                 // the key being measured ("" before it is opened)
  std::string cur_lang;               // the language drawn last ("" before "en")
  int skip_nm = 0;    // 1 while cur_nm's block is open in the file
  int skip_lang = 0;  // 1 when the text drawn last is a renderer sprite (no anchor shift)
  int skip_draw = 0;  // 1 when this frame measures what the last one drew
  int line_cnt = 1;   // lines found in the last measurement
  double w = 0, h = 0;  // the text box of the last drawing, pixels
  int spr = rt::noone;  // the renderer sprite of the last drawing
  std::optional<std::string> file;  // the text of "text_wdth.txt" while it is open

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;

 private:
  void open_file();
  void close_file();
  void next_frame_of_entry();
  bool draw_language();  // false: the key's last language is done, the key is closed
  void measure_language();
  bool ensure_surface();

  int surf_ = rt::noone;  // room-sized off-screen target, kept between frames
};

// Creates the tool, long-lived, with the screens' texts when the setting
// "measure_texts" is "1" (desk build only; the tool removes itself elsewhere).
// Called at the end of the start room's creation code.
void measure_texts_if_asked();

}  // namespace pc
