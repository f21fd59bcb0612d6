// world.h: the live instances, queries by kind, rooms and the frame loop.
//
// One World holds every instance in creation order. Each event pass runs over the
// instances that were active when the pass began, in that order; one destroyed or
// frozen meanwhile is skipped, one made meanwhile waits for the next pass. Destroyed
// instances leave the list once no pass is running, so iteration stays safe.
//
// Rooms: a room change requested by room_goto takes effect once the calling handler
// has finished: room end for every active instance, then the old room's instances
// are removed (or frozen whole with the room when it is persistent), then the new
// room's creation code (or the frozen room is thawed), then room start for every
// instance active after that. Per-room state of other modules (the physics world)
// lives in the room's attachments and is frozen with it.
// Depends on: instance.h, handles.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/instance.h"

namespace rt {

struct RoomDef {
  int number = -1;
  std::string name;
  int width = 1024, height = 576;  // room pixels
  int speed = 60;                  // frames per second
  std::function<void()> creation_code;
  bool persistent = false;         // can be set at run time
};

// Per-visit state that another module keeps with a room (frozen with it).
struct RoomAttachment {
  virtual ~RoomAttachment() = default;
};

enum class Phase {
  frame_begin,  // before begin step: input is read here
  after_step,   // between step and end step: physics
  animate,      // between end step and draw: sprite and skeleton animation
  before_gui,   // between draw and draw GUI: the drawing layer switches to the GUI layer
  frame_end,    // after the replies: present the frame, advance the mixer
  count
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- instances ----
  // Places a new instance in the current room (or as persistent when its field is
  // set in on_create) and runs its creation event at once. The pointer returned is
  // valid until the next pass or destroy even when the creation event destroyed the
  // instance or changed the room; `exists(p->id)` tells whether it lives.
  template <class T, class... Args>
  T* create(double x, double y, int depth, Args&&... args) {
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = p.get();
    place(std::move(p), x, y, depth);
    return raw;
  }
  // Runs the destroy event at once (only once per instance); the instance is gone
  // for every later query.
  void destroy(int id);
  void destroy(Instance* inst);

  // An active (not destroyed, not frozen) instance by handle, or null.
  Instance* find(int id) const;
  template <class T>
  T* find(int id) const {
    Instance* i = find(id);
    return (i && i->kind().is_a(T::static_kind())) ? static_cast<T*>(i) : nullptr;
  }
  bool exists(int id) const { return find(id) != nullptr; }

  // ---- queries by kind, descendants included, in creation order ----
  std::vector<Instance*> all(const Kind& k) const;
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (Instance* i : all(T::static_kind())) out.push_back(static_cast<T*>(i));
    return out;
  }
  // As all(), into the caller's vector (cleared first, its capacity kept), so a
  // query made every frame need not allocate.
  void all_into(const Kind& k, std::vector<Instance*>& out) const;
  // Runs f on each, skipping those destroyed or frozen along the way.
  template <class T, class F>
  void each(F&& f) const {
    for (T* i : all<T>())
      if (is_active(i)) f(*i);
  }
  int count(const Kind& k) const;
  template <class T>
  int count() const { return count(T::static_kind()); }
  template <class T>
  bool any() const { return count<T>() > 0; }
  // The n-th (from 0) instance of a kind, or null.
  Instance* nth(const Kind& k, int n) const;
  template <class T>
  T* nth(int n) const { return static_cast<T*>(nth(T::static_kind(), n)); }
  template <class T>
  T* first() const { return nth<T>(0); }
  // Nearest by origin; ties go to the earlier made. Null when there is none.
  Instance* nearest(const Kind& k, double px, double py) const;
  template <class T>
  T* nearest(double px, double py) const { return static_cast<T*>(nearest(T::static_kind(), px, py)); }
  // The instance whose collision box the segment from (x1,y1) to (x2,y2) enters
  // first (nearest to (x1,y1)); `notme` is skipped. Null when none is met.
  Instance* collision_line(const Kind& k, double x1, double y1, double x2, double y2,
                           const Instance* notme = nullptr) const;
  template <class T>
  T* collision_line(double x1, double y1, double x2, double y2, const Instance* notme = nullptr) const {
    return static_cast<T*>(collision_line(T::static_kind(), x1, y1, x2, y2, notme));
  }
  // As collision_line, met where the segment enters the mask rectangle as scaled
  // and turned (exact, not the axis-aligned box).
  Instance* collision_line_exact(const Kind& k, double x1, double y1, double x2, double y2,
                                 const Instance* notme = nullptr) const;
  template <class T>
  T* collision_line_exact(double x1, double y1, double x2, double y2, const Instance* notme = nullptr) const {
    return static_cast<T*>(collision_line_exact(T::static_kind(), x1, y1, x2, y2, notme));
  }
  void destroy_all(const Kind& k);
  template <class T>
  void destroy_all() { destroy_all(T::static_kind()); }
  // User events: on one instance (stale handle: nothing), or every one of a kind.
  void user_event(int id, int n);
  void user_event(const Kind& k, int n);
  // Number of active instances of every kind.
  int instance_count() const;

  // ---- rooms ----
  void add_room(RoomDef def);
  const RoomDef* room_def(int number) const;
  RoomDef* room_def_mut(int number);
  int room() const { return room_; }
  const std::string& room_name(int number) const;
  int room_width() const;
  int room_height() const;
  int room_speed() const;
  // Requests the change; it happens once the calling handler has finished (or at
  // once when called outside any handler).
  void room_goto(int number);
  void room_set_persistent(int number, bool on);
  bool room_persistent(int number) const;
  bool room_frozen(int number) const;  // left while persistent, not yet re-entered
  // State another module keeps for the current room's visit (frozen with it).
  template <class T>
  T* attachment() {
    auto& slot = attachments_[std::type_index(typeid(T))];
    return static_cast<T*>(slot.get());
  }
  template <class T>
  T* attach(std::unique_ptr<T> a) {
    T* raw = a.get();
    attachments_[std::type_index(typeid(T))] = std::move(a);
    return raw;
  }

  // ---- the frame loop ----
  void start(int first_room);  // enters the first room (creation code, room start)
  void frame();                // one whole frame
  long frame_number() const { return frame_; }
  // Frames since the process began its first run: kept across clear() (a
  // restart), the run's clock for what counts time over the whole session.
  long run_frame_number() const { return run_frame_; }
  void add_phase_hook(Phase p, std::function<void()> fn);
  // Replies of outside services, delivered after draw GUI to every instance.
  // `map` is a reply map (owned by the world, freed after delivery) or -4.
  void post_async(int map);
  // Ends the run: every instance leaves without events; quit_requested() is true.
  void end_game() { quit_ = true; }
  bool quit_requested() const { return quit_; }
  // Removes every instance (persistent and frozen ones too) without events and
  // forgets frozen rooms; rooms and hooks stay, each room's persistent flag back as
  // it was added.
  void clear();
  // Ends the run's instances, the long-lived and frozen ones too: each destroy
  // handler runs once, in creation order, with this world current, so every object
  // frees what it holds; instances made meanwhile are ended after them. No room
  // change happens meanwhile. Then clear(). Used by the app's restart and end.
  void end_all();

  // Runs `f` as an event handler: a room change it requests happens afterwards.
  void run_handler(Instance* inst, const std::function<void(Instance&)>& f);

  // The world the game runs in (set by the app; tests may make their own).
  static World* current();
  static void set_current(World* w);

 private:
  Instance* line_hit(const Kind& k, double x1, double y1, double x2, double y2, const Instance* notme,
                     bool exact) const;
  struct Frozen {
    std::vector<std::unique_ptr<Instance>> instances;
    std::map<std::type_index, std::unique_ptr<RoomAttachment>> attachments;
  };

  void place(std::unique_ptr<Instance> inst, double x, double y, int depth);
  bool is_active(const Instance* i) const { return !i->destroyed_ && !i->frozen_; }
  std::vector<Instance*> snapshot() const;
  void pass(const std::function<void(Instance&)>& f);
  enum class DrawStage { world, gui, gui_end };
  void draw_pass(DrawStage stage);
  bool draw_order_holds() const;
  void alarms_pass();
  void after_handler();
  void change_room(int target);
  void compact();
  void run_hooks(Phase p);

  std::vector<std::unique_ptr<Instance>> instances_;  // active, creation order
  std::map<int, Instance*> by_id_;                     // active only
  std::map<int, RoomDef> rooms_;
  std::map<int, bool> added_persistent_;  // each room's flag as added, for clear()
  std::map<int, Frozen> frozen_;
  std::map<std::type_index, std::unique_ptr<RoomAttachment>> attachments_;
  std::vector<std::function<void()>> hooks_[static_cast<int>(Phase::count)];
  std::vector<int> async_queue_;
  std::vector<std::unique_ptr<Instance>> graveyard_;  // removed, freed by compact()
  int room_ = -1;
  int pending_room_ = -1;
  int handler_depth_ = 0;
  int pass_depth_ = 0;
  int hold_ = 0;  // creations whose pointer is on its way back to their caller
  bool changing_room_ = false;
  bool has_dead_ = false;
  bool quit_ = false;
  long frame_ = 0;
  long run_frame_ = 0;
  long next_serial_ = 0;
  // Counts changes to which instances are active (made, destroyed, frozen, thawed,
  // cleared), so the draw order sorted once can be reused while it holds.
  long roster_ = 0;
  struct DrawEntry {
    Instance* inst;
    int depth;  // as sorted
  };
  std::vector<DrawEntry> draw_order_;
  long draw_roster_ = -1;
};

// Shorthands on the current world, with the runtime's names.
inline World& world() { return *World::current(); }
void room_goto(int number);
int room_current();
void instance_destroy(int id);
bool instance_exists(int id);
void event_user(int id, int n);

}  // namespace rt
