// Touch dispatch driven by pointer scripts: who wins a press, who hears a lift,
// global receivers, disabled and hidden receivers, held pointers and drags.
#include <gtest/gtest.h>

#include "touch_fixture.h"

namespace touch {
namespace {

// Plays scripted pointer input against receivers and compares the log of delivered events with an
// expected string. Each script first makes its receivers, then applies the operations of a frame
// together and runs one step, in which the dispatch happens. The tests after the table drive the
// same harness by hand and read the receivers' pointer, position and over fields between steps.
// They also cover receivers that are disabled or hidden, before a touch or during it.
struct Rcv {
  const char* name;
  double x, y;
  int depth;
  bool global = false;
  bool sprite = true;
};
struct Op {
  char what;  // 'd' down, 'm' move, 'u' up
  // The pointer's number, which is also the number after the slash in the expected events.
  int dev;
  double x, y;
};
using Frame = std::vector<Op>;  // applied together, then one frame runs

struct ScriptCase {
  const char* title;
  // The order matters: at equal depth the receiver made first wins.
  std::vector<Rcv> receivers;  // made in this order
  std::vector<Frame> frames;
  // Events in order of delivery, separated by spaces, each as name:event/pointer. An empty string
  // means that nobody may hear anything.
  const char* events;
};

// x = 310 lies within both squares when A stands at 300 and B at 320, each reaching 50 to either
// side, so position can't settle who wins.
const Frame tap_down{{'d', 0, 310, 300}};
const Frame tap_up{{'u', 0, 310, 300}};

// One receiver without global wins per frame, the one with the lowest depth. Its lift gives rel
// only if the pointer ends inside, then grel in either case. A global receiver hears gpress for
// every finger and an additional grel. In the first case with two fingers, A at depth 0 loses to B
// at -10 though each has its own finger; the empty frame shows that A's press isn't made up for
// later.
const ScriptCase script_cases[] = {
    {"depth -50 beats 0 (made second)",
     {{"A", 300, 300, 0}, {"B", 320, 300, -50}}, {tap_down, tap_up},
     "B:press/0 B:rel/0 B:grel/0"},
    {"depth -50 beats 0 (made first)",
     {{"A", 300, 300, -50}, {"B", 320, 300, 0}}, {tap_down, tap_up},
     "A:press/0 A:rel/0 A:grel/0"},
    {"equal depth: the one made first, in every frame",
     {{"A", 300, 300, 7}, {"B", 320, 300, 7}}, {tap_down, tap_up, tap_down, tap_up, tap_down, tap_up},
     "A:press/0 A:rel/0 A:grel/0 A:press/0 A:rel/0 A:grel/0 A:press/0 A:rel/0 A:grel/0"},
    {"two fingers in one frame: only the front one gets a press",
     {{"A", 200, 300, 0}, {"B", 600, 300, -10}},
     {{{'d', 0, 200, 300}, {'d', 1, 600, 300}}, {}, {{'u', 0, 200, 300}, {'u', 1, 600, 300}}},
     "B:press/1 B:rel/1 B:grel/1"},
    {"two fingers at equal depth: the one made first, whichever finger",
     {{"A", 200, 300, 0}, {"B", 600, 300, 0}},
     {{{'d', 0, 600, 300}, {'d', 1, 200, 300}}, {{'u', 0, 600, 300}, {'u', 1, 200, 300}}},
     "A:press/1 A:rel/1 A:grel/1"},
    {"lifted 100 px away: global release, no release inside",
     {{"A", 300, 300, 0}}, {{{'d', 0, 300, 300}}, {{'m', 0, 400, 300}}, {{'u', 0, 400, 300}}},
     "A:press/0 A:grel/0"},
    {"dragged out and back: release inside",
     {{"A", 300, 300, 0}}, {{{'d', 0, 300, 300}}, {{'m', 0, 400, 300}}, {{'u', 0, 310, 300}}},
     "A:press/0 A:rel/0 A:grel/0"},
    {"a touch that lands beside it and slides on is never its own",
     {{"A", 300, 300, 0}}, {{{'d', 0, 600, 300}}, {{'m', 0, 300, 300}}, {{'u', 0, 300, 300}}},
     ""},
    {"a second finger on the holder takes its place; the old lift is lost",
     {{"A", 300, 300, 0}},
     {{{'d', 0, 300, 300}}, {{'d', 1, 310, 300}}, {{'u', 0, 300, 300}}, {{'u', 1, 310, 300}}},
     "A:press/0 A:press/1 A:rel/1 A:grel/1"},
    {"global without sprite: one global press, two global releases",
     {{"G", 0, 0, 0, true, false}}, {{{'d', 0, 500, 500}}, {{'u', 0, 500, 500}}},
     "G:gpress/0 G:grel/0 G:grel/0"},
    {"global tapped on its own sprite: press and release inside too",
     {{"G", 300, 300, 0, true}}, {tap_down, tap_up},
     "G:gpress/0 G:press/0 G:grel/0 G:rel/0 G:grel/0"},
    {"global beside a button: both hear the tap",
     {{"G", 0, 0, 0, true, false}, {"A", 300, 300, 0}}, {tap_down, tap_up},
     "G:gpress/0 A:press/0 G:grel/0 G:grel/0 A:rel/0 A:grel/0"},
    {"global hears every finger, and each lift twice",
     {{"G", 0, 0, 0, true, false}},
     {{{'d', 0, 100, 100}, {'d', 1, 200, 200}}, {{'u', 1, 200, 200}}, {{'u', 0, 100, 100}}},
     "G:gpress/0 G:gpress/1 G:grel/1 G:grel/1 G:grel/0 G:grel/0"},
};

// GoogleTest finds this overload by the argument's type and prints the title in place of the raw
// bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.title; }

class ScriptTest : public TouchTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, DeliversTheseEvents) {
  const ScriptCase& c = GetParam();
  // Receivers are made before any input, in table order, because that order breaks ties.
  for (const Rcv& r : c.receivers) make(r.name, r.x, r.y, r.depth, r.global, r.sprite);
  for (const Frame& f : c.frames) {
    for (const Op& op : f) {
      if (op.what == 'd') h.press(op.dev, op.x, op.y);
      if (op.what == 'm') h.move(op.dev, op.x, op.y);
      if (op.what == 'u') h.release(op.dev, op.x, op.y);
    }
    // One step per frame, after all its operations: this is what makes two fingers arrive at the
    // same time. An empty frame still runs a step.
    h.step();
  }
  EXPECT_EQ(events(), c.events) << c.title;
  // Every lift has happened: nobody holds a pointer any more.
  for (auto* r : h.world().all<obj_touch_probe>()) {
    // -1 stands for no pointer. This is checked for every receiver, including those that never won
    // a press.
    EXPECT_EQ(r->mt_devId_p, -1) << c.title << " " << r->name;
    EXPECT_EQ(r->mt_over, 0) << c.title << " " << r->name;
  }
}

INSTANTIATE_TEST_SUITE_P(Touch, ScriptTest, ::testing::ValuesIn(script_cases));

TEST_F(TouchTest, TheWinnerTracksItsPointerAndWhetherItIsOver) {
  auto* a = make("A", 300, 300, 0);
  h.press(0, 300, 310);
  h.step();
  EXPECT_EQ(a->mt_devId_p, 0);
  EXPECT_EQ(a->mt_over, 1);
  EXPECT_EQ(a->mt_mouse_x, 300);
  EXPECT_EQ(a->mt_mouse_y, 310);
  EXPECT_EQ(a->mt_mouse_xprev, 0);  // the creation value
  h.move(0, 320, 310);
  h.step();
  h.move(0, 360, 300);
  h.step();
  // The previous position moves along by one step each frame: after the move to 320 it is 300, and
  // after the move to 360 it is 320.
  EXPECT_EQ(a->mt_mouse_xprev, 320);
  EXPECT_EQ(a->mt_mouse_yprev, 310);
  EXPECT_EQ(a->mt_mouse_x, 360);
  EXPECT_EQ(a->mt_mouse_y, 300);
  EXPECT_EQ(a->mt_over, 0);  // beyond the square's edge at 350
  // Back inside the square, so the over flag is set again; leaving it did not give up the pointer.
  h.move(0, 340, 300);
  h.step();
  EXPECT_EQ(a->mt_over, 1);
  h.release(0, 700, 100);
  h.step();
  EXPECT_EQ(a->mt_mouse_x, 700);  // the lift's position, read inside the handlers too
  EXPECT_EQ(a->mt_devId_p, -1);
  EXPECT_EQ(a->mt_over, 0);
  // The lift at 700 is outside the square, so there is a global release but no release inside.
  EXPECT_EQ(events(), "A:press/0 A:grel/0");
}

TEST_F(TouchTest, AGlobalReceiverTracksThePointerItHeard) {
  auto* g = make("G", 0, 0, 0, true, false);
  h.press(2, 100, 120);
  h.step();
  h.move(2, 150, 170);
  h.step();
  // A global receiver takes the pointer wherever it lands, here number 2, which shows that the
  // number is not assumed to be 0.
  EXPECT_EQ(g->mt_devId_p, 2);
  EXPECT_EQ(g->mt_mouse_x, 150);
  EXPECT_EQ(g->mt_mouse_xprev, 100);
  EXPECT_EQ(g->mt_over, 0);  // no sprite: never over
}

struct Silence {
  const char* title;
  // A plain function pointer is enough, as the lambdas below capture nothing.
  void (*mute)(pc::mtObj&);
};
void PrintTo(const Silence& c, std::ostream* os) { *os << c.title; }
class SilentTest : public TouchTest, public ::testing::WithParamInterface<Silence> {};

TEST_P(SilentTest, GetsNoEventAndNoPositionAndTheTouchGoesBehind) {
  auto* g = make("G", 0, 0, 0, true, false);
  // At depth -10 A would beat B at the same spot, so B gets the press only if the muted A is left
  // out of the choice altogether.
  auto* a = make("A", 300, 300, -10);
  make("B", 300, 300, 0);
  GetParam().mute(*g);
  GetParam().mute(*a);
  h.press(0, 310, 300);
  h.step();
  h.release(0, 310, 300);
  h.step();
  EXPECT_EQ(events(), "B:press/0 B:rel/0 B:grel/0") << GetParam().title;
  for (pc::mtObj* r : {static_cast<pc::mtObj*>(g), static_cast<pc::mtObj*>(a)}) {
    // Position and pointer must still have their creation values after a complete tap, so a muted
    // receiver isn't even tracked.
    EXPECT_EQ(r->mt_mouse_x, 0);
    EXPECT_EQ(r->mt_mouse_y, 0);
    EXPECT_EQ(r->mt_devId_p, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Touch, SilentTest,
                         ::testing::Values(Silence{"disabled", [](pc::mtObj& r) { r.mt_enable = 0; }},
                                           Silence{"invisible", [](pc::mtObj& r) { r.visible = false; }}));

class DisabledWhileHeldTest : public TouchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DisabledWhileHeldTest, KeepsThePointerAndHearsTheLiftOnlyWhenEnabledAgain) {
  bool enabled_again = GetParam();
  auto* a = make("A", 300, 300, 0);
  h.press(0, 300, 300);
  h.step();
  // Disabled only after the press was won, so the receiver already holds pointer 0.
  a->mt_enable = 0;
  h.move(0, 320, 300);
  h.step();
  EXPECT_EQ(a->mt_devId_p, 0);
  EXPECT_EQ(a->mt_mouse_x, 300);  // no position update while disabled
  // Enabled before the step that handles the lift, though the move in between was missed. The lift
  // at 330 is within the square, so a release inside follows.
  if (enabled_again) a->mt_enable = 1;
  h.release(0, 330, 300);
  h.step();
  if (enabled_again) {
    EXPECT_EQ(events(), "A:press/0 A:rel/0 A:grel/0");
    EXPECT_EQ(a->mt_devId_p, -1);
    EXPECT_EQ(a->mt_mouse_x, 330);
  } else {
    EXPECT_EQ(events(), "A:press/0");
    // The lift passed unheard, so the receiver still holds pointer 0 and its position stays at the
    // press.
    EXPECT_EQ(a->mt_devId_p, 0);
    EXPECT_EQ(a->mt_mouse_x, 300);
  }
}

// Runs the test with both false and true, so each branch above is covered.
INSTANTIATE_TEST_SUITE_P(Touch, DisabledWhileHeldTest, ::testing::Bool());

}  // namespace
}  // namespace touch
