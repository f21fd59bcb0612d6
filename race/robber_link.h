// robber_link.h: the robber fields the props read and set, reached by the robber's
// handle.
//
// The cash machine, helicopter, scooter and handcuffs act on a robber's `state`,
// `perc`, `on_samokat`, `samokat` and `to_copter`. They hold them in a RobberLink
// kept per robber until the robber itself carries them; robber_link() is the one
// place that finds them. Entries of robbers that are gone are dropped when looked up
// and by robber_links_clear()
// (a new race controller, clear_race).
// States used here: 1 running, 5 pulled to the car, 6 running to a scooter,
// 8 running away.
// Depends on: obj_race_robber.h, platform/core (world).
#pragma once

namespace pc {

class obj_race_robber;

struct RobberLink {
  int state = 1;        // the robber's state (see above)
  double perc = 0;      // its share of the way to the car window while pulled in
  int on_samokat = 0;   // 1 while it rides a scooter
  int samokat = -4;     // the scooter it runs to (obj_race_samokat), -4 none
  int to_copter = 0;    // 1 once its helicopter hovers, ready to be climbed into
};

// The fields of robber `rob`; nullptr when no such robber exists.
RobberLink* robber_link(int rob);
// Forgets every robber's fields (the race is cleared).
void robber_links_clear();

}  // namespace pc
