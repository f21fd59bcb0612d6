/*
 * Holds the list of reset callbacks and two request flags; asking for a restart or end only raises
 * a flag, which stays up until clear_app_requests.
 */
#include "platform/core/app_control.h"

#include <vector>

#include "platform/core/view.h"

namespace rt {
namespace {
struct Reset {
  int id;
  std::function<void()> fn;
};
std::vector<Reset>& resets() {
  static std::vector<Reset> r;
  return r;
}
int g_next_reset = 0;
bool g_restart = false;
bool g_end = false;
}  // namespace

ViewState& view_state() {
  static ViewState v;
  return v;
}

int on_app_reset(std::function<void()> fn) {
  // Ids start at 1 and are never reused, so an old id cannot remove a newer reset.
  resets().push_back({++g_next_reset, std::move(fn)});
  return g_next_reset;
}
void remove_app_reset(int id) {
  std::erase_if(resets(), [id](const Reset& r) { return r.id == id; });
}
void run_app_resets() {
  // A reset must not add or remove resets, which would invalidate this loop.
  for (auto& r : resets()) r.fn();
}
void game_restart() { g_restart = true; }
void game_end() { g_end = true; }
bool game_restart_requested() { return g_restart; }
bool game_end_requested() { return g_end; }
void clear_app_requests() {
  g_restart = false;
  g_end = false;
}

}  // namespace rt
