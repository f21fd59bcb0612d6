// Starting sounds, who owns their streams, the sound switch, loops, the wrappers,
// the room music and its ducking, and errors of the mixer.
#include <functional>

#include "platform/audio/audio.h"
#include "platform/core/debug.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/obj_sound.h"
#include "shell/sound.h"
#include "sound_fixture.h"
#include "text/lang_state.h"

namespace sound_test {
namespace {

using pc::SoundCallback;

// A call without arguments gives -1 and leaves no instance. That differs from a sound that was
// asked for but cannot play, which gives rt::noone and leaves an instance for one frame.
TEST_F(SoundWorld, StartersWithoutArgumentsGiveMinusOneAndMakeNothing) {
  EXPECT_EQ(pc::sound_play(), -1);
  EXPECT_EQ(pc::voice_play(), -1);
  EXPECT_EQ(w_.count<pc::obj_sound>(), 0);
}

// The field stream_delete carries the ownership: 1 for a stream the sound opened from a path and
// must free at its end, 0 for one handed in ready, which its loader goes on owning.
TEST_F(SoundWorld, AStreamOpenedFromAPathIsFreedByItsSoundAPreloadedOneStaysWithItsLoader) {
  int own = pc::sound_play(0, "blip");
  ASSERT_GE(own, 0);
  pc::obj_sound* s = snd(own);
  int own_stream = s->stream;
  EXPECT_EQ(s->name, pc::sound_file("blip"));
  EXPECT_EQ(s->stream_delete, 1);
  EXPECT_GE(s->sound, 0);

  // One preloaded stream may play many times at once.
  int a = pc::sound_play(1, pc::snd_click), b = pc::sound_play(1, pc::snd_click);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(snd(a)->sound, snd(b)->sound);
  EXPECT_EQ(snd(a)->stream_delete, 0);
  // With a preloaded stream there is no path to keep, so the name is the stream's number as text.
  EXPECT_EQ(snd(a)->name, std::to_string(pc::snd_click));

  // Halfway through, the stream must still be open: freeing it any earlier than the end would cut
  // the sound off.
  step(blip_frames / 2);
  EXPECT_TRUE(stream_alive(own_stream)) << "freed while it plays";
  step_until_gone(own);
  step_until_gone(a);
  step_until_gone(b);
  EXPECT_FALSE(stream_alive(own_stream));
  EXPECT_TRUE(stream_alive(pc::snd_click));
  EXPECT_GE(pc::sound_play(1, pc::snd_click), 0) << "the preloaded stream plays again";
}

// Every way of asking for a sound that cannot play: -4, and the callback still
// runs on the instance's next frame, which then ends. Nothing is logged.
TEST_F(SoundWorld, NothingPlaysButTheCallbackRunsOnTheNextFrame) {
  // Each start function makes its request with the given callback and returns the handle. Some
  // also change the language or the sound switch, which the loop sets back before the next case.
  struct Case {
    const char* what;
    std::function<int(SoundCallback)> start;
  };
  const Case cases[] = {
      {"a missing effect", [](SoundCallback cb) { return pc::sound_play(0, "no_such", 0, cb); }},
      {"a missing voice", [](SoundCallback cb) { return pc::voice_play(0, "common/no_such", 0, cb); }},
      {"a preloaded stream that failed to open",
       [](SoundCallback cb) { return pc::sound_play(1, pc::sound_load("no_such"), 0, cb); }},
      {"a freed stream",
       [](SoundCallback cb) {
         int s = pc::sound_load("blip");
         pc::stream_destroy(s);
         return pc::sound_play(1, s, 0, cb);
       }},
      {"a name given as loaded", [](SoundCallback cb) { return pc::sound_play(1, std::string("blip"), 0, cb); }},
      {"a stream given as a name", [](SoundCallback cb) { return pc::sound_play(0, pc::snd_click, 0, cb); }},
      {"a language that is no code",
       [](SoundCallback cb) {
         pc::current_mod = "xx";
         return pc::voice_play(0, "common/race_game_enter", 0, cb);
       }},
      {"the sound switch off",
       [](SoundCallback cb) {
         pc::sound = 0;
         return pc::voice_play(0, "common/race_game_enter", 0, cb);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last two cases leave current_mod and sound changed, so each round starts from known
    // values and an empty log.
    pc::sound = 1;
    pc::current_mod = "en";
    rt::debug_clear();
    obj_test_listener* l = listener();
    EXPECT_EQ(c.start(SoundCallback::instance(l->id, 7)), rt::noone);
    // The handle is rt::noone although an instance was made to carry the callback, so it can be
    // found only by listing the instances of the world.
    auto all = w_.all<pc::obj_sound>();
    ASSERT_EQ(all.size(), 1u);
    int inst = all[0]->id;
    EXPECT_LT(all[0]->sound, 0);
    if (all[0]->stream_delete == 1) {
      EXPECT_EQ(all[0]->stream, rt::noone) << "an opened stream is already freed";
    }
    // Read before the step, this is the number of the frame about to run, and the listener is
    // expected to note that same number.
    long next = w_.frame_number();
    step();
    EXPECT_EQ(l->heard, (std::vector<std::pair<long, int>>{{next, 7}}));
    EXPECT_FALSE(w_.exists(inst));
    // The streamed front() is evaluated only when the check fails, thus only when the list has a
    // line.
    EXPECT_TRUE(debug_lines().empty()) << debug_lines().front();
    // The listener goes too, so that each case begins with a fresh one that has heard nothing.
    w_.destroy(l->id);
  }
}

// The instance and its audio part ways here. Both instances end and both callbacks run in the next
// frame, but only the sound whose stream is freed falls silent; the other mixes on with no
// instance left to watch it.
TEST_F(SoundWorld, SwitchingSoundOffEndsEveryInstanceButLetsAPreloadedSoundPlayOut) {
  obj_test_listener* l = listener();
  int own = pc::voice_play(0, "k37_race/race_enter", 0, SoundCallback::instance(l->id, 1));
  int pre = pc::sound_play(1, pc::snd_music_6, 0, SoundCallback::instance(l->id, 2));
  ASSERT_GE(own, 0);
  ASSERT_GE(pre, 0);
  int own_stream = snd(own)->stream, own_snd = snd(own)->sound, pre_snd = snd(pre)->sound;
  step(5);
  pc::sound = 0;
  long next = w_.frame_number();
  step();
  // Both callbacks run in the same frame, in the order the sounds were started.
  EXPECT_EQ(l->heard, (std::vector<std::pair<long, int>>{{next, 1}, {next, 2}}));
  EXPECT_EQ(w_.count<pc::obj_sound>(), 0);
  EXPECT_FALSE(stream_alive(own_stream));
  EXPECT_FALSE(rt::audio_is_playing(own_snd));
  EXPECT_TRUE(rt::audio_is_playing(pre_snd));
  int frames = 0;
  // The frame limit keeps a sound that fails to stop from hanging the test.
  while (rt::audio_is_playing(pre_snd) && frames < 200) {
    step();
    ++frames;
  }
  // The track lasts 60 frames and six have passed, five before the switch and one after it, so
  // about 54 remain.
  EXPECT_NEAR(frames, 60 - 6, 2) << "the preloaded sound played to its end";
  EXPECT_TRUE(stream_alive(pc::snd_music_6));
  EXPECT_EQ(l->heard.size(), 2u);
}

TEST_F(SoundWorld, ALoopingSoundEndsOnlyWhenStopped) {
  obj_test_listener* l = listener();
  int inst = pc::sound_play(0, "blip", 1, SoundCallback::instance(l->id, 3));
  ASSERT_GE(inst, 0);
  int stream = snd(inst)->stream;
  // Four times the length of the sound shows that it starts over rather than ending late.
  step(blip_frames * 4);
  ASSERT_TRUE(w_.exists(inst));
  EXPECT_EQ(pc::audio_playing(inst), 1);
  EXPECT_TRUE(l->heard.empty());

  // Stopping only marks the instance. The callback, the freeing of the stream and the removal of
  // the instance follow in its next step.
  pc::audio_stop(inst);
  EXPECT_EQ(snd(inst)->stop, 1);
  long next = w_.frame_number();
  step();
  EXPECT_EQ(l->heard, (std::vector<std::pair<long, int>>{{next, 3}}));
  EXPECT_FALSE(w_.exists(inst));
  EXPECT_FALSE(stream_alive(stream));
}

// The wrappers take a plain number, so each must cope with one that names no sound: none at all,
// an ended one, one that did not start, and an instance of another kind. The looping sound is the
// witness that nothing else was touched.
TEST_F(SoundWorld, WrappersOnNoneStaleAndForeignHandlesDoNothing) {
  int live = pc::sound_play(0, "music/snd_music_7", 1);
  ASSERT_GE(live, 0);
  int live_snd = snd(live)->sound;
  int ended = pc::sound_play(1, pc::snd_click);
  step_until_gone(ended);
  int never = pc::sound_play(0, "no_such");  // its instance lives until the next frame
  // The newest instance is the last in the list. No frame runs before the loop below, so it still
  // exists there, with no sound to act on.
  int never_id = w_.all<pc::obj_sound>().back()->id;
  ASSERT_EQ(never, rt::noone);
  int other = listener()->id;

  for (int h : {rt::noone, ended, never_id, other, 987654321}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(pc::audio_playing(h), 0);
    EXPECT_EQ(pc::audio_paused(h), 0);
    pc::audio_pause(h);
    pc::audio_gain(h, 0.1, 0);
    pc::audio_stop(h);
    pc::audio_resume(h);
  }
  EXPECT_EQ(pc::audio_playing(live), 1);
  EXPECT_EQ(pc::audio_paused(live), 0);
  // A wrapper that wrongly reached this sound would have left its gain at 0.1.
  EXPECT_EQ(gain(live_snd), 1.0);
  EXPECT_EQ(snd(live)->stop, 0);
}

// The number of an object kind may stand where an instance's handle is expected, and the wrapper
// then goes through the instances of that kind.
TEST_F(SoundWorld, WrappersOnTheObjectKindVisitEverySoundInstance) {
  int kind = pc::obj_sound::static_kind().id;
  int a = pc::sound_play(0, "blip"), b = pc::voice_play(0, "common/race_game_enter");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  pc::audio_pause(kind);
  EXPECT_EQ(pc::audio_paused(a), 1);
  EXPECT_EQ(pc::audio_paused(b), 1);
  EXPECT_EQ(pc::audio_paused(kind), 1);
  step(voice_short_frames * 3);
  EXPECT_TRUE(w_.exists(a) && w_.exists(b)) << "a paused sound does not end";

  pc::audio_gain(kind, 0.3, 0);
  EXPECT_EQ(gain(snd(a)->sound), 0.3);
  EXPECT_EQ(gain(snd(b)->sound), 0.3);
  pc::audio_resume(kind);
  EXPECT_EQ(pc::audio_playing(kind), 1);
  // The pause came before the first frame, so the whole sound is still to be played after the
  // resume; the extra frame is the one in which the instance ends.
  EXPECT_EQ(step_until_gone(a), blip_frames + 1);
  step_until_gone(b);
  EXPECT_EQ(pc::audio_playing(kind), 0);

  // A visited instance without a sound answers 0 at once, whatever follows it.
  pc::sound_play(0, "no_such");
  int c = pc::sound_play(0, "blip");
  ASSERT_GE(c, 0);
  EXPECT_EQ(pc::audio_playing(c), 1);
  EXPECT_EQ(pc::audio_playing(kind), 0);
}

// At 60 frames a second, 30 frames are 500 ms, half of the fade from 1 to 0, hence 0.5; after 60
// frames the full 1000 ms have passed.
TEST_F(SoundWorld, AGainIsReachedOverTheGivenMilliseconds) {
  int inst = pc::sound_play(0, "blip", 1);
  pc::audio_gain(inst, 0, 1000);
  step(30);
  EXPECT_NEAR(gain(snd(inst)->sound), 0.5, 0.02);
  step(30);
  EXPECT_EQ(gain(snd(inst)->sound), 0.0);
}

TEST_F(SoundWorld, RoomMusicPlaysOnlyInTheMenuAndTheRaceWhileBothSwitchesAreOn) {
  struct Case {
    int room, music, sound;
    // A pointer to the global lets null mean that no music is expected, without setting aside a
    // stream number for it.
    int* stream;  // the expected track, null for none
  };
  const Case cases[] = {
      {pc::rm_menu, 1, 1, &pc::snd_music_6}, {pc::rm_race, 1, 1, &pc::snd_music_7},
      {rm_plain, 1, 1, nullptr},             {pc::rm_pause, 1, 1, nullptr},
      {pc::rm_race, 0, 1, nullptr},          {pc::rm_menu, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << " music " << c.music << " sound " << c.sound);
    // Changing the room also ends the music that the row before started, so the count of instances
    // below is not upset by it.
    go(c.room);
    pc::music = c.music;
    pc::sound = c.sound;
    int inst = pc::music_play();
    if (!c.stream) {
      EXPECT_EQ(inst, rt::noone);
      // By now an instance left by a failed start would have ended too, so none may remain.
      step(2);
      EXPECT_EQ(w_.count<pc::obj_sound>(), 0);
      continue;
    }
    ASSERT_GE(inst, 0);
    pc::obj_sound* s = snd(inst);
    EXPECT_EQ(s->stream, *c.stream);
    EXPECT_EQ(s->stream_delete, 0);
    EXPECT_EQ(s->loop, 1);
    EXPECT_EQ(gain(s->sound), 0.5);
    // The 60-frame menu track would have run out twice by now if it did not loop.
    step(150);
    EXPECT_EQ(pc::audio_playing(inst), 1) << "the music loops";
  }
}

// The two voices overlap: the first covers frames 0 to 30 and the second about 10 to 70. Bringing
// the music back when the first one ends would therefore be some 40 frames too early.
TEST_F(SoundWorld, VoicesInTheRaceHoldTheMusicLowUntilTheLastHasEnded) {
  go(pc::rm_race);
  pc::music_obj = pc::music_play();
  ASSERT_GE(pc::music_obj, 0);
  int music = snd(pc::music_obj)->sound;

  int a = pc::voice_play(0, "common/race_game_enter");  // 30 frames
  // The music drops from 0.5 to 0.25 in the call that starts the voice, before any frame has run.
  EXPECT_EQ(gain(music), 0.25);
  step(10);
  int loaded = pc::voice_load("k37_race/race_enter");  // 60 frames, as the race preloads
  // A voice played from a preloaded stream lowers the music just like one opened from a path.
  int b = pc::voice_play(1, loaded);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  step_until_gone(a);
  EXPECT_EQ(gain(music), 0.25) << "the second voice still plays";
  step_until_gone(b);
  EXPECT_EQ(gain(music), 0.5);

  int effect = pc::sound_play(0, "blip");
  EXPECT_EQ(gain(music), 0.5) << "effects leave the music alone";
  step_until_gone(effect);
  EXPECT_EQ(gain(music), 0.5);
  // The sound did not open this stream, so the test that loaded it has to free it.
  pc::stream_destroy(loaded);

  // Outside the race a voice leaves the music alone.
  go(pc::rm_menu);
  pc::music_obj = pc::music_play();
  int menu_voice = pc::voice_play(0, "common/race_game_enter");
  EXPECT_EQ(gain(snd(pc::music_obj)->sound), 0.5);
  step_until_gone(menu_voice);
  EXPECT_EQ(gain(snd(pc::music_obj)->sound), 0.5);
}

// A decoding error is written to the log when a sound is next asked about or acted on, once for
// each sound. Two sounds on one stream therefore give two equal lines, and an error in the first
// must not keep the second from being visited.
TEST_F(SoundWorld, ErrorsOfTheMixerAreLoggedAndTheNextInstanceIsVisited) {
  std::string path = write_undecodable_ogg("audio/snd/music/snd_music_7.ogg", area_);
  // Opening succeeds because the file's header pages are intact; the damage shows only once the
  // audio is decoded.
  int stream = rt::audio_create_stream(path);
  int kind = pc::obj_sound::static_kind().id;
  obj_test_listener* l = listener();
  int a = pc::sound_play(1, stream, 1, SoundCallback::instance(l->id, 1));
  int b = pc::sound_play(1, stream, 1, SoundCallback::instance(l->id, 2));
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  step(2);  // decoding fails in the first mix; looping sounds are not watched
  const std::string line = "error: audio: '" + path + "' decoding failed (gap in the data)";

  EXPECT_EQ(pc::audio_playing(a), 0);
  EXPECT_EQ(debug_lines(), std::vector<std::string>{line});
  // The call goes to both instances, yet the log grows by one line only.
  pc::audio_gain(kind, 0.5, 0);  // a's error was told; b's comes now
  EXPECT_EQ(debug_lines(), (std::vector<std::string>{line, line}));
  pc::audio_stop(kind);
  EXPECT_EQ(snd(a)->stop, 1);
  EXPECT_EQ(snd(b)->stop, 1);
  long next = w_.frame_number();
  step();
  EXPECT_EQ(l->heard, (std::vector<std::pair<long, int>>{{next, 1}, {next, 2}}));
  // Stopping the sounds and running their callbacks repeats no error that was already logged.
  EXPECT_EQ(debug_lines().size(), 2u);

  // A sound that is watched hears of its error in its own step and ends.
  rt::debug_clear();
  // Without the loop flag the instance checks on its sound itself, so no wrapper is needed to
  // bring the error out, and the callback still runs.
  int c = pc::sound_play(1, stream, 0, SoundCallback::instance(l->id, 3));
  EXPECT_LE(step_until_gone(c), 3);
  EXPECT_EQ(debug_lines(), std::vector<std::string>{line});
  EXPECT_EQ(l->heard.back().second, 3);
  rt::audio_destroy_stream(stream);
}

}  // namespace
}  // namespace sound_test
