// Where things stand on the language tiles and the selector dialog, on displays of
// the shapes of phones and tablets: a tile's mark beside its label and never over
// it, every label inside its tile, the tiles and the dialog's buttons apart.
#include <algorithm>

#include "langroom_fixture.h"
#include "platform/core/view.h"
#include "platform/gfx/gfx.h"
#include "platform/text/font.h"
#include "text/get_text.h"
#include "text/text_widths.h"

namespace langroom {
namespace {

struct Rect {
  double l, t, r, b;
};

bool overlap(const Rect& a, const Rect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
bool inside(const Rect& a, const Rect& outer) {
  return a.l >= outer.l && a.r <= outer.r && a.t >= outer.t && a.b <= outer.b;
}
std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << '(' << r.l << ", " << r.t << ")-(" << r.r << ", " << r.b << ')';
}

// A sprite's picture drawn at (x, y) and a scale.
Rect drawn(int spr, double x, double y, double xs, double ys) {
  const double l = x - rt::sprite_get_xoffset(spr) * xs, t = y - rt::sprite_get_yoffset(spr) * ys;
  return {l, t, l + rt::sprite_get_width(spr) * xs, t + rt::sprite_get_height(spr) * ys};
}
Rect drawn(const rt::Instance& i) { return drawn(i.sprite_index, i.x, i.y, i.image_xscale, i.image_yscale); }

// The tile's label as drawn: a game-font name measured in the game font at its
// drawn size (15 at scale 1) and wrap width, one line of 22 high; a label sprite at
// half the tile's scale.
Rect label(const pc::obj_english& t) {
  if (pc::is_font_lang(t.code)) {
    const double s = 15 * t.image_yscale / rt::font_get_size(rt::font_game());
    const std::string text = pc::get_text("language", t.code);
    rt::draw_set_font(rt::font_game());
    const double w = rt::string_width_ext(text, 22 / s, t.label_width() / s) * s;
    const double h = rt::string_height_ext(text, 22 / s, t.label_width() / s) * s;
    return {t.label_x() - w / 2, t.y - h / 2, t.label_x() + w / 2, t.y + h / 2};
  }
  return drawn(t.spr_text, t.label_x(), t.y, t.image_xscale / 2, t.image_yscale / 2);
}

// A display and the view it gives (room pixels).
struct Shape {
  const char* name;
  int w, h;
  double view_w, view_h;
};
const Shape shapes[] = {{"16:9", 1024, 576, 1024, 576}, {"4:3", 1024, 768, 1024, 768}, {"20:9", 2400, 1080, 1280, 576}};

void expect_view_of(const Shape& s) {
  EXPECT_EQ(rt::view_state().view_w, s.view_w);
  EXPECT_EQ(rt::view_state().view_h, s.view_h);
}

Rect view() {
  const rt::ViewState& v = rt::view_state();
  return {v.view_x, v.view_y, v.view_x + v.view_w, v.view_y + v.view_h};
}

TEST(Layout, EveryTilesLabelReadsWholeBesideItsMarkOnlineAndOffline) {
  for (const Shape& s : shapes)
    for (bool online : {true, false}) {
      SCOPED_TRACE(std::string(s.name) + (online ? " online" : " offline"));
      // "de" current with its pack: every other tile but English carries a mark.
      test::Harness h(options({.online = online, .stored = "de", .checks = {{"de", rt::pack_ready}},
                               .on_device = {"de"}, .window_w = s.w, .window_h = s.h}));
      ASSERT_TRUE(reach(h, pc::rm_menu));
      open_from_parental(h);
      h.step();  // the tiles at their resting scale
      expect_view_of(s);
      ASSERT_EQ(tiles(h).size(), 17u);
      int marked = 0;
      for (pc::obj_english* t : tiles(h)) {
        SCOPED_TRACE(t->code);
        ASSERT_EQ(t->image_xscale, 1);
        const Rect tile = drawn(*t);
        EXPECT_TRUE(inside(tile, view())) << tile;
        // Inside the tile's outline (8 px in from its picture's sides).
        const Rect lab = label(*t);
        EXPECT_TRUE(inside(lab, {tile.l + 8, tile.t, tile.r - 8, tile.b})) << lab << " in " << tile;
        const int mark = t->mark_sprite();
        EXPECT_EQ(mark != rt::noone, t->code != "de" && t->code != "en");
        if (mark == rt::noone) continue;
        ++marked;
        EXPECT_EQ(mark, rt::sprite_builtin(online ? "spr_dl" : "spr_no_wifi"));
        const Rect m = drawn(mark, t->mark_x(), t->mark_y(), t->mark_scale(), t->mark_scale());
        EXPECT_FALSE(overlap(lab, m)) << "label " << lab << ", mark " << m;
        EXPECT_TRUE(inside(m, view())) << m;
        for (pc::obj_english* other : tiles(h))
          if (other != t) {
            EXPECT_FALSE(overlap(m, drawn(*other))) << "the mark reaches the tile of " << other->code;
          }
      }
      EXPECT_EQ(marked, 15);
      // The tiles stand apart.
      auto all = tiles(h);
      for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
          EXPECT_FALSE(overlap(drawn(*all[i]), drawn(*all[j]))) << all[i]->code << " and " << all[j]->code;
    }
}

TEST(Layout, TheSelectorsThreeButtonsStandApartInsideTheDialog) {
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    test::Harness h(options({.device = "vi", .online = false, .downloads = {{"vi", started(100)}},
                             .window_w = s.w, .window_h = s.h}));
    ASSERT_TRUE(reach(h, pc::rm_langSel));
    h.step();
    close_notice(h);
    h.step();  // the buttons at their resting scale
    expect_view_of(s);
    auto* dialog = h.first<pc::obj_lang_selector>();
    ASSERT_NE(dialog, nullptr);
    const Rect frame = drawn(*dialog);
    EXPECT_TRUE(inside(frame, view())) << frame;
    std::vector<Rect> buttons;
    for (const char* type : {"try_again", "play_en", "change_lang"}) {
      pc::obj_selector_btn* b = selector_button(h, type);
      ASSERT_NE(b, nullptr) << type;
      ASSERT_EQ(b->image_yscale, 1) << type;
      buttons.push_back(drawn(*b));
      EXPECT_TRUE(inside(buttons.back(), frame)) << type;
      // The label within its button.
      const Rect lab = drawn(b->spr_text, b->x, b->y, b->image_xscale, b->image_yscale);
      EXPECT_TRUE(inside(lab, buttons.back())) << type << ' ' << lab;
    }
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(overlap(buttons[i], buttons[j])) << buttons[i] << " and " << buttons[j];
  }
}

}  // namespace
}  // namespace langroom
