// The race's tour: the real game driven headless into every race state a child
// sees — the start of the tutorial and of a later level, the chase, an obstacle,
// a boost, a jump ramp, a tunnel (sign, opening lids, inside), a bridge, a platform,
// the station's arrival and unloading, the level-up, the hint freeze over each hint
// owner and the repair ring — in every language and screen shape. Each test checks
// that its states were reached; with LOOK_SHOTS set the pictures go there.
//
// A run steps without GL work and draws only the frames before a picture; a child
// stand-in taps what a child would tap to get on (the hinted owner, the tunnel's
// sign, a ramp), and a scenario lays its structures early through the road queue.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "look_fixture.h"
#include "platform/core/view.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "race/obj_help.h"
#include "race/obj_race_bridge.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_byaka.h"
#include "race/obj_race_car.h"
#include "race/obj_race_control.h"
#include "race/obj_race_flash.h"
#include "race/obj_race_ground.h"
#include "race/obj_race_p_station.h"
#include "race/obj_race_platform.h"
#include "race/obj_race_progress.h"
#include "race/obj_race_robber.h"
#include "race/obj_race_tonnel_luke.h"
#include "race/obj_race_tonnel_sign.h"
#include "race/obj_race_tramplin.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace {

// One race in one language and shape, stepped without drawing between pictures.
class Tour {
 public:
  Tour(const look::Aspect& aspect, const std::string& lang, bool tutorial, int saved_level = 0)
      : aspect_(aspect), lang_(lang), h(look::options({.lang = lang, .aspect = aspect})) {
    h.step();  // the menu
    if (saved_level > 0) {
      rt::ds_map_set(pc::game, "level_save", saved_level);
      pc::level_save = 1;
    }
    pc::race_tutorial = tutorial ? 1 : 0;
    h.world().room_goto(pc::rm_race);
    rt::gfx_set_submit(false);
    h.step();
  }
  ~Tour() {
    rt::gfx_set_submit(true);
    pc::race_tutorial = 0;
  }

  pc::obj_race_control& rc() { return *pc::race_control(); }
  pc::obj_race_car* car() { return h.first<pc::obj_race_car>(); }

  // The state is reached: its picture, when pictures are asked for.
  void shot(const std::string& state) {
    reached.insert(state);
    if (!look::drawing()) return;
    rt::gfx_set_submit(true);
    h.step(2);  // what draws into surfaces has drawn again
    EXPECT_TRUE(look::shot(h, "race_" + state, aspect_, lang_));
    rt::gfx_set_submit(false);
  }

  // Steps until `done` holds, at most `frames`; false when it never did.
  bool until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      h.step();
    }
    return done();
  }

  // The first live instance of T whose origin lies in the view, `margin` inside its
  // edges, and ahead of the car by at least `lead`.
  template <class T>
  T* in_view(double margin = 60, double lead = 0) {
    const rt::ViewState& v = rt::view_state();
    pc::obj_race_car* c = car();
    for (T* i : h.world().all<T>())
      if (i->x > v.view_x + margin && i->x < v.view_x + v.view_w - margin && i->y > v.view_y &&
          i->y < v.view_y + v.view_h && (!c || i->x - c->x >= lead))
        return i;
    return nullptr;
  }

  // A tap at the middle of the instance's box (its origin when it has none).
  void tap(const rt::Instance& i) {
    rt::Instance::Box b;
    if (i.bbox(b)) h.tap(0, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    else h.tap(0, i.x, i.y);
  }
  // The repair button held until the car is mended (three steps of 0.4 s and the
  // drains between them).
  void hold_repair(pc::obj_race_btn_repair& b) {
    const int id = b.id;
    h.press(0, b.x, b.y);
    for (int i = 0; i < 240; ++i) {
      auto* g = h.world().find<pc::obj_race_btn_repair>(id);
      if (!g || (g->brocken_counter == 0 && car() && car()->brocken == 0)) break;
      h.move(0, g->x, g->y);  // the button rides with the car
      h.step();
    }
    h.release(0, b.x, b.y);
    h.step();
  }

  std::set<std::string> reached;

 private:
  look::Aspect aspect_;
  std::string lang_;

 public:
  test::Harness h;  // made after the aspect and language it is started with
};

// The hint hand fully shown over a frozen race: its owner's kind, "" when none.
std::string frozen_hint(Tour& t) {
  if (t.rc().pause != 1) return "";
  for (pc::obj_help* help : t.h.world().all<pc::obj_help>()) {
    if (help->image_alpha < 1 - 1e-6) continue;
    if (const rt::Instance* owner = t.h.world().find(help->target_obj)) {
      const std::string k = owner->kind().name;
      if (k == "obj_race_byaka") return "obstacle";
      if (k == "obj_race_flash") return "boost";
      if (k == "obj_race_tramplin") return "ramp";
      if (k == "obj_race_tonnel_sign") return "tunnel_sign";
      if (k == "obj_race_btn_repair") return "repair";
      return k;
    }
  }
  return "";
}

// ---- the tutorial: its start and the freeze over each hint owner -----------------

void tutorial_tour(Tour& t) {
  t.h.step(30);
  t.shot("start_tutorial");
  std::set<std::string> hints;
  bool broke = false;
  for (int frame = 0; frame < 9000 && hints.size() < 5; ++frame) {
    const std::string owner = frozen_hint(t);
    if (owner.empty()) {
      // Once every other hint was seen the car is broken (the desk's hit key), so
      // that the repair button's hint comes too.
      if (!broke && hints.size() == 4 && !hints.count("repair")) {
        for (int i = 0; i < 5; ++i) t.h.key(rt::vk_numpad8);
        broke = true;
      }
      t.h.step();
      continue;
    }
    if (hints.insert(owner).second) t.shot("hint_" + owner);
    // The child taps the hinted owner, which ends the freeze.
    const int target = t.h.world().first<pc::obj_help>()->target_obj;
    rt::Instance* o = t.h.world().find(target);
    if (auto* b = dynamic_cast<pc::obj_race_btn_repair*>(o)) t.hold_repair(*b);
    else if (o) t.tap(*o);
    t.h.step();
  }
}

// The top of the road at room x (over a tunnel, the road above its floor).
double road_top(Tour& t, double x) {
  double top = 1e9;
  for (auto* g : t.h.world().all<pc::obj_race_ground>())
    if (g->tonel == 0 && x >= g->x && x < g->x + 192) top = std::min(top, g->height_at(x));
  return top;
}

// ---- a chase at a later level: the road's structures and the screen's marks --------

void chase_tour(Tour& t) {
  pc::obj_race_control& rc = t.rc();
  t.h.step(30);
  t.shot("start_level");
  // Structures early: a bridge, a tunnel, a platform in turn.
  rc.bridge_counter = 4;
  rc.tonel_counter = 14;
  rc.platform_counter = 26;
  // A robber running some way ahead of the chasing car.
  EXPECT_TRUE(t.until(
      [&] {
        if (t.car()->robber_finded != 1) return false;
        const auto* r = t.in_view<pc::obj_race_robber>(150, 200);
        return r && r->state == pc::obj_race_robber::st_run && r->x - t.car()->x < 700;
      },
      3000));
  t.shot("chase");
  auto step_child = [&] {
    // The child raises ramps and opens tunnels; obstacles stay for the car to meet.
    if (auto* s = t.in_view<pc::obj_race_tonnel_sign>(100); s && t.reached.count("tunnel_sign")) t.tap(*s);
    if (auto* r = t.in_view<pc::obj_race_tramplin>(100, 350); r && r->active == 0 && t.reached.count("ramp"))
      t.tap(*r);
    t.h.step();
  };
  const struct {
    const char* state;
    std::function<bool()> seen;
  } marks[] = {
      {"obstacle", [&] { auto* b = t.in_view<pc::obj_race_byaka>(100, 250); return b && b->live(); }},
      {"boost", [&] { return t.in_view<pc::obj_race_flash>(100, 250) != nullptr; }},
      {"ramp", [&] { return t.in_view<pc::obj_race_tramplin>(100, 400) != nullptr; }},
      {"bridge", [&] { return t.in_view<pc::obj_race_bridge>(100, 100) != nullptr; }},
      {"tunnel_sign", [&] { return t.in_view<pc::obj_race_tonnel_sign>(100) != nullptr; }},
      {"platform", [&] { return t.in_view<pc::obj_race_platform>(100, 200) != nullptr; }},
  };
  std::set<std::string> left = {"tunnel_lids", "tunnel_inside"};
  for (const auto& m : marks) left.insert(m.state);
  for (int frame = 0; frame < 20000 && !left.empty(); ++frame) {
    for (const auto& m : marks)
      if (left.count(m.state) && m.seen()) {
        t.shot(m.state);
        left.erase(m.state);
      }
    // The tunnel's lids opening and the car inside follow the tap on its sign.
    if (!t.reached.count("tunnel_lids"))
      for (auto* l : t.h.world().all<pc::obj_race_tonnel_luke>())
        if (l->active == 1 && l->x - t.car()->x < 700 && t.in_view<pc::obj_race_tonnel_luke>(0, -2000)) {
          t.shot("tunnel_lids");
          left.erase("tunnel_lids");
          break;
        }
    // Inside: down on the floor, well below the road over it.
    if (!t.reached.count("tunnel_inside") && t.car()->in_tonel == 1 && t.car()->y > road_top(t, t.car()->x) + 150) {
      t.h.step(20);
      t.shot("tunnel_inside");
      left.erase("tunnel_inside");
    }
    step_child();
  }
  for (const std::string& s : left) ADD_FAILURE() << "not reached: " << s;
  // A boosted car, and the repair ring two hits along.
  if (auto* f = t.in_view<pc::obj_race_flash>(100, 200)) t.tap(*f);
  t.car()->boosted = 1;
  t.car()->boost_counter = 120;
  t.h.step(20);
  t.shot("boosted");
  for (int i = 0; i < 2; ++i) t.h.key(rt::vk_numpad8);
  t.h.step(40);
  t.shot("repair_ring");
}

// ---- the level's end: the station, the unloading, the level-up -------------------

void station_tour(Tour& t) {
  // Three robbers aboard as if caught, and the catches that fill the bar: the
  // level ends and the station is laid ahead.
  pc::obj_race_car& car = *t.car();
  pc::obj_race_progress* bar = t.h.first<pc::obj_race_progress>();
  const int lvl = bar->lvl_cur;
  for (int i = 0; i < 3; ++i) rt::ds_list_add(car.catched_lst, 1);
  while (bar->prog_cur < bar->prog_max) bar->add_progress();
  ASSERT_EQ(t.rc().to_house, 1);
  ASSERT_TRUE(t.until([&] { return t.in_view<pc::obj_race_p_station>(150, 250) != nullptr; }, 3000));
  t.shot("station_ahead");
  pc::obj_race_p_station* st = t.h.first<pc::obj_race_p_station>();
  const int sid = st->id;
  ASSERT_TRUE(t.until([&] { return t.h.world().find<pc::obj_race_p_station>(sid)->car_near == 1; }, 3000));
  t.shot("station_arrival");
  ASSERT_TRUE(t.until(
      [&] {
        for (auto* r : t.h.world().all<pc::obj_race_robber>())
          if (r->state == pc::obj_race_robber::st_to_house) return true;
        return false;
      },
      600));
  t.h.step(3);
  t.shot("station_unloading");
  // The level-up: the badge's next number and the full bar draining.
  ASSERT_TRUE(t.until([&] { return bar->lvl_cur > lvl; }, 1200));
  t.h.step(6);
  t.shot("level_up");
}

class RaceTour : public ::testing::TestWithParam<look::Aspect> {};

TEST_P(RaceTour, TheTutorialStartsAndFreezesOverEachHintOwner) {
  for (const std::string& lang : look::race_languages()) {
    SCOPED_TRACE(lang);
    Tour t(GetParam(), lang, true);
    tutorial_tour(t);
    for (const char* s : {"start_tutorial", "hint_obstacle", "hint_boost", "hint_ramp", "hint_tunnel_sign",
                          "hint_repair"})
      EXPECT_TRUE(t.reached.count(s)) << s;
  }
}

TEST_P(RaceTour, ALaterLevelChasesOverEveryStructureAndEndsAtTheStation) {
  for (const std::string& lang : look::race_languages()) {
    SCOPED_TRACE(lang);
    Tour t(GetParam(), lang, false, 12);
    chase_tour(t);
    station_tour(t);
    for (const char* s : {"start_level", "chase", "obstacle", "boost", "ramp", "bridge", "tunnel_sign",
                          "tunnel_lids", "tunnel_inside", "platform", "boosted", "repair_ring", "station_ahead",
                          "station_arrival", "station_unloading", "level_up"})
      EXPECT_TRUE(t.reached.count(s)) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaceTour, ::testing::ValuesIn(look::aspects()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
