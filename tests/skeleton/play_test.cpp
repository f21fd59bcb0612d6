// Playing: frames, the animation-end event (loops, no loop, backwards, held, fast),
// animation events, shared data with independent instance state, state life time.
#include "rig.h"

namespace {

using rig::obj_rig;

class Play : public rig::World {};

TEST_F(Play, FramesAreDurationTimesRoomSpeed) {
  obj_rig* o = make();
  EXPECT_EQ(rt::skeleton_animation_get_frames(*o, "go"), 60);
  EXPECT_EQ(rt::skeleton_animation_get_frames(*o, "wave"), 30);
  EXPECT_EQ(rt::skeleton_animation_get_frames(*o, "fly"), 0);
  EXPECT_EQ(rt::skeleton_animation_get_frames(*o), 0);  // none set
  rt::skeleton_animation_set(*o, "wave");
  EXPECT_EQ(rt::skeleton_animation_get_frames(*o), 30);
}

TEST_F(Play, LoopingAnimationEndsOnceAtEachWrap) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  step(59);
  EXPECT_TRUE(o->ends.empty());
  EXPECT_DOUBLE_EQ(o->image_index, 59);
  step(1);
  ASSERT_EQ(o->ends.size(), 1u);
  EXPECT_EQ(o->ends[0], "go");
  EXPECT_DOUBLE_EQ(o->image_index, 0);
  step(60);
  EXPECT_EQ(o->ends.size(), 2u);
}

TEST_F(Play, NonLoopingAnimationEndsOnceAndHoldsItsLastPose) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go", false);
  step(60);
  ASSERT_EQ(o->ends.size(), 1u);
  EXPECT_DOUBLE_EQ(o->image_index, 60);
  step(30);
  EXPECT_EQ(o->ends.size(), 1u);
  EXPECT_DOUBLE_EQ(o->image_index, 60);
  // The end pose: upper 180 with scaleX 3, lower x 60: skeleton (-170, 0).
  double x, y, a;
  ASSERT_TRUE(rt::skeleton_bone_world(*o, "lower", x, y, a));
  EXPECT_NEAR(x, 330, 1e-6);
  EXPECT_NEAR(y, 300, 1e-6);
  // Set again, it plays and ends again.
  rt::skeleton_animation_set(*o, "go", false);
  step(60);
  EXPECT_EQ(o->ends.size(), 2u);
}

TEST_F(Play, BackwardsWithoutLoopEndsAtFrameZeroAndStaysThere) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go", false);
  o->image_index = 57;  // three frames from the end
  o->image_speed = -1;
  step(56);
  EXPECT_TRUE(o->ends.empty());
  EXPECT_DOUBLE_EQ(o->image_index, 1);
  step(1);
  ASSERT_EQ(o->ends.size(), 1u);
  EXPECT_EQ(o->ends[0], "go");
  EXPECT_DOUBLE_EQ(o->image_index, 0);
  step(10);
  EXPECT_EQ(o->ends.size(), 1u);
  EXPECT_DOUBLE_EQ(o->image_index, 0);
}

TEST_F(Play, BackwardsLoopWrapsToTheEnd) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  o->image_index = 10;
  o->image_speed = -1;
  step(10);
  EXPECT_TRUE(o->ends.empty());
  EXPECT_DOUBLE_EQ(o->image_index, 0);
  step(1);
  EXPECT_EQ(o->ends.size(), 1u);
  EXPECT_DOUBLE_EQ(o->image_index, 59);
}

TEST_F(Play, SpeedZeroHoldsTheFrame) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  o->image_index = 30;
  o->image_speed = 0;
  double x0, y0, a0, x, y, a;
  ASSERT_TRUE(rt::skeleton_bone_world(*o, "lower", x0, y0, a0));
  step(120);
  EXPECT_TRUE(o->ends.empty());
  EXPECT_DOUBLE_EQ(o->image_index, 30);
  ASSERT_TRUE(rt::skeleton_bone_world(*o, "lower", x, y, a));
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  o->image_speed = 1;  // and it plays on from there
  step(30);
  EXPECT_EQ(o->ends.size(), 1u);
}

TEST_F(Play, FasterPlayEndsMoreOftenAndTheCoreLeavesSkeletonsAlone) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "wave");  // 30 frames
  o->image_speed = 2;
  step(45);
  EXPECT_EQ(o->ends.size(), 3u);
  EXPECT_DOUBLE_EQ(o->image_index, 0);
  // No animation set: nothing plays and image_index is not touched by anyone.
  obj_rig* still = make();
  still->image_index = 3;
  step(100);
  EXPECT_TRUE(still->ends.empty());
  EXPECT_DOUBLE_EQ(still->image_index, 3);
}

TEST_F(Play, EndHandlerSeesWhichAnimationEndedAfterChangingIt) {
  obj_rig* o = make();
  o->next_on_end = "wave";
  rt::skeleton_animation_set(*o, "go");
  step(60);
  ASSERT_EQ(o->ends.size(), 1u);
  EXPECT_EQ(o->ends[0], "go");
  EXPECT_EQ(rt::skeleton_animation_ended(*o), "go");
  EXPECT_EQ(rt::skeleton_animation_get(*o), "wave");
  EXPECT_DOUBLE_EQ(o->image_index, 0);
}

TEST_F(Play, EventsFireWhenPassedEitherWay) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  step(29);
  EXPECT_TRUE(rt::skeleton_animation_events(*o).empty());
  step(1);  // reaches 0.5 s
  EXPECT_EQ(rt::skeleton_animation_events(*o), (std::vector<std::string>{"stomp"}));
  step(1);
  EXPECT_TRUE(rt::skeleton_animation_events(*o).empty());
  step(59);  // the next loop reaches it again
  EXPECT_EQ(rt::skeleton_animation_events(*o), (std::vector<std::string>{"stomp"}));
  o->image_index = 35;
  o->image_speed = -1;
  step(4);
  EXPECT_TRUE(rt::skeleton_animation_events(*o).empty());
  step(1);  // back down to 0.5 s
  EXPECT_EQ(rt::skeleton_animation_events(*o), (std::vector<std::string>{"stomp"}));
}

TEST_F(Play, DataIsSharedStateIsNot) {
  // The second handle does not read the files again: they are gone by then.
  std::string path = rig::write_rig(dir, "twin");
  int a = rt::skeleton_sprite_add(path);
  ASSERT_NE(a, rt::noone);
  std::filesystem::remove(path);
  int b = rt::skeleton_sprite_add(path);
  ASSERT_NE(b, rt::noone);
  EXPECT_NE(a, b);

  obj_rig* one = make(a);
  obj_rig* two = make(b);
  obj_rig* three = make(a);
  rt::skeleton_animation_set(*one, "go");
  rt::skeleton_skin_set(*three, "red");
  step(30);
  EXPECT_EQ(rt::skeleton_animation_get(*two), "");
  EXPECT_EQ(rt::skeleton_skin_get(*one), "default");
  EXPECT_EQ(rt::skeleton_skin_get(*three), "red");
  double x1, y1, x2, y2, ang;
  rt::skeleton_bone_world(*one, "lower", x1, y1, ang);
  rt::skeleton_bone_world(*two, "lower", x2, y2, ang);
  EXPECT_NEAR(x1, 414.375, 1e-6);
  EXPECT_NEAR(x2, 510, 1e-6);

  // One handle freed: the other keeps the data.
  rt::skeleton_sprite_delete(a);
  EXPECT_TRUE(rt::skeleton_bone_world(*two, "lower", x2, y2, ang));
  // All freed: the data goes, and the next load reads the (now missing) file.
  rt::skeleton_sprite_delete(b);
  EXPECT_EQ(rt::skeleton_sprite_add(path), rt::noone);
}

TEST_F(Play, StateGoesWithItsInstanceButWaitsWithAFrozenRoom) {
  step(1);  // states left by earlier tests' worlds go here
  int before = rt::skeleton_state_count();
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  EXPECT_EQ(rt::skeleton_state_count(), before + 1);
  w.destroy(o);
  step(1);
  EXPECT_EQ(rt::skeleton_state_count(), before);

  rt::RoomDef other;
  other.number = 1;
  other.name = "rm_other";
  w.add_room(other);
  obj_rig* kept = make();
  int id = kept->id;
  rt::skeleton_animation_set(*kept, "wave");
  rt::skeleton_skin_set(*kept, "red");
  step(1);
  w.room_set_persistent(0, true);
  w.room_goto(1);
  step(5);
  EXPECT_EQ(rt::skeleton_state_count(), before + 1);
  w.room_goto(0);
  step(1);
  auto* back = w.find<obj_rig>(id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rt::skeleton_animation_get(*back), "wave");
  EXPECT_EQ(rt::skeleton_skin_get(*back), "red");
  EXPECT_DOUBLE_EQ(back->image_index, 2);
}

}  // namespace
