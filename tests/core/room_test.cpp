// Rooms: deferred changes, the lifecycle order, persistent instances, frozen rooms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace {

std::vector<std::string> g_log;

class obj_tracer : public rt::Instance {
  RT_OBJECT(obj_tracer, rt::Instance)
 public:
  std::string tag;
  int goto_on_step = -1;
  int goto_on_room_start = -1;
  int steps = 0;
  void on_create() override { g_log.push_back(tag + ":create"); }
  void on_destroy() override { g_log.push_back(tag + ":destroy"); }
  void on_step() override {
    ++steps;
    if (goto_on_step != -1) {
      rt::room_goto(goto_on_step);
      goto_on_step = -1;
      // The rest of the handler still runs in the old room.
      g_log.push_back(tag + ":after-goto in " + std::to_string(rt::room_current()));
    }
  }
  void on_room_start() override {
    g_log.push_back(tag + ":start " + std::to_string(rt::room_current()));
    if (goto_on_room_start != -1) {
      rt::room_goto(goto_on_room_start);
      goto_on_room_start = -1;
    }
  }
  void on_room_end() override { g_log.push_back(tag + ":end " + std::to_string(rt::room_current())); }
};

// Makes the instance with tag set before its creation event runs.
obj_tracer* make(rt::World& w, const std::string& tag, bool persistent = false) {
  struct Tagged : obj_tracer {
    Tagged(std::string t, bool p) {
      tag = std::move(t);
      persistent = p;
    }
  };
  return w.create<Tagged>(0, 0, 0, tag, persistent);
}

class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    rt::World::set_current(&w);
    add(1, [this] { make(w, "a1"); });
    add(2, [this] {
      g_log.push_back("code 2");
      made_in_2 = make(w, "b2")->id;
    });
    add(3, [this] { make(w, "c3"); });
  }
  void TearDown() override {
    w.clear();
    rt::World::set_current(nullptr);
  }
  void add(int n, std::function<void()> code) {
    rt::RoomDef d;
    d.number = n;
    d.name = "rm_" + std::to_string(n);
    d.creation_code = std::move(code);
    w.add_room(d);
  }
  rt::World w;
  int made_in_2 = rt::noone;
};

TEST_F(RoomTest, AChangeWaitsForTheHandlerThenRunsEndCodeStartInOrder) {
  w.start(1);
  auto* p = make(w, "p", true);
  auto* a1 = w.first<obj_tracer>();
  a1->goto_on_step = 2;
  g_log.clear();
  w.frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{
                       "a1:after-goto in 1",
                       // room end for everyone, long-lived ones too
                       "a1:end 1", "p:end 1",
                       // the creation code, whose instances exist at once
                       "code 2", "b2:create",
                       // then room start for everyone, in creation order
                       "p:start 2", "b2:start 2"}));
  EXPECT_EQ(w.room(), 2);
  EXPECT_TRUE(w.exists(p->id));
  EXPECT_EQ(w.count<obj_tracer>(), 2);
  // Room end removes the room's instances without their destroy event.
  for (auto& l : g_log) EXPECT_EQ(l.find(":destroy"), std::string::npos);
  // The long-lived instance still got its step in that frame, after the change.
  EXPECT_EQ(p->steps, 1);
}

TEST_F(RoomTest, AChangeAskedInRoomStartFollowsOnceTheChangeIsDone) {
  w.start(1);
  auto* p = make(w, "p", true);
  p->goto_on_room_start = 3;
  w.room_goto(2);  // outside any handler: at once
  EXPECT_EQ(w.room(), 3);
  EXPECT_EQ(w.room_name(w.room()), "rm_3");
  EXPECT_EQ(w.count<obj_tracer>(), 2);  // p and c3
}

TEST_F(RoomTest, AnUnknownRoomIsNeverEntered) {
  w.start(1);
  w.room_goto(42);
  EXPECT_EQ(w.room(), 1);
  EXPECT_EQ(w.count<obj_tracer>(), 1);
}

TEST_F(RoomTest, AFrozenRoomComesBackWholeWithoutCreationAndIsClearedLater) {
  w.start(2);
  auto* b2 = w.find<obj_tracer>(made_in_2);
  b2->alarm[4] = 30;
  b2->x = 77;
  auto* p = make(w, "p", true);
  w.room_set_persistent(2, true);
  w.room_goto(1);
  EXPECT_TRUE(w.room_frozen(2));
  EXPECT_EQ(w.find(made_in_2), nullptr);  // frozen ones are out of every query
  EXPECT_EQ(w.count<obj_tracer>(), 2);    // p and a1
  for (int i = 0; i < 10; ++i) w.frame();

  g_log.clear();
  w.room_goto(2);
  // No creation code, no creation events: the old instance comes back as it was,
  // in creation order with the long-lived p (made after b2, before a1).
  EXPECT_EQ(g_log, (std::vector<std::string>{"p:end 1", "a1:end 1", "b2:start 2", "p:start 2"}));
  auto* back = w.find<obj_tracer>(made_in_2);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->x, 77);
  EXPECT_EQ(back->alarm[4], 30);  // alarms were frozen too
  EXPECT_EQ(w.nth<obj_tracer>(0), back);
  EXPECT_EQ(w.nth<obj_tracer>(1), p);

  // With the flag cleared the room ends normally next time, and is built anew.
  int old_id = back->id;
  w.room_set_persistent(2, false);
  w.room_goto(1);
  EXPECT_FALSE(w.room_frozen(2));
  w.room_goto(2);
  EXPECT_NE(made_in_2, old_id);
  EXPECT_EQ(w.find(old_id), nullptr);
}

struct Counter : rt::RoomAttachment {
  int n = 0;
};

TEST_F(RoomTest, RoomAttachmentsAreFrozenWithTheRoom) {
  w.start(2);
  w.attach(std::make_unique<Counter>())->n = 5;
  w.room_set_persistent(2, true);
  w.room_goto(1);
  EXPECT_EQ(w.attachment<Counter>(), nullptr);
  w.attach(std::make_unique<Counter>())->n = 9;
  w.room_goto(2);
  ASSERT_NE(w.attachment<Counter>(), nullptr);
  EXPECT_EQ(w.attachment<Counter>()->n, 5);
  w.room_set_persistent(2, false);
  w.room_goto(3);
  EXPECT_EQ(w.attachment<Counter>(), nullptr);
}

TEST_F(RoomTest, ClearRemovesEverythingFrozenAndLongLivedWithoutEvents) {
  w.start(2);
  make(w, "p", true);
  w.room_set_persistent(2, true);
  w.room_goto(1);
  g_log.clear();
  w.clear();
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(w.instance_count(), 0);
  EXPECT_FALSE(w.room_frozen(2));
  // The next run leaves room 2 like any other room: its own instances go with it.
  EXPECT_FALSE(w.room_persistent(2));
  w.start(2);
  w.room_goto(1);
  EXPECT_FALSE(w.room_frozen(2));
}

// Ending the app: each destroy handler once, the frozen room's and the long-lived
// ones too, in creation order; what a destroy handler makes ends after them, and a
// room change it asks for is never made.
TEST_F(RoomTest, EndAllRunsEveryDestroyOnceAndChangesNoRoom) {
  struct Heir : obj_tracer {
    Heir() { tag = "heir"; }
    void on_destroy() override {
      obj_tracer::on_destroy();
      rt::room_goto(3);
    }
  };
  struct Parent : obj_tracer {
    void on_destroy() override {
      obj_tracer::on_destroy();
      rt::world().create<Heir>(0, 0, 0);
    }
  };
  w.start(2);
  make(w, "p", true);
  w.room_set_persistent(2, true);
  w.room_goto(1);
  w.create<Parent>(0, 0, 0)->tag = "parent";
  g_log.clear();
  w.end_all();
  EXPECT_EQ(g_log, (std::vector<std::string>{"b2:destroy", "p:destroy", "a1:destroy", "parent:destroy",
                                             "heir:create", "heir:destroy"}));
  EXPECT_EQ(w.instance_count(), 0);
  EXPECT_FALSE(w.room_frozen(2));
  EXPECT_EQ(w.room(), -1);
  w.start(1);
  EXPECT_EQ(w.room(), 1);
}

}  // namespace
