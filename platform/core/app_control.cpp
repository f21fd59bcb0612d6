#include "platform/core/app_control.h"

#include <vector>

#include "platform/core/view.h"

namespace rt {
namespace {
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
bool g_restart = false;
bool g_end = false;
}  // namespace

ViewState& view_state() {
  static ViewState v;
  return v;
}

void on_app_reset(std::function<void()> fn) { resets().push_back(std::move(fn)); }
void run_app_resets() {
  for (auto& fn : resets()) fn();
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
