// What handlers do during the dispatch pass (disabling and destroying other
// receivers or themselves), what the rest of the frame sees of the pointers, the
// sixth finger, and the dispatcher across rooms.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>

#include "platform/input/input.h"
#include "shell/game.h"
#include "touch_fixture.h"

namespace touch {
namespace {

// Receivers: G1 (global, made first), A (front, depth -10), B (behind, depth 0),
// G2 (global, made last); A and B lie under the finger. `actor` does `action` to
// `victim` when it gets `event`.
struct HandlerCase {
  const char* title;
  const char* actor;
  const char* event;
  enum { disable, destroy } action;
  const char* victim;
  bool lift;  // the finger also lifts, a frame later
  const char* events;
};

const HandlerCase handler_cases[] = {
    {"disabling a receiver visited later: the press goes behind it",
     "G1", "gpress", HandlerCase::disable, "A", false, "G1:gpress/0 G2:gpress/0 B:press/0"},
    {"disabling a receiver already visited: it still wins this frame",
     "G2", "gpress", HandlerCase::disable, "A", false, "G1:gpress/0 G2:gpress/0 A:press/0"},
    {"destroyed before its visit: never a candidate, the press goes behind it",
     "G1", "gpress", HandlerCase::destroy, "A", false, "G1:gpress/0 G2:gpress/0 B:press/0"},
    {"the winner destroyed after its visit: the press is lost",
     "G2", "gpress", HandlerCase::destroy, "A", false, "G1:gpress/0 G2:gpress/0"},
    {"a global receiver destroyed by another hears nothing",
     "G1", "gpress", HandlerCase::destroy, "G2", false, "G1:gpress/0 A:press/0"},
    {"the holder destroyed by an earlier global release hears no lift",
     "G1", "grel", HandlerCase::destroy, "A", true,
     "G1:gpress/0 G2:gpress/0 A:press/0 G1:grel/0 G1:grel/0 G2:grel/0 G2:grel/0"},
    {"destroying itself in the release inside: no global release after it",
     "A", "rel", HandlerCase::destroy, "A", true,
     "G1:gpress/0 G2:gpress/0 A:press/0 G1:grel/0 G1:grel/0 A:rel/0 G2:grel/0 G2:grel/0"},
    {"a global receiver destroying itself on its first global release",
     "G1", "grel", HandlerCase::destroy, "G1", true,
     "G1:gpress/0 G2:gpress/0 A:press/0 G1:grel/0 A:rel/0 A:grel/0 G2:grel/0 G2:grel/0"},
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.title; }

class HandlerTest : public TouchTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerTest, TakesEffectWithinThePass) {
  const HandlerCase& c = GetParam();
  std::map<std::string, obj_touch_probe*> by_name;
  by_name["G1"] = make("G1", 0, 0, 0, true, false);
  by_name["A"] = make("A", 300, 300, -10);
  by_name["B"] = make("B", 310, 300, 0);
  by_name["G2"] = make("G2", 0, 0, 0, true, false);
  int victim = by_name.at(c.victim)->id;
  by_name.at(c.actor)->react = [&c, victim](const std::string& ev) {
    if (ev != c.event) return;
    auto* v = rt::world().find<obj_touch_probe>(victim);
    if (!v) return;
    if (c.action == HandlerCase::disable) v->mt_enable = 0;
    if (c.action == HandlerCase::destroy) rt::world().destroy(v);
  };
  h.press(0, 305, 300);
  h.step();
  if (c.lift) {
    h.release(0, 305, 300);
    h.step();
  }
  EXPECT_EQ(events(), c.events) << c.title;
  if (c.action == HandlerCase::destroy) {
    EXPECT_FALSE(h.world().exists(victim)) << c.title;
  }
}

INSTANTIATE_TEST_SUITE_P(Touch, HandlerTest, ::testing::ValuesIn(handler_cases));

TEST_F(TouchTest, AGlobalReceiverDestroyedByItsFirstGlobalPressHearsNothingMore) {
  auto* g = make("G", 300, 300, -10, true);
  make("B", 300, 300, 0);
  g->react = [g_id = g->id](const std::string&) { rt::world().destroy(g_id); };
  h.press(0, 300, 300);
  h.press(1, 310, 300);
  h.step();
  // Neither its second global press nor the press it would have won as the front one.
  EXPECT_EQ(events(), "G:gpress/0 B:press/0");
}

// A plain object made after the dispatcher: what the rest of the frame sees.
class obj_pointer_watch : public rt::Instance {
  RT_OBJECT(obj_pointer_watch, rt::Instance)
 public:
  int edges_seen = 0, held_frames = 0;
  void look() {
    if (rt::device_mouse_check_button_pressed(0) || rt::device_mouse_check_button_released(0)) ++edges_seen;
  }
  void on_begin_step() override {
    look();
    if (rt::device_mouse_check_button(0)) ++held_frames;
  }
  void on_step() override { look(); }
  void on_end_step() override { look(); }
  void on_draw() override {}
};

TEST_F(TouchTest, AfterTheDispatchNobodySeesTheFramesPressesOrReleases) {
  make("A", 300, 300, 0);
  auto* watch = h.world().create<obj_pointer_watch>(0, 0, 0);
  h.press(0, 300, 300);
  h.step();
  EXPECT_TRUE(pool->mt_left_pressed[0]);
  EXPECT_FALSE(pool->mt_left_released[0]);
  h.step();
  EXPECT_FALSE(pool->mt_left_pressed[0]);  // one frame only
  h.release(0, 300, 300);
  h.step();
  EXPECT_TRUE(pool->mt_left_released[0]);
  EXPECT_EQ(watch->edges_seen, 0);
  EXPECT_EQ(watch->held_frames, 2);  // holds are left alone
  EXPECT_EQ(events(), "A:press/0 A:rel/0 A:grel/0");
}

void push_finger(Uint32 type, SDL_FingerID finger, double room_x, double room_y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = static_cast<float>(room_x / 1024);
  e.tfinger.y = static_cast<float>(room_y / 576);
  SDL_PushEvent(&e);
}

TEST_F(TouchTest, ASixthFingerIsIgnored) {
  make("A", 300, 300, 0);
  for (int f = 1; f <= 5; ++f) push_finger(SDL_FINGERDOWN, f, 900, 100 * f);
  h.step();
  for (int k = 0; k < rt::pointer_count; ++k) EXPECT_TRUE(pool->mt_left_pressed[k]) << k;
  push_finger(SDL_FINGERDOWN, 6, 300, 300);
  h.step();
  for (int k = 0; k < rt::pointer_count; ++k) EXPECT_FALSE(pool->mt_left_pressed[k]) << k;
  push_finger(SDL_FINGERUP, 6, 300, 300);
  h.step();
  EXPECT_EQ(events(), "");
  // Once a finger lifts, a new one on the button counts again, on the freed pointer.
  push_finger(SDL_FINGERUP, 1, 900, 100);
  h.step();
  push_finger(SDL_FINGERDOWN, 7, 300, 300);
  h.step();
  EXPECT_EQ(events(), "A:press/0");
}

TEST_F(TouchTest, TheDispatcherOutlivesTheRoomAndServesTheNextOne) {
  int pool_id = pool->id;
  rt::room_goto(pc::rm_menu);
  h.step();
  ASSERT_EQ(h.world().room(), pc::rm_menu);
  ASSERT_TRUE(h.world().exists(pool_id));
  make("A", 300, 300, 0);
  h.press(0, 300, 300);
  h.step();
  EXPECT_EQ(events(), "A:press/0");
}

TEST_F(TouchTest, OtherCodeCanRunAGlobalReleaseDirectly) {
  auto* a = make("A", 300, 300, 0);
  h.press(0, 300, 300);
  h.step();
  a->run_global_release();
  EXPECT_EQ(events(), "A:press/0 A:grel/0");
  EXPECT_EQ(a->mt_devId_p, 0);  // the pointer is still held; only the handler ran
}

}  // namespace
}  // namespace touch
