// The race controller's life cycle: the start one frame after creation, restart and
// clearing, the trip through the pause room, leaving the race room, the screen
// furniture as the camera moves, the preloaded streams and the desk key.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/fx/particles.h"
#include "platform/physics/physics.h"
#include "platform/skeleton/skeleton.h"
#include "race/road_vertex_format.h"
#include "platform/input/input.h"
#include "race/obj_race_bg.h"
#include "race/obj_race_btn_repair.h"
#include "race/obj_race_car.h"
#include "race/obj_race_cloud.h"
#include "race/obj_race_progress.h"
#include "race_fixture.h"
#include "shell/obj_bg.h"
#include "shell/obj_btnHome.h"
#include "shell/obj_persistent_controller.h"
#include "shell/pause.h"
#include "shell/sound.h"

namespace {

using race_test::Race;

// Making the controller also makes the home button and create_queue, but the road and the car wait
// for the next step. The checks before and after the second step() pin down that gap of one frame.
TEST(RaceRoom, TheRaceStartsOneFrameAfterTheControllerIsMade) {
  test::Harness h({.window_w = 256, .window_h = 144, .files = race_test::english});
  h.step();
  pc::race_tutorial = 0;
  h.world().room_goto(pc::rm_race);
  auto* rc = pc::race_control();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->x, 0);
  EXPECT_EQ(rc->depth, 0);
  ASSERT_EQ(h.count<pc::obj_btnHome>(), 1);
  auto* home = h.first<pc::obj_btnHome>();
  EXPECT_EQ(home->xstart, pc::deltaW + pc::game_w - 42);
  EXPECT_EQ(home->ystart, pc::deltaH + 42);
  // No step has run since room_goto, so the delayed start cannot have laid anything.
  EXPECT_EQ(h.count<pc::obj_race_ground>(), 0);
  EXPECT_EQ(h.count<pc::obj_race_car>(), 0);
  EXPECT_TRUE(rt::ds_list_exists(rc->create_queue));
  h.step();
  EXPECT_EQ(h.count<pc::obj_race_ground>(), 17);
  EXPECT_EQ(h.count<pc::obj_race_car>(), 1);
}

TEST(RaceRoom, ClearRaceLeavesNoRaceObjectBehind) {
  Race r;
  r.h.step(30);
  // This guards the zero below against passing on an empty race. A fresh start has 17 road pieces
  // and 24 clouds, 41 objects already.
  ASSERT_GT(r.race_objects(), 40);
  r.run([](pc::obj_race_control& c) { c.clear_race(); });
  // race_objects() leaves the controller out: it reads 0 here while race_control() still finds
  // one.
  EXPECT_EQ(r.race_objects(), 0);
  EXPECT_EQ(r.h.count<pc::obj_race_ground_c>(), 0);
  EXPECT_NE(pc::race_control(), nullptr);
  EXPECT_EQ(r.h.count<pc::obj_btnHome>(), 1);
  r.h.step(5);  // and the race stands still without its road
  EXPECT_EQ(r.race_objects(), 0);
}

TEST(RaceRoom, ARestartBuildsTheRaceAnewAtOnceAndKeepsNothingOld) {
  Race r;
  r.h.step(30);
  auto& rc = r.rc();
  std::vector<int> old;
  // Ids are kept rather than pointers, because the restart destroys these objects and an id can
  // still be looked up afterwards. rfind from position 0 matches only names that begin with the
  // prefix. The controller is skipped because it survives its own restart.
  for (const rt::Instance* i : r.h.world().all(rt::Instance::static_kind()))
    if (std::string(i->kind().name).rfind("obj_race_", 0) == 0 && i != &rc) old.push_back(i->id);
  // The restart overwrites these fields, so the old handles have to be copied first to be checked
  // later.
  const int old_queue = rc.create_queue, old_format = rc.v_format;
  // Both fields get values a fresh race does not have, so the zeros expected below can only come
  // from the restart.
  rc.pause = 1;
  rc.create_byaka = 3;
  r.run([](pc::obj_race_control& c) { c.restart_race(); });
  for (int id : old) EXPECT_FALSE(r.h.world().exists(id));
  EXPECT_FALSE(rt::ds_list_exists(old_queue));
  EXPECT_NE(rc.v_format, old_format);
  EXPECT_EQ(rc.pause, 0);
  EXPECT_EQ(rc.create_byaka, 0);
  // Each road slot laid takes one from free_ground and adds one to count_ground, so -5 here goes
  // with the 5 slots of a new race. Laying a second road on top of the first would push it lower.
  EXPECT_EQ(rc.free_ground, -5);
  // The test steps no frame between restart_race() and these counts. Unlike the first start, a
  // restart must not wait for the controller's timer.
  EXPECT_EQ(r.h.count<pc::obj_race_ground>(), 17);
  EXPECT_EQ(r.h.count<pc::obj_race_car>(), 1);
  EXPECT_EQ(r.h.count<pc::obj_race_bg>(), 1);
  EXPECT_EQ(r.h.count<pc::obj_race_progress>(), 1);
  EXPECT_EQ(r.h.count<pc::obj_race_cloud>(), 24);
  EXPECT_EQ(rc.cam_x, 0);
  EXPECT_NEAR(rc.cam_y, 20.31, 0.005);
}

TEST(RaceRoom, RestartFromThePauseRoomRunsInsideTheRoomStart) {
  Race r;
  r.h.step(20);
  auto& rc = r.rc();
  const int first_piece = r.pieces().front()->id;
  rc.pause = 1;  // a hint held the race when the pause room opened
  pc::pause_game();
  ASSERT_EQ(r.h.world().room(), pc::rm_pause);
  // The request has to be set while the pause room is open, since the return to the race is what
  // reads it.
  pc::restart = 1;
  pc::unpause_game();  // outside a handler the room changes at once
  ASSERT_EQ(r.h.world().room(), pc::rm_race);
  // The return uses up the request. Left at 1, it would ask for another restart at the next
  // return.
  EXPECT_EQ(pc::restart, 0);
  EXPECT_FALSE(r.h.world().exists(first_piece));
  EXPECT_EQ(r.h.count<pc::obj_race_ground>(), 17);
  // A restart drops the hint's hold that was set above, whereas a plain return keeps it.
  EXPECT_EQ(rc.pause, 0);
  EXPECT_EQ(rc.free_ground, -5);
}

TEST(RaceRoom, ARestartBeforeTheFirstStartStartsTheRaceOnce) {
  test::Harness h({.window_w = 256, .window_h = 144, .files = race_test::english});
  h.step();
  pc::race_tutorial = 0;
  // The first turn returns plainly and leaves the start to the pending timer. The second asks for
  // a restart while that timer is still pending, so two starts compete.
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    h.world().room_goto(pc::rm_race);  // the controller's timer has not fired yet
    pc::pause_game();
    pc::restart = restart ? 1 : 0;
    pc::unpause_game();
    // Three frames give a pending timer time to fire. A second start on top of the first would
    // show as 2 cars and 34 road pieces.
    h.step(3);
    EXPECT_EQ(h.count<pc::obj_race_car>(), 1);
    EXPECT_EQ(h.count<pc::obj_race_ground>(), 17);
    EXPECT_EQ(pc::race_control()->free_ground, -5);
    // Leaving the race destroys the controller, so the next turn gets a new one whose timer has
    // not fired.
    h.world().room_goto(pc::rm_menu);
    h.step();
  }
}

TEST(RaceRoom, AHintFrozenRaceStaysSilentAfterThePauseRoom) {
  Race r;
  r.h.step(5);
  auto& rc = r.rc();
  const int engine = pc::sound_play(1, rc.loaded_engine_slow, 1);
  ASSERT_NE(engine, rt::noone);
  r.h.step();
  // With held at 0 the engine must sound again after the return, and with held at 1 it must stay
  // paused. The expected audio state is therefore the same number as held.
  for (int held : {0, 1}) {
    SCOPED_TRACE(held);
    rc.pause = held;
    pc::pause_game();
    pc::unpause_game();
    ASSERT_EQ(r.h.world().room(), pc::rm_race);
    EXPECT_EQ(pc::audio_paused(engine), held);
    // The first race frame after the return must not change the sound's state either.
    r.h.step();
    EXPECT_EQ(pc::audio_paused(engine), held);
  }
}

TEST(RaceRoom, ResumingKeepsTheRaceAsItWas) {
  Race r;
  r.h.step(20);
  auto& rc = r.rc();
  const int pieces = r.h.count<pc::obj_race_ground>(), slots = rc.count_ground;
  const int first_piece = r.pieces().front()->id;
  pc::pause_game();
  pc::unpause_game();
  ASSERT_EQ(r.h.world().room(), pc::rm_race);
  EXPECT_EQ(pc::race_control(), &rc);
  // Equal counts could not tell a kept race from one built anew, since both can have the same
  // number of pieces. The old piece's id can.
  EXPECT_TRUE(r.h.world().exists(first_piece));
  EXPECT_EQ(r.h.count<pc::obj_race_ground>(), pieces);
  EXPECT_EQ(rc.count_ground, slots);
  // Every half has its collision polygon: the one it kept, or a new one when it had lost it.
  auto halves = r.h.world().all<pc::obj_race_ground_c>();
  ASSERT_GE(halves.size(), 2u);
  const int kept = halves[0]->fix_grnd_id;
  // Only the second half loses its polygon. The first stays as it was, to show that the return
  // fills in what is missing without replacing what is there.
  rt::physics_remove_fixture(*halves[1], halves[1]->fix_grnd_id);
  pc::pause_game();
  pc::unpause_game();
  EXPECT_EQ(halves[0]->fix_grnd_id, kept);
  for (auto* half : halves) EXPECT_TRUE(rt::physics_fixture_exists(half->fix_grnd_id));
}

TEST(RaceRoom, LeavingThroughThePauseRoomClearsTheRaceAndTheTutorial) {
  Race r({.tutorial = true});
  r.h.step(10);
  pc::pause_game();
  pc::unpause_game(pc::rm_menu);  // by way of the frozen race room
  r.h.step(2);
  EXPECT_EQ(r.h.world().room(), pc::rm_menu);
  EXPECT_EQ(pc::race_control(), nullptr);
  EXPECT_EQ(r.race_objects(), 0);
  EXPECT_EQ(pc::race_tutorial, 0);
  // The next race is an ordinary one.
  r.h.world().room_goto(pc::rm_race);
  // The race is built one frame after the room opens, so the step must come before count_ground is
  // read.
  r.h.step();
  EXPECT_NE(r.rc().seed, 1u);
  EXPECT_EQ(r.rc().count_ground, 5);
}

TEST(RaceRoom, LeavingTheRaceFreesItsImagesStreamsAndRoad) {
  Race r({.tutorial = true});
  r.h.step(10);
  auto& rc = r.rc();
  // rc refers to the controller, which the room change destroys. Every handle checked afterwards
  // is copied out while it is still alive.
  std::vector<int> sprites = {rc.spr_road,         rc.spr_road_earth,  rc.spr_flash,        rc.spr_repair,
                              rc.spr_circle,       rc.spr_bridge_corner, rc.spr_bridge_1,   rc.spr_bridge_2,
                              rc.spr_ground_corner, rc.spr_tonel_wall,   rc.spr_tonel_corner, rc.spr_tonel_sign,
                              rc.spr_luke_0,       rc.spr_luke_1,        rc.spr_luke_2,       rc.spr_tonel_gear};
  for (int s : rc.spr_platform) sprites.push_back(s);
  // Each image must exist now, or finding it gone later would prove nothing.
  for (int s : sprites) ASSERT_TRUE(rt::sprite_exists(s));
  const int streams_in_race = rt::audio_stream_count();
  const int queue = rc.create_queue, ps = rc.race_byaka_ps, fmt = rc.v_format;
  const int enter = rc.loaded_enter, chain = rc.loaded_chain;
  ASSERT_GT(rt::audio_sound_length(enter), 0);
  r.h.world().room_goto(pc::rm_menu);
  EXPECT_EQ(pc::race_control(), nullptr);
  for (int s : sprites) EXPECT_FALSE(rt::sprite_exists(s));
  EXPECT_EQ(rt::audio_sound_length(enter), 0);  // the stream is gone
  EXPECT_EQ(rt::audio_sound_length(chain), 0);
  // This is an upper bound: at least 46 streams must go. With 60 open in the race, for example, 14
  // or fewer may remain.
  EXPECT_LE(rt::audio_stream_count(), streams_in_race - 46);
  EXPECT_FALSE(rt::ds_list_exists(queue));
  EXPECT_FALSE(rt::part_system_exists(ps));
  EXPECT_FALSE(pc::road_vertex_format_exists(fmt));
  EXPECT_EQ(r.race_objects(), 0);
  EXPECT_EQ(pc::race_tutorial, 0);  // an unfinished tutorial is not run again
  // A few menu frames run with the race's resources freed, so that anything still using them would
  // show itself.
  r.h.step(3);
}

// The desk's restart key ends the app's world at once: the race's objects let go of
// what they loaded.
TEST(RaceRoom, RestartingTheWholeAppFreesTheRacesImages) {
  Race r;
  auto& rc = r.rc();
  auto* bg = r.h.first<pc::obj_race_bg>();
  auto* car = r.h.first<pc::obj_race_car>();
  ASSERT_TRUE(bg && car);
  // The handles are copied by value because the controller, the car and the background are gone
  // after the restart.
  std::vector<int> sprites = {rc.spr_road, rc.spr_tonel_wall, car->sprite_index, car->spr_wheel,
                              bg->spr_hill_1, bg->spr_hill_2, bg->spr_hill_loop, bg->spr_hill_flower_1,
                              bg->spr_hill_flower_2, bg->spr_flower, bg->spr_tree_1, bg->spr_tree_2,
                              bg->spr_lavka, bg->spr_bush_1, bg->spr_bush_2, bg->spr_bush_3};
  sprites.insert(sprites.end(), bg->spr_house.begin(), bg->spr_house.end());
  // A handle may belong to an ordinary sprite or to a skeleton, so either answer counts as loaded.
  // After the restart both must be false.
  for (int s : sprites) ASSERT_TRUE(rt::sprite_exists(s) || rt::skeleton_is_sprite(s)) << s;
  // Looked at in the frame of the restart, before the new app loads images of its own.
  r.h.key_down(rt::vk_space);
  r.h.step();
  // This shows that the restart happened within this one step. Without it the image checks below
  // would have no meaning.
  ASSERT_EQ(pc::race_control(), nullptr);
  for (int s : sprites) EXPECT_FALSE(rt::sprite_exists(s) || rt::skeleton_is_sprite(s)) << s;
}

TEST(RaceRoom, TheScreenFurnitureKeepsItsPlaceAsTheCameraMoves) {
  Race r;
  // The car is taken away so that the camera stays where move_camera puts it, and cam_x and cam_y
  // can be compared exactly.
  r.remove_car();
  auto& w = r.h.world();
  // Screen place is room position minus the view's origin: an object at x 1700 under a view at
  // 1500 stands at 200.
  auto screen_place = [&](rt::Instance* i) {
    const rt::ViewState& v = rt::view_state();
    return std::make_pair(i->x - v.view_x, i->y - v.view_y);
  };
  std::vector<rt::Instance*> hud = {r.h.first<pc::obj_btnHome>(), r.h.first<pc::obj_race_progress>(),
                                    r.h.first<pc::obj_persistent_controller>(), r.h.first<pc::obj_bg>()};
  for (auto* i : hud) ASSERT_NE(i, nullptr);
  r.h.step();
  std::vector<std::pair<double, double>> at_start;
  for (auto* i : hud) at_start.push_back(screen_place(i));
  // The button was made at room x deltaW + game_w - 42, so this result means the view starts at
  // deltaW.
  EXPECT_EQ(at_start[0].first, pc::game_w - 42);
  EXPECT_DOUBLE_EQ(at_start[1].first, pc::deltaW + 0.7 * 271);
  // The moves cover going down, going up past the start, and fractions of a pixel.
  for (auto [dx, dy] : {std::pair{1500.0, 40.0}, {3000.0, -120.0}, {12000.5, 7.25}}) {
    Race::move_camera(dx, dy);
    r.h.step();
    EXPECT_EQ(r.rc().cam_x, dx);
    EXPECT_EQ(r.rc().cam_y, dy);
    for (size_t k = 0; k < hud.size(); ++k) {
      // Adding a large camera offset and taking it away again can round, so a tiny difference is
      // allowed.
      EXPECT_NEAR(screen_place(hud[k]).first, at_start[k].first, 1e-6) << hud[k]->kind().name;
      EXPECT_NEAR(screen_place(hud[k]).second, at_start[k].second, 1e-6) << hud[k]->kind().name;
    }
  }
  (void)w;
}

TEST(RaceRoom, EveryStreamIsLoadedAndTheObstacleSoundsAreFoundByName) {
  Race r;
  auto& rc = r.rc();
  for (const char* kind : {"rock", "bottle", "conus", "wheels", "box", "trash", "poshta", "lighter", "fence"}) {
    // The name is put together from the kind, so "rock" asks for "loaded_byaka_rock_destroy".
    // Renaming such a field would break the lookup.
    const int s = rc.loaded_by_name(std::string("loaded_byaka_") + kind + "_destroy");
    EXPECT_GE(s, 0) << kind;
    // A length above 0 shows that the handle stands for a loaded stream and is not just a number.
    EXPECT_GT(rt::audio_sound_length(s), 0) << kind;
  }
  EXPECT_EQ(rc.loaded_by_name("loaded_byaka_fence_destroy"), rc.loaded_byaka_fence_destroy);
  EXPECT_EQ(rc.loaded_by_name("loaded_enter"), rc.loaded_enter);
  // A well-formed name with no matching sound gives rt::noone, which callers can test for.
  EXPECT_EQ(rc.loaded_by_name("loaded_byaka_nothing_destroy"), rt::noone);
  for (int s : {rc.loaded_enter, rc.loaded_flash_insp, rc.loaded_tramp_help, rc.loaded_flash_help,
                rc.loaded_repair_help, rc.loaded_byaka_help, rc.loaded_tonel_help, rc.loaded_engine_slow,
                rc.loaded_alarm, rc.loaded_robber_catch, rc.loaded_luke_close, rc.loaded_repeared,
                rc.loaded_copter_away, rc.loaded_progress_lvlup, rc.loaded_fanfara, rc.loaded_tonnel_open,
                rc.loaded_button_tonnel, rc.loaded_chain})
    EXPECT_GT(rt::audio_sound_length(s), 0);
  EXPECT_TRUE(rt::skeleton_is_sprite(rc.spr_robber));
}

TEST(RaceRoom, TheDeskBoostKeyBoostsTheCar) {
  Race r;
  auto* car = r.h.first<pc::obj_race_car>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->boosted, 0);
  // key() needs no step() after it for the effect to show, unlike key_down().
  r.h.key(rt::vk_numpad7);
  EXPECT_EQ(car->boosted, 1);
}

TEST(RaceRoom, TheDeskDamageKeyBreaksTheCarAtTheFifthHitAndTheLevelKeyRaisesTheLevel) {
  Race r;
  auto* car = r.h.first<pc::obj_race_car>();
  auto* gauge = r.h.first<pc::obj_race_btn_repair>();
  auto* bar = r.h.first<pc::obj_race_progress>();
  ASSERT_TRUE(car && gauge && bar);
  // Hits 1 to 4 only raise the counter, and hit 5 brings it to 5 and breaks the car. Hits 6 and 7
  // show that the counter stops there and the car stays broken.
  for (int hit = 1; hit <= 7; ++hit) {
    r.h.key(rt::vk_numpad8);
    EXPECT_EQ(gauge->brocken_counter, std::min(hit, 5)) << hit;
    EXPECT_EQ(car->brocken, hit >= 5 ? 1 : 0) << hit;
  }
  r.h.key(rt::vk_numpad9);
  r.h.key(rt::vk_numpad9);
  // The level starts at 1, so two presses make it 3.
  EXPECT_EQ(bar->lvl_cur, 3);
}

TEST(RaceRoom, TheDeskKeysAreTheDeskBuildsOnly) {
  test::Harness h({.os = rt::Os::android, .window_w = 256, .window_h = 144, .files = race_test::english});
  h.step(400);  // past the logo and the built-in files
  pc::race_tutorial = 0;
  h.world().room_goto(pc::rm_race);
  h.step();
  auto* car = h.first<pc::obj_race_car>();
  ASSERT_NE(car, nullptr);
  // The three numpad keys are the ones that change boosted, brocken_counter and lvl_cur in the
  // desk tests. Here those values must keep their starting state of 0, 0 and 1.
  for (int k : {rt::vk_numpad7, rt::vk_numpad8, rt::vk_numpad9, rt::vk_shift}) h.key(k);
  EXPECT_EQ(car->boosted, 0);
  EXPECT_EQ(car->to_house, 0);
  EXPECT_EQ(h.first<pc::obj_race_btn_repair>()->brocken_counter, 0);
  EXPECT_EQ(h.first<pc::obj_race_progress>()->lvl_cur, 1);
}

}  // namespace
