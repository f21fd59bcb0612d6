#include "platform/services/replies.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/value.h"
#include "platform/core/world.h"

namespace rt {
namespace {
struct Reply {
  std::optional<std::string> json;
  long tag = 0;
};

// frame -> replies in the order they were scheduled
std::map<long, std::vector<Reply>> g_due;

// replies queued by worker threads, not yet handed to the world, and the tags
// withdrawn so far (both under the mutex: workers read the set)
std::mutex g_from_thread_mutex;
std::vector<Reply> g_from_thread;
std::set<long> g_withdrawn;

// tagged reply maps handed to the world in the current frame (delivered at its end)
std::vector<std::pair<long, int>> g_handed;

std::atomic<long> g_last_tag{0};

long now() { return World::current() ? World::current()->frame_number() : 0; }

void hand_over(World& w, Reply& r) {
  int map = r.json ? json_decode(*r.json) : -1;
  if (map >= 0 && r.tag != 0) g_handed.push_back({r.tag, map});
  w.post_async(map < 0 ? noone : map);
}
}  // namespace

void reply_at(long frame, std::optional<std::string> json) { g_due[frame].push_back({std::move(json), 0}); }
void reply_soon(std::optional<std::string> json) { reply_at(now() + 1, std::move(json)); }

void reply_from_thread(std::string json, long tag) {
  std::lock_guard<std::mutex> lock(g_from_thread_mutex);
  if (tag != 0 && g_withdrawn.count(tag)) return;
  g_from_thread.push_back({std::move(json), tag});
}

long reply_tag_new() { return ++g_last_tag; }

void replies_withdraw(long tag) {
  if (tag == 0) return;
  auto tagged = [tag](const Reply& r) { return r.tag == tag; };
  {
    std::lock_guard<std::mutex> lock(g_from_thread_mutex);
    g_withdrawn.insert(tag);
    std::erase_if(g_from_thread, tagged);
  }
  for (auto& [f, v] : g_due) std::erase_if(v, tagged);
  // Already in the world's queue: emptied, so it no longer says what it was.
  for (auto& [t, map] : g_handed)
    if (t == tag) ds_map_clear(map);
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
  g_handed.clear();
  std::lock_guard<std::mutex> lock(g_from_thread_mutex);
  g_from_thread.clear();
}

void replies_attach(World& w) {
  World* wp = &w;
  w.add_phase_hook(Phase::frame_begin, [wp] {
    long f = wp->frame_number();
    g_handed.clear();  // the maps of the last frame were delivered and freed
    {
      std::vector<Reply> queued;
      {
        std::lock_guard<std::mutex> lock(g_from_thread_mutex);
        queued.swap(g_from_thread);
      }
      for (auto& r : queued) g_due[f].push_back(std::move(r));
    }
    while (!g_due.empty() && g_due.begin()->first <= f) {
      auto batch = std::move(g_due.begin()->second);
      g_due.erase(g_due.begin());
      for (auto& r : batch) hand_over(*wp, r);
    }
  });
}

}  // namespace rt
