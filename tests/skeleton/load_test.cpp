// Loading: bad files, both atlas spellings and turned regions, older (3.x) skeleton
// files, pages decoded on first draw into shared or own textures by their size, stale
// handles, and the sprite hooks the core sees.
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_pose.h"
#include "platform/skeleton/skeleton_state.h"
#include "rig.h"

namespace {

using rig::obj_rig;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class Load : public rig::World {};

TEST_F(Load, BadFilesGiveNoneAndOneDebugLineSayingWhy) {
  const std::string json = rig::json_text(), atlas = rig::atlas_text();
  struct Case {
    const char* what;
    std::string json, atlas;  // "" : file not written
    bool png;
    const char* why;
  };
  const Case cases[] = {
      {"missing file", "", atlas, true, "file missing"},
      {"broken JSON", "{\"bones\": [", atlas, true, "malformed JSON"},
      {"not an object", "[]", atlas, true, "the file is not an object"},
      {"bones not a list", "{\"bones\": {}}", atlas, true, "\"bones\" is not an array"},
      {"wrong type", replaced(json, "\"x\": 10,", "\"x\": \"ten\","), atlas, true,
       "bone \"upper\": \"x\" is not a number"},
      {"an event number out of range", replaced(json, "{\"int\": 3}", "{\"int\": 1e300}"), atlas, true,
       "\"int\" is not a whole number"},
      {"a draw order offset with a fraction", replaced(json, "\"offset\": -1", "\"offset\": -0.5"), atlas, true,
       "\"offset\" is not a whole number"},
      {"unknown parent", replaced(json, "\"parent\": \"upper\"", "\"parent\": \"elbow\""), atlas, true,
       "unknown parent bone \"elbow\""},
      {"unknown slot in a skin", replaced(json, "\"s_lower\": {\"hand\": {\"path\"", "\"s_foot\": {\"hand\": {\"path\""),
       atlas, true, "unknown slot \"s_foot\""},
      {"unknown event", replaced(json, "\"name\": \"stomp\"", "\"name\": \"clap\""), atlas, true,
       "unknown event \"clap\""},
      {"bad curve", replaced(json, "\"curve\": \"stepped\"", "\"curve\": \"wobbly\""), atlas, true,
       "unknown curve \"wobbly\""},
      {"bad colour", replaced(json, "\"00000080\"", "\"black\""), atlas, true, "bad colour"},
      {"missing region", replaced(json, "\"hand_red\"", "\"hand_blue\""), atlas, true,
       "region \"hand_blue\" is not in the atlas"},
      {"missing atlas", json, "", true, "atlas missing"},
      {"broken atlas", json, replaced(atlas, "bounds: 0, 0, 40, 10", "bounds: a, b"), true, "bad bounds"},
      {"missing page", json, atlas, false, "atlas page missing"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string sub = dir + "/case" + std::to_string(n++);
    std::filesystem::create_directory(sub);
    if (!c.json.empty()) rig::write(sub + "/rig.json", c.json);
    if (!c.atlas.empty()) rig::write(sub + "/rig.atlas", c.atlas);
    if (c.png) rig::write_png(sub + "/rig.png", 64, 64);
    rt::debug_clear();
    EXPECT_EQ(rt::skeleton_sprite_add(sub + "/rig.json"), rt::noone);
    ASSERT_EQ(rt::debug_lines().size(), 1u);
    const std::string& line = rt::debug_lines()[0];
    EXPECT_NE(line.find(sub + "/rig.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
}

// A page whose size the atlas gives is decoded when the skeleton is first drawn;
// one that exists but cannot be decoded loses its regions with one debug line.
TEST_F(Load, APageOfKnownSizeIsDecodedOnFirstDrawAndABrokenOneOnce) {
  struct Case {
    const char* what;
    bool broken;
  };
  for (const Case& c : {Case{"a good page", false}, Case{"a broken page", true}}) {
    SCOPED_TRACE(c.what);
    const std::string sub = dir + (c.broken ? "/broken" : "/lazy");
    std::filesystem::create_directory(sub);
    const std::string json = rig::write_rig(sub);
    if (c.broken) rig::write(sub + "/rig.png", "not a picture");
    const int sprites = rt::gfx_sprite_count();
    const int h = rt::skeleton_sprite_add(json);
    ASSERT_NE(h, rt::noone);
    EXPECT_EQ(rt::gfx_sprite_count(), sprites);  // nothing decoded yet
    obj_rig* o = make(h);
    rt::debug_clear();
    const size_t quads = rt::skeleton_quads(*o).size();
    rt::skeleton_quads(*o);
    EXPECT_EQ(rt::gfx_sprite_count(), sprites + (c.broken ? 0 : 1));
    EXPECT_EQ(quads == 0, c.broken);
    EXPECT_EQ(rt::debug_lines().size(), c.broken ? 1u : 0u);
    rt::instance_destroy(o->id);
    rt::skeleton_sprite_delete(h);
    EXPECT_EQ(rt::gfx_sprite_count(), sprites);
  }
}

// A page of up to a quarter of a shared texture page (1024 x 1024 pixels) goes into a
// shared page; a larger one keeps a texture of its own at its own size.
TEST_F(Load, ALargePageHasATextureOfItsOwnAndASmallerOneSharesAPage) {
  obj_rig* first = make();
  rt::skeleton_quads(*first);  // the fixture's small page: a shared page exists now
  ASSERT_GE(rt::gfx_texture_page_count(), 1);
  struct Case {
    const char* what;
    int w, h;
    long own_bytes;  // textures added outside the shared pages
  };
  const Case cases[] = {
      {"a quarter page square", 1024, 1024, 0},
      {"a menu-sized page", 1950, 969, 1950L * 969 * 4},
      {"a page wider than a shared one", 2100, 600, 2100L * 600 * 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string sub = dir + "/page" + std::to_string(n++);
    std::filesystem::create_directory(sub);
    const std::string json = rig::write_rig(sub);
    const std::string size = std::to_string(c.w) + ", " + std::to_string(c.h);
    rig::write(sub + "/rig.atlas", replaced(rig::atlas_text(), "size: 64, 64", "size: " + size));
    rig::write_png(sub + "/rig.png", c.w, c.h);
    const int h = rt::skeleton_sprite_add(json);
    ASSERT_NE(h, rt::noone);
    obj_rig* o = make(h);
    const int pages = rt::gfx_texture_page_count();
    const long bytes = rt::gfx_texture_bytes();
    EXPECT_FALSE(rt::skeleton_quads(*o).empty());
    EXPECT_EQ(rt::gfx_texture_page_count(), pages);
    EXPECT_EQ(rt::gfx_texture_bytes() - bytes, c.own_bytes);
    rt::instance_destroy(o->id);
    rt::skeleton_sprite_delete(h);
  }
}

TEST_F(Load, FailedLoadIsNotKeptSoAFixedFileLoads) {
  std::string sub = dir + "/later";
  std::filesystem::create_directory(sub);
  EXPECT_EQ(rt::skeleton_sprite_add(sub + "/rig.json"), rt::noone);
  int h = rt::skeleton_sprite_add(rig::write_rig(sub));
  EXPECT_NE(h, rt::noone);
  EXPECT_TRUE(rt::skeleton_is_sprite(h));
  rt::skeleton_sprite_delete(h);
}

TEST_F(Load, StaleHandlesAreHarmless) {
  obj_rig* o = make();
  rt::skeleton_animation_set(*o, "go");
  rt::skeleton_sprite_delete(spr);
  rt::skeleton_sprite_delete(spr);
  rt::skeleton_sprite_delete(123456);
  rt::skeleton_sprite_delete(rt::noone);
  EXPECT_FALSE(rt::skeleton_is_sprite(spr));
  EXPECT_FALSE(rt::skeleton_is_sprite(rt::noone));
  double x, y, a, l, t, r, b;
  EXPECT_FALSE(rt::skeleton_animation_set(*o, "go"));
  EXPECT_EQ(rt::skeleton_animation_get(*o), "");
  EXPECT_EQ(rt::skeleton_animation_get_frames(*o, "go"), 0);
  EXPECT_FALSE(rt::skeleton_skin_set(*o, "red"));
  EXPECT_FALSE(rt::skeleton_attachment_set(*o, "s_upper", ""));
  EXPECT_FALSE(rt::skeleton_bone_world(*o, "lower", x, y, a));
  EXPECT_FALSE(rt::skeleton_get_bounds(*o, l, t, r, b));
  EXPECT_TRUE(rt::skeleton_quads(*o).empty());
  rt::skeleton_draw(*o);
  double index = o->image_index;
  step(5);
  EXPECT_EQ(o->image_index, index);
  EXPECT_TRUE(o->ends.empty());
  spr = rt::noone;  // already freed
}

// The rig's setup box relative to its origin, y down: x 0..20, y -75..0.
int g_prev_draws = 0;
bool fake_mask(int, double& l, double& t, double& r, double& b) {
  l = 1, t = 2, r = 3, b = 4;
  return true;
}
void fake_draw(rt::Instance&) { ++g_prev_draws; }
int fake_frames(int) { return 7; }

TEST_F(Load, SpriteHooksHandleSkeletonsAndPassTheRestOn) {
  rt::SpriteHooks before = rt::skel::registry().previous;  // the drawing layer's
  rt::sprite_hooks() = {fake_mask, fake_draw, fake_frames};
  rt::World other;
  rt::skeleton_attach(other);
  rt::SpriteHooks& h = rt::sprite_hooks();

  EXPECT_EQ(h.frame_count(spr), 0);
  EXPECT_EQ(h.frame_count(123456), 7);
  double l, t, r, b;
  ASSERT_TRUE(h.mask_rect(spr, l, t, r, b));
  EXPECT_NEAR(l, 0, 1e-9);
  EXPECT_NEAR(t, -75, 1e-9);
  EXPECT_NEAR(r, 20, 1e-9);
  EXPECT_NEAR(b, 0, 1e-9);
  ASSERT_TRUE(h.mask_rect(123456, l, t, r, b));
  EXPECT_EQ(l, 1);

  obj_rig* skel = make();
  rt::Instance::Box box;
  ASSERT_TRUE(skel->bbox(box));  // the core's box, from the setup mask
  EXPECT_NEAR(box.left, 500, 1e-9);
  EXPECT_NEAR(box.top, 225, 1e-9);
  EXPECT_NEAR(box.right, 520, 1e-9);
  EXPECT_NEAR(box.bottom, 300, 1e-9);

  rt::Instance plain;
  plain.sprite_index = 123456;
  g_prev_draws = 0;
  h.draw_self(plain);
  EXPECT_EQ(g_prev_draws, 1);
  // Drawn here, not handed on. Every part is hidden so that no GL draw is flushed:
  // llvmpipe's shader JIT deadlocks under the sanitizers' slow unwinder.
  rt::skeleton_attachment_set(*skel, "s_upper", "");
  rt::skeleton_attachment_set(*skel, "s_lower", "");
  h.draw_self(*skel);
  EXPECT_EQ(g_prev_draws, 1);

  rt::sprite_hooks() = before;
  rt::World again;
  rt::skeleton_attach(again);
}

// ---- the loader alone (no drawing layer) --------------------------------------------

TEST(Atlas, OlderSpellingWithTwoPagesAndATurnedRegion) {
  const char* text =
      "\n"
      "old.png\n"
      "size: 128,64\n"
      "format: RGBA8888\n"
      "filter: Linear,Linear\n"
      "repeat: none\n"
      "head\n"
      "  rotate: false\n"
      "  xy: 2, 4\n"
      "  size: 10, 12\n"
      "  orig: 16, 20\n"
      "  offset: 3, 5\n"
      "  index: -1\n"
      "eye\n"
      "  rotate: true\n"
      "  xy: 20, 4\n"
      "  size: 6, 8\n"
      "  orig: 6, 8\n"
      "  offset: 0, 0\n"
      "  index: -1\n"
      "\n"
      "second.png\n"
      "size: 32,32\n"
      "format: RGBA8888\n"
      "filter: Nearest,Nearest\n"
      "repeat: xy\n"
      "tail\n"
      "  xy: 1, 2\n"
      "  size: 4, 4\n"
      "  orig: 4, 4\n"
      "  offset: 0, 0\n"
      "  index: -1\n";
  rt::skel::Atlas a;
  std::string error;
  ASSERT_TRUE(rt::skel::parse_atlas(text, a, error)) << error;
  ASSERT_EQ(a.pages.size(), 2u);
  EXPECT_EQ(a.pages[0].name, "old.png");
  EXPECT_EQ(a.pages[0].width, 128);
  EXPECT_EQ(a.pages[1].height, 32);
  ASSERT_EQ(a.regions.size(), 3u);
  const rt::skel::AtlasRegion* head = a.find("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->x, 2);
  EXPECT_EQ(head->height, 12);
  EXPECT_EQ(head->orig_width, 16);
  EXPECT_EQ(head->offset_y, 5);
  EXPECT_EQ(a.find("eye")->degrees, 90);
  EXPECT_EQ(a.find("tail")->page, 1);
  EXPECT_EQ(a.find("tail")->y, 2);
}

TEST(Atlas, NewerSpellingAndErrors) {
  const char* text =
      "new.png\nsize:64,64\nfilter:Linear,Linear\npma:true\n"
      "a\nbounds:1,2,3,4\n"
      "b\nbounds:5,6,7,8\noffsets:1,1,9,10\nrotate:90\n";
  rt::skel::Atlas a;
  std::string error;
  ASSERT_TRUE(rt::skel::parse_atlas(text, a, error)) << error;
  ASSERT_EQ(a.regions.size(), 2u);
  EXPECT_EQ(a.find("a")->width, 3);
  EXPECT_EQ(a.find("a")->orig_height, 4);  // no offsets: the packed size
  EXPECT_EQ(a.find("b")->orig_width, 9);
  EXPECT_EQ(a.find("b")->offset_x, 1);
  EXPECT_EQ(a.find("b")->degrees, 90);

  EXPECT_FALSE(rt::skel::parse_atlas("size: 1, 1\n", a, error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_FALSE(rt::skel::parse_atlas("p.png\nr\nrotate: 45\n", a, error));
  EXPECT_NE(error.find("rotate"), std::string::npos) << error;
  EXPECT_FALSE(rt::skel::parse_atlas("\n\n", a, error));
}

// "head" is 10 x 12 packed from a 16 x 20 image, 3 from its left and 5 from its
// bottom: centred on the bone, its corners are x -8+3 .. -5+10, y -10+5 .. -5+12.
// "eye" is packed turned: its 6 x 8 image takes 8 x 6 pixels of the page at (20, 4).
TEST(Loader, RegionsArePlacedByTheirAtlasOffsetsAndTurns) {
  rt::skel::Atlas atlas;
  std::string error;
  ASSERT_TRUE(rt::skel::parse_atlas(
      "p.png\nsize: 128, 64\nhead\nxy: 2, 4\nsize: 10, 12\norig: 16, 20\noffset: 3, 5\n"
      "eye\nrotate: true\nxy: 20, 4\nsize: 6, 8\n",
      atlas, error))
      << error;
  const char* json = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "attachment": "head"}],
    "skins": [{"name": "default", "attachments": {"s": {
      "head": {"width": 16, "height": 20},
      "turned": {"path": "head", "x": 100, "rotation": 90, "width": 16, "height": 20},
      "eye": {"width": 6, "height": 8},
      "mesh": {"type": "mesh", "uvs": [], "vertices": []}}}}]
  })";
  rt::skel::SkeletonData d;
  ASSERT_TRUE(rt::skel::parse_skeleton(json, atlas, d, error)) << error;
  ASSERT_EQ(d.attachments.size(), 3u);  // the mesh is skipped and noted
  EXPECT_NE(d.notes.find("mesh attachments"), std::string::npos) << d.notes;
  const auto& head = d.attachments[d.skins[0].find(0, "head")];
  const double want[8] = {-5, 7, 5, 7, 5, -5, -5, -5};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(head.local[i], want[i], 1e-9) << i;
  const float uv[8] = {2 / 128.f, 4 / 64.f, 12 / 128.f, 4 / 64.f, 12 / 128.f, 16 / 64.f, 2 / 128.f, 16 / 64.f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(head.uv[i], uv[i]) << i;
  const auto& turned = d.attachments[d.skins[0].find(0, "turned")];
  EXPECT_NEAR(turned.local[0], 93, 1e-9);  // top-left (-5, 7) turned a quarter: (-7, -5)
  EXPECT_NEAR(turned.local[1], -5, 1e-9);
  const auto& eye = d.attachments[d.skins[0].find(0, "eye")];
  float u0 = 20 / 128.f, v0 = 4 / 64.f, u1 = 28 / 128.f, v1 = 10 / 64.f;
  const float eye_uv[8] = {u0, v1, u0, v0, u1, v0, u1, v1};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(eye.uv[i], eye_uv[i]) << i;
}

// Files of Spine 3.x: skins as an object, "angle" and "color" keys, rotate keys that
// go the short way round, curves given relative to their segment (3.8: a number and
// c2..c4; 3.7: an array), and a bone that takes only its parent's translation.
TEST(Loader, OlderFilesPoseAsWritten) {
  rt::skel::Atlas atlas;
  std::string error;
  ASSERT_TRUE(rt::skel::parse_atlas("p.png\nsize: 64, 64\nhead\nbounds: 0, 0, 16, 20\n", atlas, error));
  auto json_of = [](const std::string& version, const std::string& curve) {
    return R"({"skeleton": {"spine": ")" + version + R"("},
      "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 5, "transform": "onlyTranslation"}],
      "slots": [{"name": "s", "bone": "b", "attachment": "head", "color": "ff000080"}],
      "skins": {"default": {"s": {"head": {"width": 16, "height": 20}}}},
      "animations": {"turn": {
        "bones": {
          "root": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]},
          "b": {"translate": [{"time": 0, "x": 0, "y": 0, )" + curve + R"(}, {"time": 1, "x": 10, "y": 0}]}},
        "slots": {"s": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "000000ff"}]}}}}})";
  };
  // Both curves: time linear in s, value s^3 of the segment.
  const std::pair<std::string, std::string> files[] = {
      {"3.8.99", R"("curve": 0.333333333333, "c2": 0, "c3": 0.666666666667, "c4": 0)"},
      {"3.7.94", R"("curve": [0.333333333333, 0, 0.666666666667, 0])"}};
  for (const auto& [version, curve] : files) {
    SCOPED_TRACE(version);
    rt::skel::SkeletonData d;
    ASSERT_TRUE(rt::skel::parse_skeleton(json_of(version, curve), atlas, d, error)) << error;
    rt::skel::Pose pose;
    rt::skel::pose_setup(d, pose);
    EXPECT_DOUBLE_EQ(pose.slots[0].colour.g, 0);
    EXPECT_NEAR(pose.slots[0].colour.a, 128 / 255.0, 1e-9);
    rt::skel::pose_apply(d, d.animations[0], 0.5, pose);
    rt::skel::pose_world(d, pose);
    EXPECT_NEAR(pose.bones[0].rotation, 180, 1e-9);  // 170 -> 190, not through 0
    EXPECT_NEAR(pose.bones[1].x, 5 + 10 * 0.125, 1e-6);
    EXPECT_NEAR(pose.bones[1].world_x, -6.25, 1e-6);  // moved through the turned root...
    EXPECT_NEAR(pose.bones[1].a, 1, 1e-9);             // ...but not turned with it
    EXPECT_NEAR(pose.bones[1].c, 0, 1e-9);
    EXPECT_NEAR(pose.slots[0].colour.r, 0.5, 1e-9);
    EXPECT_NEAR(pose.slots[0].colour.a, 1, 1e-9);
  }
}

}  // namespace
