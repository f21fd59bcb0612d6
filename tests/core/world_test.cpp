// The object model: event order, alarms, destroy safety, queries and stale handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/core/world.h"

namespace {

// The handlers below append to this log in the order they run, so comparing it with a list checks
// both which events ran and their order.
std::vector<std::string> g_log;

// Gives each test its own world with one empty room running. The world is made current because the
// handlers and tests also use free functions such as rt::instance_destroy, which take no world.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    rt::World::set_current(&w);
    rt::RoomDef a;
    a.number = 1;
    a.name = "rm_a";
    w.add_room(a);
    w.start(1);
  }
  void TearDown() override {
    // The world is emptied while it is still current, and the pointer is dropped before w dies
    // with the fixture.
    w.clear();
    rt::World::set_current(nullptr);
  }
  rt::World w;
};

// Logs each of its events as tag, colon, event name. Creation and destruction are not logged, so a
// tag set after create still marks every entry, and making or destroying one leaves the log empty.
class obj_logger : public rt::Instance {
  RT_OBJECT(obj_logger, rt::Instance)
 public:
  std::string tag = "L";
  bool alarm_in_begin = false;
  void on_begin_step() override {
    g_log.push_back(tag + ":begin");
    if (alarm_in_begin) {
      // Alarms are counted down after the begin step, so a value of 1 set here runs out in this
      // same frame, before the step.
      alarm[3] = 1;
      alarm_in_begin = false;
    }
  }
  void on_alarm(int n) override { g_log.push_back(tag + ":alarm" + std::to_string(n)); }
  void on_step() override { g_log.push_back(tag + ":step"); }
  void on_end_step() override { g_log.push_back(tag + ":end"); }
  void on_draw() override { g_log.push_back(tag + ":draw"); }
  void on_draw_gui() override { g_log.push_back(tag + ":gui"); }
  void on_draw_gui_end() override { g_log.push_back(tag + ":gui_end"); }
};

// Its handler calls the parent's first, but obj_logger adds nothing to the log for user events, so
// each event leaves a single entry.
class obj_child : public obj_logger {
  RT_OBJECT(obj_child, obj_logger)
 public:
  void on_user(int n) override {
    obj_logger::on_user(n);
    g_log.push_back(tag + ":user" + std::to_string(n));
  }
};

// Shares no ancestor with the loggers below rt::Instance, so it shows that queries and removals by
// kind leave other kinds out.
class obj_other : public rt::Instance {
  RT_OBJECT(obj_other, rt::Instance)
};

TEST_F(WorldTest, FrameRunsEveryEventInOrderAndSameFrameAlarmFires) {
  auto* a = w.create<obj_logger>(0, 0, 0);
  a->alarm_in_begin = true;
  w.frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"L:begin", "L:alarm3", "L:step", "L:end", "L:draw", "L:gui", "L:gui_end"}));
}

TEST_F(WorldTest, TheGuiEndPassFollowsEveryDrawGuiAndGoesByDepth) {
  auto* a = w.create<obj_logger>(0, 0, -5);
  auto* b = w.create<obj_logger>(0, 0, 5);
  a->tag = "a";
  b->tag = "b";
  w.frame();
  std::vector<std::string> gui;
  // Searching for ":gui" anywhere also matches ":gui_end", so one list holds both passes and shows
  // that the first is over before the second begins.
  for (auto& l : g_log)
    if (l.find(":gui") != std::string::npos) gui.push_back(l);
  EXPECT_EQ(gui, (std::vector<std::string>{"b:gui", "a:gui", "b:gui_end", "a:gui_end"}));
}

// A draw that moves its instance behind the others, or brings in a new one in front:
// the next stage of the same frame goes by the new depths and draws the newcomer.
class obj_reorderer : public obj_logger {
  RT_OBJECT(obj_reorderer, obj_logger)
 public:
  bool move_back = false, bring_new = false;
  void on_draw() override {
    obj_logger::on_draw();
    // Depth 10 lies behind the other logger's 5, so this instance goes from drawn last to drawn
    // first.
    if (move_back) depth = 10;
    if (bring_new) rt::world().create<obj_logger>(0, 0, -10)->tag = "n";
    // Cleared after one draw, so the change is made once.
    move_back = bring_new = false;
  }
};

TEST_F(WorldTest, ADepthOrInstanceChangedWhileDrawingCountsFromTheNextStage) {
  struct Case {
    bool move_back, bring_new;
    std::vector<std::string> gui;
  };
  // Expected GUI order, highest depth first. Moving r from -5 to 10 puts it ahead of a at 5; a
  // newcomer at -10 comes last.
  const Case cases[] = {
      {false, false, {"a:gui", "r:gui"}},
      {true, false, {"r:gui", "a:gui"}},
      {false, true, {"a:gui", "r:gui", "n:gui"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move_back << c.bring_new);
    // Each case empties the world and starts the room again, so instances from the case before
    // cannot add entries.
    w.clear();
    w.start(1);
    g_log.clear();
    auto* a = w.create<obj_logger>(0, 0, 5);
    auto* r = w.create<obj_reorderer>(0, 0, -5);
    a->tag = "a";
    r->tag = "r";
    r->move_back = c.move_back;
    r->bring_new = c.bring_new;
    w.frame();
    std::vector<std::string> draws, gui;
    for (auto& l : g_log) {
      if (l.ends_with(":draw")) draws.push_back(l);
      if (l.ends_with(":gui")) gui.push_back(l);
    }
    // The same in all three cases: the draw stage under way keeps the order it began with, and the
    // newcomer has no draw entry.
    EXPECT_EQ(draws, (std::vector<std::string>{"a:draw", "r:draw"}));
    EXPECT_EQ(gui, c.gui);
  }
}

TEST_F(WorldTest, AlarmsCountFramesAndStopAfterFiring) {
  auto* a = w.create<obj_logger>(0, 0, 0);
  // Three is counted down over frames 0, 1 and 2, so the alarm fires in the frame numbered 2; the
  // alarm set to 1 fires in frame 0.
  a->alarm[0] = 3;
  a->alarm[11] = 1;
  std::vector<long> fired0, fired11;
  // Six frames run well past both alarms, so one that fired again would add a second entry.
  for (int f = 0; f < 6; ++f) {
    g_log.clear();
    w.frame();
    for (auto& l : g_log) {
      if (l == "L:alarm0") fired0.push_back(f);
      if (l == "L:alarm11") fired11.push_back(f);
    }
  }
  EXPECT_EQ(fired0, std::vector<long>{2});
  EXPECT_EQ(fired11, std::vector<long>{0});
  // A spent alarm rests at -1, not 0.
  EXPECT_EQ(a->alarm[0], -1);
}

TEST_F(WorldTest, EventsRunInCreationOrderAndDrawByDepthLowerInFront) {
  auto* a = w.create<obj_logger>(0, 0, 5);
  auto* b = w.create<obj_logger>(0, 0, -5);
  auto* c = w.create<obj_logger>(0, 0, 5);
  a->tag = "a";
  b->tag = "b";
  c->tag = "c";
  w.frame();
  std::vector<std::string> steps, draws;
  for (auto& l : g_log) {
    if (l.ends_with(":step")) steps.push_back(l);
    if (l.ends_with(":draw")) draws.push_back(l);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"a:step", "b:step", "c:step"}));
  // Higher depth drawn first; equal depths keep creation order.
  EXPECT_EQ(draws, (std::vector<std::string>{"a:draw", "c:draw", "b:draw"}));
}

TEST_F(WorldTest, InvisibleInstancesAreNotDrawn) {
  auto* a = w.create<obj_logger>(0, 0, 0);
  // The one flag keeps an instance out of both the draw and the GUI draw.
  a->visible = false;
  w.frame();
  for (auto& l : g_log) EXPECT_FALSE(l.ends_with(":draw") || l.ends_with(":gui")) << l;
}

// ---- destroy ---------------------------------------------------------------

class obj_killer : public rt::Instance {
  RT_OBJECT(obj_killer, rt::Instance)
 public:
  int victim = rt::noone;  // destroyed in the step
  int heir = rt::noone;    // destroyed by our own destroy event
  bool self = false;
  bool all_loggers = false;
  void on_step() override {
    g_log.push_back("killer:step");
    // With victim left at noone this does nothing, so a killer that was not set up only logs its
    // step.
    rt::instance_destroy(victim);
    if (all_loggers) rt::world().destroy_all<obj_logger>();
    if (self) {
      // The instance counts as gone at once, but its memory must last until the handler returns,
      // because the next lines read its fields.
      rt::instance_destroy(id);
      // Still safe to touch our own fields after destroying ourselves.
      g_log.push_back(std::string("after-self:") + (alive() ? "alive" : "gone"));
    }
  }
  void on_destroy() override {
    g_log.push_back("killer:destroy");
    rt::instance_destroy(heir);  // a destroy inside a destroy
  }
};

// Being a logger by descent, it is also reached by destroy_all of obj_logger.
class obj_victim : public obj_logger {
  RT_OBJECT(obj_victim, obj_logger)
 public:
  int destroyed = 0;
  void on_destroy() override {
    ++destroyed;
    g_log.push_back(tag + ":destroy");
  }
};

TEST_F(WorldTest, DestroyInsideIterationSkipsTheLaterInstance) {
  auto* k = w.create<obj_killer>(0, 0, 0);
  auto* v = w.create<obj_victim>(0, 0, 0);
  v->tag = "v";
  // The killer was created first, so its step runs first and the victim is gone before its own
  // turn in the same pass.
  k->victim = v->id;
  w.frame();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:destroy"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:step"), 0);
  EXPECT_FALSE(w.exists(k->victim));
  EXPECT_EQ(w.count<obj_victim>(), 0);
}

TEST_F(WorldTest, SelfDestroyAndDestroyInsideDestroyRunEachDestroyOnce) {
  auto* k = w.create<obj_killer>(0, 0, 0);
  auto* v = w.create<obj_victim>(0, 0, 0);
  v->tag = "v";
  k->self = true;
  // The handle is copied now because k may be freed during the frame, and reading k->id afterwards
  // would touch dead memory.
  int kid = k->id;
  k->heir = v->id;
  w.frame();
  // The chain is step, own destruction, destroy event, heir's destruction. Each link must run
  // once, even though the second destroy starts inside the first.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "killer:destroy"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v:destroy"), 1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "after-self:gone"), 1);
  EXPECT_FALSE(w.exists(kid));
  w.frame();  // nothing left to run, nothing dangling
  EXPECT_EQ(w.instance_count(), 0);
}

// One whose creation event destroys it, or leaves the room, outside every handler:
// the pointer create hands back can still be read (the sanitizer build checks) and
// tells that the instance is gone; it is freed by the next frame.
class obj_short_lived : public rt::Instance {
  RT_OBJECT(obj_short_lived, rt::Instance)
 public:
  // Static because the creation event runs inside create, before a test has a pointer through
  // which to set a field.
  static inline bool leave_room = false;
  // A known value to read back through the pointer after the instance has ended.
  int type = 7;
  void on_create() override {
    // The instance is not persistent, so leaving the room ends it just as destroying it does.
    if (leave_room) rt::room_goto(2);
    else rt::instance_destroy(id);
  }
};

TEST_F(WorldTest, APointerFromCreateOutlivesACreationThatEndedTheInstance) {
  rt::RoomDef b;
  b.number = 2;
  b.name = "rm_b";
  w.add_room(b);
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "room left" : "self-destroyed");
    obj_short_lived::leave_room = leave;
    auto* s = w.create<obj_short_lived>(0, 0, 0);
    // Both reads through s must come before the frame below, which may free the object; after that
    // only the world is asked.
    EXPECT_EQ(s->type, 7);
    EXPECT_FALSE(w.exists(s->id));
    w.frame();
    EXPECT_EQ(w.count<obj_short_lived>(), 0);
  }
  // The flag outlives the test, so it is put back for later users of the class.
  obj_short_lived::leave_room = false;
}

TEST_F(WorldTest, DestroyAllOfAKindDuringAPass) {
  auto* k = w.create<obj_killer>(0, 0, 0);
  k->all_loggers = true;
  w.create<obj_logger>(0, 0, 0);
  w.create<obj_victim>(0, 0, 0);  // a descendant goes too
  w.create<obj_other>(0, 0, 0);
  w.frame();
  EXPECT_EQ(w.count<obj_logger>(), 0);
  EXPECT_EQ(w.count<obj_other>(), 1);
  // The logger and the victim both keep the default tag "L", so this one count shows that neither
  // got its step after the killer's.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "L:step"), 0);
}

// ---- queries -----------------------------------------------------------------

TEST_F(WorldTest, QueriesByKindIncludeDescendantsInCreationOrder) {
  auto* a = w.create<obj_logger>(10, 0, 0);
  w.create<obj_other>(0, 0, 0);
  auto* b = w.create<obj_child>(20, 0, 0);
  auto* c = w.create<obj_logger>(30, 0, 0);
  EXPECT_EQ(w.count<obj_logger>(), 3);
  EXPECT_EQ(w.count<obj_child>(), 1);
  // Asking for the root kind counts everything, obj_other included.
  EXPECT_EQ(w.count(rt::Instance::static_kind()), 4);
  EXPECT_EQ(w.nth<obj_logger>(0), a);
  EXPECT_EQ(w.nth<obj_logger>(1), b);
  EXPECT_EQ(w.nth<obj_logger>(2), c);
  // An index past the end or below zero gives null, so callers can probe without checking the
  // count first.
  EXPECT_EQ(w.nth<obj_logger>(3), nullptr);
  EXPECT_EQ(w.nth<obj_logger>(-1), nullptr);
  std::vector<int> ids;
  w.each<obj_logger>([&](obj_logger& i) { ids.push_back(i.id); });
  EXPECT_EQ(ids, (std::vector<int>{a->id, b->id, c->id}));
  // A typed find checks the kind as well as the handle: a is a plain logger and no obj_child,
  // while the child b is found as a logger.
  EXPECT_EQ(w.find<obj_child>(a->id), nullptr);  // wrong kind
  EXPECT_EQ(w.find<obj_logger>(b->id), b);
}

TEST_F(WorldTest, NearestTakesTheClosestOriginAndTheEarlierOnATie) {
  auto* a = w.create<obj_logger>(100, 0, 0);
  auto* b = w.create<obj_logger>(-100, 0, 0);
  auto* c = w.create<obj_logger>(50, 50, 0);
  // c is about 70.7 away and the other two are 100 away. Once c is gone, a and b tie and the one
  // created first wins.
  EXPECT_EQ(w.nearest<obj_logger>(0, 0), c);
  w.destroy(c);
  EXPECT_EQ(w.nearest<obj_logger>(0, 0), a);
  EXPECT_EQ(w.nearest<obj_logger>(-60, 0), b);
  EXPECT_EQ(w.nearest<obj_other>(0, 0), nullptr);
}

// A box of 20 x 20 around the origin for every sprite handle.
bool square_mask(int, double& l, double& t, double& r, double& b) {
  // The edges are relative to the instance's origin, before scale and turn.
  l = -10;
  t = -10;
  r = 10;
  b = 10;
  return true;
}

TEST_F(WorldTest, CollisionLineFindsTheFirstBoxAlongTheSegment) {
  // The hook is shared by all worlds, so it is set back to null at the end of the test.
  rt::sprite_hooks().mask_rect = square_mask;
  // The far one is created first, so finding the near one proves that the place along the segment
  // decides, not creation order.
  auto* far = w.create<obj_logger>(200, 0, 0);
  auto* near = w.create<obj_logger>(100, 0, 0);
  auto* off = w.create<obj_logger>(150, 100, 0);
  auto* nomask = w.create<obj_logger>(50, 0, 0);
  far->sprite_index = near->sprite_index = off->sprite_index = 1;
  (void)nomask;  // no sprite and no mask: never met
  EXPECT_EQ(w.collision_line<obj_logger>(0, 0, 300, 0), near);
  // From the other end the order turns round: the far box is entered at x 210, long before the
  // near one at 110.
  EXPECT_EQ(w.collision_line<obj_logger>(300, 0, 0, 0), far);
  // The last argument names an instance to skip, as a caller does to leave itself out.
  EXPECT_EQ(w.collision_line<obj_logger>(0, 0, 300, 0, near), far);
  // At x 150 the line passes between the near box (90 to 110) and the far one (190 to 210) and
  // meets only the box around y 100.
  EXPECT_EQ(w.collision_line<obj_logger>(150, 0, 150, 200), off);
  EXPECT_EQ(w.collision_line<obj_logger>(0, 50, 300, 50), nullptr);
  // A scaled mask widens the box.
  off->image_yscale = 6;
  // Half the height is now 10 x 6 = 60, so the box spans y 40 to 160 and takes in the line at 50.
  EXPECT_EQ(w.collision_line<obj_logger>(0, 50, 300, 50), off);
  // Turned a quarter: the 20 x 120 box becomes 120 x 20.
  off->image_angle = 90;
  // The turned box spans x 90 to 210 but only y 90 to 110, so the line at 50 misses it again.
  EXPECT_EQ(w.collision_line<obj_logger>(0, 50, 300, 50), nullptr);
  EXPECT_EQ(w.collision_line<obj_logger>(95, 100, 95, 300), off);
  rt::sprite_hooks().mask_rect = nullptr;
}

TEST_F(WorldTest, TheExactCollisionLineMeetsOnlyTheTurnedRectangle) {
  rt::sprite_hooks().mask_rect = square_mask;
  auto* a = w.create<obj_logger>(0, 0, 0);
  auto* b = w.create<obj_logger>(40, 0, 0);
  a->sprite_index = b->sprite_index = 1;
  a->image_angle = 45;  // a diamond reaching 14.1 from its centre, in a 28.3 box
  // Through the box's corner but past the diamond.
  EXPECT_EQ(w.collision_line<obj_logger>(8, -12, 13, -12), a);
  // At the segment's start |x| + |y| is 20, beyond the diamond's reach of 14.1, yet the point is
  // still inside the upright box that the plain query tests.
  EXPECT_EQ(w.collision_line_exact<obj_logger>(8, -12, 13, -12), nullptr);
  // Through the diamond, and the first met along the segment wins.
  EXPECT_EQ(w.collision_line_exact<obj_logger>(5, -30, 5, 30), a);
  // Coming from the right, b is entered at x 50, before the diamond near 14.
  EXPECT_EQ(w.collision_line_exact<obj_logger>(60, 0, -60, 0), b);
  EXPECT_EQ(w.collision_line_exact<obj_logger>(60, 0, -60, 0, b), a);
  // Scaled across: the diamond is twice as wide.
  a->image_xscale = 2;
  // The scale works along the box's own axis, before the turn. The segment starts 14.1 along that
  // axis, outside the old half width of 10 but inside the new 20.
  EXPECT_EQ(w.collision_line_exact<obj_logger>(8, -12, 13, -12), a);
  rt::sprite_hooks().mask_rect = nullptr;
}

TEST_F(WorldTest, PointInMaskFollowsScaleMirrorAndTurn) {
  // The bar lies to one side of its origin, so a mirror or a turn that was ignored would give a
  // wrong answer; a centred square would hide it.
  rt::sprite_hooks().mask_rect = [](int, double& l, double& t, double& r, double& b) {
    l = 0;  // a 40 x 10 bar to the right of its origin
    t = -5;
    r = 40;
    b = 5;
    return true;
  };
  auto* a = w.create<obj_logger>(100, 100, 0);
  EXPECT_FALSE(a->point_in_mask(130, 100));  // no sprite yet
  a->sprite_index = 1;
  // The instance stands at (100, 100) and y grows downwards. Mirrored, the bar covers x 60 to 100,
  // so 70 is in. Turned by 90 it points up, so (100, 70) is in. Turned by 45, (120, 80) lies on
  // its axis, while (128, 100) is 19.8 off it, beyond the half height of 5. With y scaled by 3 the
  // half height is 15, so y 112 is in.
  struct Case {
    double xs, ys, angle, px, py;
    bool in;
  } cases[] = {
      {1, 1, 0, 130, 100, true},   {1, 1, 0, 90, 100, false},  {-1, 1, 0, 70, 100, true},
      {2, 1, 0, 175, 100, true},   {1, 1, 90, 100, 70, true},  {1, 1, 90, 130, 100, false},
      {1, 1, 45, 120, 80, true},   {1, 1, 45, 128, 100, false}, {1, 3, 0, 110, 112, true},
  };
  for (const Case& c : cases) {
    // One instance serves all cases, so the mask must be worked out from the current scale and
    // angle at each call.
    a->image_xscale = c.xs;
    a->image_yscale = c.ys;
    a->image_angle = c.angle;
    EXPECT_EQ(a->point_in_mask(c.px, c.py), c.in) << c.xs << " " << c.ys << " " << c.angle << " " << c.px << "," << c.py;
  }
  rt::sprite_hooks().mask_rect = nullptr;
}

TEST_F(WorldTest, StaleHandlesAreHarmlessEverywhere) {
  // An obj_child is used because it logs user events; the empty log below then proves that the
  // stale handle reached no handler.
  auto* a = w.create<obj_child>(0, 0, 0);
  // Saved before the destroy, since the handle is all that may be used afterwards.
  int id = a->id;
  w.destroy(a);
  EXPECT_EQ(w.find(id), nullptr);
  EXPECT_FALSE(rt::instance_exists(id));
  rt::instance_destroy(id);
  rt::event_user(id, 3);
  rt::instance_destroy(rt::noone);
  rt::event_user(rt::noone, 0);
  EXPECT_TRUE(g_log.empty());
  // A new instance never takes an old handle.
  auto* b = w.create<obj_child>(0, 0, 0);
  EXPECT_NE(b->id, id);
}

TEST_F(WorldTest, UserEventsOnOneInstanceOrAKindRunTheChildAndItsParent) {
  auto* a = w.create<obj_child>(0, 0, 0);
  auto* b = w.create<obj_child>(0, 0, 0);
  a->tag = "a";
  b->tag = "b";
  rt::event_user(b->id, 7);
  EXPECT_EQ(g_log, std::vector<std::string>{"b:user7"});
  g_log.clear();
  // Addressing the parent kind reaches both children in creation order. Number 15 still runs,
  // while 16 below is refused.
  w.user_event(obj_logger::static_kind(), 15);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:user15", "b:user15"}));
  g_log.clear();
  rt::event_user(a->id, 16);  // out of range: nothing
  EXPECT_TRUE(g_log.empty());
}

// ---- asynchronous replies -------------------------------------------------------

class obj_listener : public rt::Instance {
  RT_OBJECT(obj_listener, rt::Instance)
 public:
  std::vector<std::string> got;
  void on_async(int map) override {
    // The text is copied out here because the map is freed once the reply has been handed round. A
    // reply may also carry no map, which arrives as noone and must not be looked up.
    got.push_back(map == rt::noone ? "none" : rt::ds_map_find_value(map, "id").to_text());
  }
};

TEST_F(WorldTest, RepliesReachEveryInstanceInTheLoopAndTheirMapsAreFreed) {
  auto* a = w.create<obj_listener>(0, 0, 0);
  auto* b = w.create<obj_listener>(0, 0, 0);
  // Counted before the decode, so the total only matches again if the loop frees the map; the test
  // never destroys it.
  int before = rt::ds_live_count();
  w.post_async(rt::json_decode(R"({"id":"one"})"));
  w.post_async(rt::noone);
  EXPECT_TRUE(a->got.empty());  // nothing before the frame runs
  w.frame();
  // Replies arrive in the order they were posted, both within the one frame.
  EXPECT_EQ(a->got, (std::vector<std::string>{"one", "none"}));
  // The second listener could still read the map, so it is freed only after every instance has had
  // the reply.
  EXPECT_EQ(b->got, a->got);
  EXPECT_EQ(rt::ds_live_count(), before);
}

}  // namespace
