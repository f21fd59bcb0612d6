#include "platform/services/replies.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/value.h"
#include "platform/core/world.h"

namespace rt {
namespace {
// frame -> replies in the order they were scheduled
std::map<long, std::vector<std::optional<std::string>>> g_due;

// replies queued by worker threads, not yet moved into g_due
std::mutex g_from_thread_mutex;
std::vector<std::string> g_from_thread;

long now() { return World::current() ? World::current()->frame_number() : 0; }
}  // namespace

void reply_at(long frame, std::optional<std::string> json) { g_due[frame].push_back(std::move(json)); }
void reply_soon(std::optional<std::string> json) { reply_at(now() + 1, std::move(json)); }

void reply_from_thread(std::string json) {
  std::lock_guard<std::mutex> lock(g_from_thread_mutex);
  g_from_thread.push_back(std::move(json));
}

int replies_pending() {
  int n = 0;
  {
    std::lock_guard<std::mutex> lock(g_from_thread_mutex);
    n += static_cast<int>(g_from_thread.size());
  }
  for (auto& [f, v] : g_due) n += static_cast<int>(v.size());
  return n;
}

void replies_clear() {
  g_due.clear();
  std::lock_guard<std::mutex> lock(g_from_thread_mutex);
  g_from_thread.clear();
}

void replies_attach(World& w) {
  World* wp = &w;
  w.add_phase_hook(Phase::frame_begin, [wp] {
    long f = wp->frame_number();
    {
      std::vector<std::string> queued;
      {
        std::lock_guard<std::mutex> lock(g_from_thread_mutex);
        queued.swap(g_from_thread);
      }
      for (auto& r : queued) g_due[f].push_back(std::move(r));
    }
    while (!g_due.empty() && g_due.begin()->first <= f) {
      auto batch = std::move(g_due.begin()->second);
      g_due.erase(g_due.begin());
      for (auto& r : batch) {
        int map = r ? json_decode(*r) : -1;
        wp->post_async(map < 0 ? noone : map);
      }
    }
  });
}

}  // namespace rt
