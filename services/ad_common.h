// ad_common.h: what the two ad managers (obj_persistent_mediation over the
// mediation network, mediation over the AdMob extension) share: reading the
// networks' reply maps, the "ads_config" report, the frame behind the banner and
// the audio of a show that is never answered.
//
// Reply fields are read by type, so a malformed reply matches nothing: a text field
// is its text ("" when missing; a number prints as the runtime prints it); a number
// field is its number, or a text that is wholly a finite number, 0 otherwise.
// Nested maps and lists count as missing.
// Depends on: platform/core/value.h, send_event.h, platform/services (Firebase),
// platform/gfx, platform/audio, shell/obj_mtPool.h (the frame's touches).
#pragma once

#include <string>

namespace pc {

std::string reply_text(int map, const char* key);
double reply_number(int map, const char* key);
// "id" is the number `id` (a text of it does not count).
bool reply_id_is(int map, double id);
// "id" is the text `id`.
bool reply_id_is(int map, const char* id);

// The two room lists of both managers: no interstitial on entering `nointer`'s
// rooms, none on the next entry after leaving `on_leave`'s.
void make_nointer_lists(int& nointer, int& on_leave);
// Whether `room` is on the room list `list`.
bool in_list(int list, int room);

// `seconds` in frames of the current room.
int ad_seconds(double seconds);

// A reply of type "ads_config" (whatever its id): the two "ads_config" events and
// the Firebase user property. False, and nothing sent, for any other reply.
bool handle_ads_config(int map);

// The frame behind a banner at (x_pad, y_pad), w x h display pixels, in the GUI
// layer: a hard rim of w / 320 and a glow band of 5 * w / 320 fading to 0.2, the
// rims in display pixels as they stand.
void draw_banner_frame(double x_pad, double y_pad, double w, double h);

// A show pauses all audio and waits for the network's answer. When the cover of
// that show is ended by its guard or a room start instead, the first touch that
// reaches the game resumes the audio (outside the age gate, which holds it paused
// until its confirm). One per manager.
class ShowAudio {
 public:
  void show_asked();      // the audio was paused for a show
  void answered();        // the network closed or failed the show
  void cover_ended();     // the cover went without an answer
  void step();            // once a frame: resumes on a touch when the cover went unanswered
  bool waiting() const { return state_ != idle; }

 private:
  enum State { idle, asked, resume_on_touch } state_ = idle;
};

// The screen cover's hook: its guard or a room start ended an interstitial cover.
void ads_cover_ended_without_answer();

}  // namespace pc
