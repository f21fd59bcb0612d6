// ad_desk_view.cpp: the desk ad network's own drawing and input: the TEST BANNER
// strip and the TEST AD card over everything the game draws, and the card taking
// every touch and key while it is open.
#include "platform/services/ad_desk_view.h"

#include <string>

#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/display.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/services/services.h"
#include "platform/text/font.h"

namespace rt {
namespace {

// Display (window) pixels to GUI units across the port.
double gui_scale_x() {
  const ViewState& v = view_state();
  return v.port_w > 0 ? v.gui_w / v.port_w : 1;
}
double gui_scale_y() {
  const ViewState& v = view_state();
  return v.port_h > 0 ? v.gui_h / v.port_h : 1;
}

void box(int x, int y, int w, int h, int colour) {
  double sx = gui_scale_x(), sy = gui_scale_y();
  draw_set_colour(colour);
  draw_rectangle(x * sx, y * sy, (x + w) * sx, (y + h) * sy, false);
}

void text_at(double x, double y, const std::string& s, int colour) {
  draw_set_colour(colour);
  draw_text(x * gui_scale_x(), y * gui_scale_y(), s);
}

void draw_desk_ads() {
  DeskAdNetwork* net = desk_ad_network();
  if (!net) return;
  const bool banner = net->banner_on_display();
  if (!banner && !net->card().open()) return;
  int colour = draw_get_colour(), font = draw_get_font(), ha = draw_get_halign(), va = draw_get_valign();
  double alpha = draw_get_alpha();
  draw_set_alpha(1);
  draw_set_font(font_game());
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  int dw = window_get_width(), dh = window_get_height();
  if (banner) {
    int x, y, w, h;
    net->banner_box(dw, dh, x, y, w, h);
    box(x, y, w, h, make_colour_rgb(40, 40, 40));
    text_at(x + w / 2.0, y + h / 2.0, "TEST BANNER", c_white);
  }
  DeskAdCard& card = net->card();
  if (card.open()) {
    box(0, 0, dw, dh, c_black);
    int x, y, w, h;
    card.card_box(x, y, w, h);
    box(x, y, w, h, c_white);
    text_at(x + w / 2.0, y + h * 0.3, "TEST AD", c_black);
    text_at(x + w / 2.0, y + h * 0.5, "desk build: no ad network", c_black);
    text_at(x + w / 2.0, y + h * 0.7, std::to_string(card.seconds_left()), c_black);
    int bx, by, bw, bh;
    card.close_box(bx, by, bw, bh);
    box(bx, by, bw, bh, make_colour_rgb(200, 40, 40));
    text_at(bx + bw / 2.0, by + bh / 2.0, "X", c_white);
  }
  draw_set_colour(colour);
  draw_set_alpha(alpha);
  draw_set_font(font);
  draw_set_halign(ha);
  draw_set_valign(va);
}

// While the card is open it takes every press and key of the frame; nothing
// reaches the game.
void card_input() {
  DeskAdNetwork* net = desk_ad_network();
  if (!net) return;
  net->set_display_size(window_get_width(), window_get_height());
  DeskAdCard& card = net->card();
  if (!card.open()) return;
  for (int p = 0; p < pointer_count; ++p)
    if (device_mouse_check_button_pressed(p))
      card.touch(static_cast<int>(device_mouse_raw_x(p)), static_cast<int>(device_mouse_raw_y(p)));
  for (int k = 0; k < vk_count && card.open(); ++k)
    if (keyboard_check_pressed(k)) card.key(k, k == vk_back);
  io_clear();
  card.step();
}

}  // namespace

void desk_ads_attach(World& w) {
  w.add_phase_hook(Phase::frame_begin, [] { card_input(); });
  // After the replies, the frame's last drawing: over the GUI layer too.
  w.add_phase_hook(Phase::frame_end, [] { draw_desk_ads(); });
}

}  // namespace rt
