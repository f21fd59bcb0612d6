// Poses of the rig: bone world positions at chosen frames with the instance's
// position, mirror, scale and angle; skins; hidden and run-time attachments; colour,
// draw order, quads and the bounding box.
#include <cmath>

#include "rig.h"

namespace {

using rig::obj_rig;

struct BoneAt {
  double x, y, angle;
};

BoneAt bone(const rt::Instance& i, const char* name) {
  BoneAt b{0, 0, 0};
  EXPECT_TRUE(rt::skeleton_bone_world(i, name, b.x, b.y, b.angle)) << name;
  return b;
}

// Angles compared on the circle.
double turn(double a, double b) { return std::remainder(a - b, 360.0); }

class Pose : public rig::World {};

// Expected values worked out by hand from the rig (see rig.h). Instance at (500, 300).
// Setup: upper at skeleton (10, 0) pointing up; lower at upper's (40, 0): (10, 60).
// Frame 15 (0.25 s): upper still 90 (stepped), scaleX 1.5 x 1.25 = 1.875; lower x
//   40 + 20 x 0.25^3 = 40.3125, so at (10, 1.875 x 40.3125) = (10, 75.5859375).
// Frame 30 (0.5 s): upper 180, scaleX 2.25; lower x 42.5: (10 - 2.25 x 42.5, 0) =
//   (-85.625, 0), pointing left.
// Frame 60 (held end): upper 180, scaleX 3; lower x 60: (-170, 0).
TEST_F(Pose, BoneWorldPositionsAtChosenFramesAndPlacements) {
  struct Case {
    const char* what;
    double frame;  // -1: no animation (setup pose)
    double xscale, yscale, angle;
    const char* bone;
    BoneAt want;
  };
  const Case cases[] = {
      {"setup, upper", -1, 1, 1, 0, "upper", {510, 300, 90}},
      {"setup, lower", -1, 1, 1, 0, "lower", {510, 240, 90}},
      {"setup, mirrored", -1, -1, 1, 0, "lower", {490, 240, 90}},
      {"setup, turned 90", -1, 1, 1, 90, "lower", {440, 290, 180}},
      {"setup, twice as tall", -1, 1, 2, 0, "lower", {510, 180, 90}},
      {"setup, upside down", -1, 1, -1, 0, "lower", {510, 360, -90}},
      {"frame 15, scale and bezier", 15, 1, 1, 0, "lower", {510, 300 - 75.5859375, 90}},
      {"frame 30, stepped turn", 30, 1, 1, 0, "lower", {414.375, 300, 180}},
      {"frame 30, mirrored", 30, -1, 1, 0, "lower", {585.625, 300, 0}},
      {"frame 30, mirrored and turned", 30, -1, 1, 90, "lower", {500, 214.375, 90}},
      {"frame 30, root stays", 30, 1, 1, 0, "root", {500, 300, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    obj_rig* o = make();
    o->image_xscale = c.xscale;
    o->image_yscale = c.yscale;
    o->image_angle = c.angle;
    if (c.frame >= 0) {
      ASSERT_TRUE(rt::skeleton_animation_set(*o, "go"));
      o->image_index = c.frame;
    }
    BoneAt b = bone(*o, c.bone);
    EXPECT_NEAR(b.x, c.want.x, 1e-6);
    EXPECT_NEAR(b.y, c.want.y, 1e-6);
    EXPECT_NEAR(turn(b.angle, c.want.angle), 0, 1e-6);
    w.destroy(o);
  }
}

TEST_F(Pose, PlayingReachesTheSamePoseAsSettingTheFrame) {
  obj_rig* played = make();
  obj_rig* set = make();
  rt::skeleton_animation_set(*played, "go");
  rt::skeleton_animation_set(*set, "go");
  step(15);
  set->image_index = 15;
  EXPECT_DOUBLE_EQ(played->image_index, 15);
  BoneAt a = bone(*played, "lower"), b = bone(*set, "lower");
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.y, 300 - 75.5859375, 1e-6);
}

TEST_F(Pose, UnknownBoneOrAnimationIsRefused) {
  obj_rig* o = make();
  double x = 7, y = 7, a = 7;
  EXPECT_FALSE(rt::skeleton_bone_world(*o, "tail", x, y, a));
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(rt::skeleton_animation_set(*o, "fly"));
  EXPECT_EQ(rt::skeleton_animation_get(*o), "");
  EXPECT_TRUE(rt::skeleton_animation_set(*o, "wave"));
  EXPECT_FALSE(rt::skeleton_animation_set(*o, "fly"));
  EXPECT_EQ(rt::skeleton_animation_get(*o), "wave");
}

// The arm's corners: local x 0..40 along upper, y -5..5; upper maps (lx, ly) to
// (10 - ly, 1.5 lx) in skeleton space.
TEST_F(Pose, QuadsCarryCornersRegionUvsColourAndAlpha) {
  obj_rig* o = make();
  std::vector<rt::SkeletonQuad> q = rt::skeleton_quads(*o);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].slot, "s_upper");
  EXPECT_EQ(q[0].attachment, "arm");
  const double want_xy[8] = {505, 300, 505, 240, 515, 240, 515, 300};
  // The region's place in the atlas image, in turn placed in its texture page.
  const float atlas_uv[8] = {0, 0, 0.625f, 0, 0.625f, 0.15625f, 0, 0.15625f};
  float page[4];
  rt::sprite_get_uvs(q[0].sprite, 0, page);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(q[0].xy[i], want_xy[i], 1e-9) << i;
    const float want_uv = i % 2 == 0 ? page[0] + (page[2] - page[0]) * atlas_uv[i]
                                     : page[1] + (page[3] - page[1]) * atlas_uv[i];
    EXPECT_FLOAT_EQ(q[0].uv[i], want_uv) << i;
  }
  EXPECT_EQ(q[0].colour, 0xFFFFFF);
  EXPECT_DOUBLE_EQ(q[0].alpha, 1);

  o->image_blend = 0x0000FF;  // red
  o->image_alpha = 0.5;
  rt::skeleton_animation_set(*o, "go");
  o->image_index = 30;  // s_upper half way to 00000080
  q = rt::skeleton_quads(*o);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].colour, 0x000080);
  EXPECT_NEAR(q[0].alpha, 0.5 * (1 + (128 / 255.0 - 1) * 0.5), 1e-9);
  EXPECT_EQ(q[1].colour, 0x0000FF);
  EXPECT_DOUBLE_EQ(q[1].alpha, 0.5);
}

TEST_F(Pose, DrawOrderAndAttachmentTimelines) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  auto slots = [&] {
    std::vector<std::string> out;
    for (const rt::SkeletonQuad& q : rt::skeleton_quads(*o)) out.push_back(q.slot);
    return out;
  };
  o->image_index = 35;
  EXPECT_EQ(slots(), (std::vector<std::string>{"s_upper", "s_lower"}));
  o->image_index = 36;  // 0.6 s: the lower part goes behind
  EXPECT_EQ(slots(), (std::vector<std::string>{"s_lower", "s_upper"}));
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_lower"), "hand");
  o->image_index = 45;  // 0.75 s: the hand is keyed away
  EXPECT_EQ(slots(), (std::vector<std::string>{"s_upper"}));
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_lower"), "");
  o->image_index = 10;  // back before the key: shown again
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_lower"), "hand");
}

TEST_F(Pose, HiddenAttachmentStaysHiddenWhateverTheAnimation) {
  obj_rig* o = make();
  EXPECT_TRUE(rt::skeleton_attachment_set(*o, "s_upper", ""));
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_upper"), "");
  std::vector<rt::SkeletonQuad> q = rt::skeleton_quads(*o);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].slot, "s_lower");
  rt::skeleton_animation_set(*o, "go");
  step(20);
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_upper"), "");
  // A chosen attachment also outlasts a key that hides the slot.
  EXPECT_TRUE(rt::skeleton_attachment_set(*o, "s_lower", "hand"));
  o->image_index = 50;
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_lower"), "hand");
  EXPECT_TRUE(rt::skeleton_attachment_set(*o, "s_upper", "arm"));
  EXPECT_EQ(rt::skeleton_quads(*o).size(), 2u);
  // Unknown slot, or a name no skin has for the slot: refused, nothing changes.
  EXPECT_FALSE(rt::skeleton_attachment_set(*o, "s_tail", ""));
  EXPECT_FALSE(rt::skeleton_attachment_set(*o, "s_upper", "hand"));
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_upper"), "arm");
}

TEST_F(Pose, SkinsByNameWithFallbackToTheDefault) {
  obj_rig* o = make();
  // The hand's left edge in the atlas image (the quad's is in the texture page).
  auto hand_u0 = [&] {
    for (const rt::SkeletonQuad& q : rt::skeleton_quads(*o))
      if (q.slot == "s_lower") {
        float page[4];
        rt::sprite_get_uvs(q.sprite, 0, page);
        return (q.uv[0] - page[0]) / (page[2] - page[0]);
      }
    return -1.0f;
  };
  EXPECT_EQ(rt::skeleton_skin_get(*o), "default");
  EXPECT_NEAR(hand_u0(), 0, 1e-5);
  EXPECT_TRUE(rt::skeleton_skin_set(*o, "red"));
  EXPECT_EQ(rt::skeleton_skin_get(*o), "red");
  EXPECT_NEAR(hand_u0(), 24 / 64.0f, 1e-5);              // the red hand
  EXPECT_EQ(rt::skeleton_attachment_get(*o, "s_upper"), "arm");  // from the default skin
  EXPECT_EQ(rt::skeleton_quads(*o).size(), 2u);
  EXPECT_FALSE(rt::skeleton_skin_set(*o, "blue"));
  EXPECT_EQ(rt::skeleton_skin_get(*o), "default");
  EXPECT_NEAR(hand_u0(), 0, 1e-5);
}

// Setup pose in skeleton space: arm x 5..15, y 0..60; hand on lower at (10, 60):
// x 0..20, y 45..75. So x 0..20, y 0..75, y flipped into the room.
TEST_F(Pose, BoundingBoxFollowsPlacementAndShownParts) {
  obj_rig* o = make();
  double l, t, r, b;
  ASSERT_TRUE(rt::skeleton_get_bounds(*o, l, t, r, b));
  EXPECT_NEAR(l, 500, 1e-9);
  EXPECT_NEAR(t, 225, 1e-9);
  EXPECT_NEAR(r, 520, 1e-9);
  EXPECT_NEAR(b, 300, 1e-9);
  o->image_xscale = -1;
  ASSERT_TRUE(rt::skeleton_get_bounds(*o, l, t, r, b));
  EXPECT_NEAR(l, 480, 1e-9);
  EXPECT_NEAR(r, 500, 1e-9);
  o->image_xscale = 1;
  rt::skeleton_attachment_set(*o, "s_lower", "");  // only the arm is left
  ASSERT_TRUE(rt::skeleton_get_bounds(*o, l, t, r, b));
  EXPECT_NEAR(l, 505, 1e-9);
  EXPECT_NEAR(t, 240, 1e-9);
  EXPECT_NEAR(r, 515, 1e-9);
  EXPECT_NEAR(b, 300, 1e-9);
  rt::skeleton_attachment_set(*o, "s_upper", "");
  EXPECT_FALSE(rt::skeleton_get_bounds(*o, l, t, r, b));
}

// A 16 x 8 image with its origin at its centre, twice as wide, on the lower bone:
// corners (-16, 4), (16, 4), (16, -4), (-16, -4) in lower's space, which maps
// (lx, ly) to (10 - ly, 60 + 1.5 lx).
TEST_F(Pose, RunTimeImageInASlot) {
  std::string png = dir + "/icon.png";
  rig::write_png(png, 16, 8);
  int icon = rt::sprite_add(png, 8, 4);
  ASSERT_NE(icon, rt::noone);
  obj_rig* o = make();
  EXPECT_FALSE(rt::skeleton_attachment_set(*o, "s_lower", "c_icon"));  // not made yet
  ASSERT_TRUE(rt::skeleton_attachment_create(*o, "c_icon", icon, 2, 1));
  ASSERT_TRUE(rt::skeleton_attachment_set(*o, "s_lower", "c_icon"));
  std::vector<rt::SkeletonQuad> q = rt::skeleton_quads(*o);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1].sprite, icon);
  EXPECT_EQ(q[1].attachment, "c_icon");
  const double want_xy[8] = {506, 264, 506, 216, 514, 216, 514, 264};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(q[1].xy[i], want_xy[i], 1e-9) << i;
  float uv[4];
  rt::sprite_get_uvs(icon, 0, uv);
  EXPECT_FLOAT_EQ(q[1].uv[0], uv[0]);
  EXPECT_FLOAT_EQ(q[1].uv[4], uv[2]);
  EXPECT_FLOAT_EQ(q[1].uv[5], uv[3]);
  // Once the caller frees the image, the slot draws nothing (and nothing breaks).
  rt::sprite_delete(icon);
  EXPECT_EQ(rt::skeleton_quads(*o).size(), 1u);
  EXPECT_FALSE(rt::skeleton_attachment_create(*o, "c_icon2", icon));
}

}  // namespace
