// obj_persistent_mediation.h: the ad manager over the mediation network. It starts
// the network, keeps one interstitial loaded, shows the banner at the top centre in
// the race only, and shows an interstitial behind the app controller's screen cover
// when a room change or the race asks for one and the window since the last one has
// passed. Long-lived; made once by the start-up sequence into mediation_obj.
//
// Timers (frames): 0 add banner, 1 load interstitial, 2 interstitial window, 3 show
// banner, 5 remove banner. A request loads at most once every 3 s (inter_load_cd).
// The replies it hears: "ads_config", id 9817, id "iron_source" and type "mediation"
// (obj_persistent_mediation_replies.cpp).
// Depends on: ad_common.h, ads_globals.h, send_event.h, shell/screen_cover.h,
// shell/globals.h, platform/services (the mediation network).
#pragma once

#include <string>

#include "platform/core/instance.h"
#include "services/ad_common.h"

namespace pc {

class obj_persistent_mediation : public rt::Instance {
  RT_OBJECT(obj_persistent_mediation, rt::Instance)

 public:
  // User events.
  enum Event {
    ev_place_banner = 0,
    ev_request_room_interstitial = 1,
    ev_after_inter = 2,  // after a closed or failed interstitial; nothing yet
    ev_hide_banner = 3,
    ev_show_banner = 4,
    ev_show_interstitial = 5,
    ev_request_interstitial = 6,
  };

  std::string mediation_type = "IronSource";
  int initialized = 0;     // 1 once the network is started
  double int_loaded = 0;   // 1 while an interstitial is loaded (as the network reports it)
  int time_inter = 1;      // 1 while the window since the last interstitial is open
  int inter_load_cd = -1;  // frames before a request may load again; -1: at once
  double b_width = 0, b_height = 0;  // banner size in display pixels; 0 until known
  double xx_pad = 0, yy_pad = 0;     // banner's top-left corner in display pixels
  int rooms_nointer = -4;            // list: no interstitial on entering these rooms
  int rooms_nointer_on_leave = -4;   // list: none on the next entry after leaving these
  int ads_rooms = -4, ads_poses = -4;  // the banner table: room and position code
  ShowAudio show_audio;

  void on_create() override;
  ~obj_persistent_mediation() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_room_start() override;
  void on_user(int n) override;
  void on_async(int map) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  void add_banner_pos(int room, int code);
  void place_banner();
  void request_room_interstitial();
  void hide_banner();
  void show_banner();
  void show_interstitial();
  void request_interstitial();
  void common_request();
  // A closed or failed show: reload after `reload_frames`, audio back, cover open.
  void inter_over(int reload_frames);
  void on_reply_9817(int map);
  void on_reply_iron_source(int map);
  void on_reply_mediation(int map);
};

// Frames to arm the interstitial window with: at least one (0, a negative or a
// fraction of a frame would never run out), saturating at the largest alarm.
int window_frames(double seconds, int room_speed);

}  // namespace pc
