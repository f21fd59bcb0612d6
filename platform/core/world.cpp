/*
 * Owns the game objects, runs their event handlers and moves between rooms. frame() makes passes
 * over a snapshot of the active instances, and run_handler wraps the events so that counters tell
 * whether a handler or pass is still running. Until the outermost one ends, compact() frees
 * nothing; a room change waits only for the handlers, in after_handler. instances_ is kept in
 * creation order, by_id_ holds just the active instances, and roster_ counts changes so that a
 * sorted draw order can be reused.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/value.h"

namespace rt {

namespace {
World* g_current = nullptr;

std::vector<const Kind*>& kind_table() {
  static std::vector<const Kind*> t;
  return t;
}
}  // namespace

// The id is the kind's index in the table. Kinds register on the first call of their
// static_kind(), so ids follow the order of first use and the lookups below know only kinds
// already used. A parent is registered before its child, because it is evaluated as an argument of
// this call.
const Kind& Kind::make(const char* name, const Kind* parent) {
  auto& t = kind_table();
  Kind* k = new Kind{static_cast<int>(t.size()), name, parent};  // lives for the run
  t.push_back(k);
  return *k;
}

const Kind* kind_by_id(int id) {
  auto& t = kind_table();
  return (id >= 0 && id < static_cast<int>(t.size())) ? t[id] : nullptr;
}

const Kind* kind_by_name(const std::string& name) {
  for (const Kind* k : kind_table())
    if (name == k->name) return k;
  return nullptr;
}

SpriteHooks& sprite_hooks() {
  static SpriteHooks h;
  return h;
}

void Instance::on_draw() {
  // Until the drawing layer fills the hook in, the default draw does nothing.
  if (sprite_hooks().draw_self) sprite_hooks().draw_self(*this);
}

bool Instance::bbox(Box& out) const {
  int mask = mask_index != noone ? mask_index : sprite_index;
  double l, t, r, b;
  if (mask == noone || !sprite_hooks().mask_rect || !sprite_hooks().mask_rect(mask, l, t, r, b)) return false;
  // Corners of the scaled, turned rectangle; the box holds them all.
  double rad = image_angle * M_PI / 180.0;
  double c = std::cos(rad), s = std::sin(rad);
  double xs[2] = {l * image_xscale, r * image_xscale};
  double ys[2] = {t * image_yscale, b * image_yscale};
  // The box starts inside out, so the first corner sets all four sides. Taking min and max also
  // puts mirrored corners of a negative scale in order.
  out = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
         std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  // Example: a mask 0..10 by 0..4, turned 90 degrees at (100, 100), has c = 0 and s = 1. Its
  // corner (10, 4) lands at (104, 90), and the box becomes 100..104 by 90..100.
  for (double px : xs)
    for (double py : ys) {
      // Counter-clockwise on screen with y down.
      double rx = x + px * c + py * s;
      double ry = y - px * s + py * c;
      out.left = std::min(out.left, rx);
      out.right = std::max(out.right, rx);
      out.top = std::min(out.top, ry);
      out.bottom = std::max(out.bottom, ry);
    }
  return true;
}

bool Instance::point_in_mask(double px, double py) const {
  double x2 = px, y2 = py;
  Box r;
  // The point goes through as a segment of zero length. px and py are copies, so mask_frame may
  // rewrite them; points on the edge count as inside.
  if (!mask_frame(px, py, x2, y2, r)) return false;
  return px >= r.left && px <= r.right && py >= r.top && py <= r.bottom;
}

bool Instance::mask_frame(double& x1, double& y1, double& x2, double& y2, Box& rect) const {
  int mask = mask_index != noone ? mask_index : sprite_index;
  double l, t, r, b;
  if (mask == noone || !sprite_hooks().mask_rect || !sprite_hooks().mask_rect(mask, l, t, r, b)) return false;
  // back() divides by both scales, so an instance squashed to nothing is reported as having no
  // mask.
  if (image_xscale == 0 || image_yscale == 0) return false;
  double rad = image_angle * M_PI / 180.0;
  double c = std::cos(rad), s = std::sin(rad);
  // Undoes the turn and then the scale applied in bbox. With the mask turned 90 degrees at (100,
  // 100), the point (104, 90) has dx = 4 and dy = -10, which gives px = 10 and py = 4 again.
  auto back = [&](double& px, double& py) {
    double dx = px - x, dy = py - y;
    px = (dx * c - dy * s) / image_xscale;
    py = (dx * s + dy * c) / image_yscale;
  };
  back(x1, y1);
  back(x2, y2);
  rect = {l, t, r, b};
  return true;
}

World::World() = default;

World::~World() {
  // Clearing comes first, so that if this world is the current one, instance destructors can still
  // reach it.
  clear();
  if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }
void World::set_current(World* w) { g_current = w; }

// ---- instances ---------------------------------------------------------------

void World::place(std::unique_ptr<Instance> inst, double x, double y, int depth) {
  Instance* raw = inst.get();
  raw->id = next_instance_handle();
  raw->serial_ = next_serial_++;
  raw->x = raw->xstart = raw->xprevious = x;
  raw->y = raw->ystart = raw->yprevious = y;
  raw->depth = depth;
  instances_.push_back(std::move(inst));
  ++roster_;
  // Registered before the creation event, so on_create can already find its own instance by id.
  by_id_[raw->id] = raw;
  // The caller gets the pointer back after the creation event: one that destroyed
  // itself there (or whose room ended) stays in memory, flagged dead, until the next
  // compaction, so the caller may still read it and ask whether it lives.
  ++hold_;
  run_handler(raw, [](Instance& i) { i.on_create(); });
  --hold_;
}

void World::destroy(int id) { destroy(find(id)); }

void World::destroy(Instance* inst) {
  if (!inst || !is_active(inst) || inst->destroy_ran_) return;
  // Set before the event, so an on_destroy that destroys its own instance again returns above and
  // the event runs once.
  inst->destroy_ran_ = true;
  run_handler(inst, [](Instance& i) { i.on_destroy(); });
  // Marked dead only after the event, so during on_destroy the instance can still be found and
  // counts as active.
  inst->destroyed_ = true;
  ++roster_;
  by_id_.erase(inst->id);
  has_dead_ = true;
  // Frees the instance now if nothing is running; inside a handler or pass it stays in memory,
  // flagged dead, until the outermost one ends.
  compact();
}

Instance* World::find(int id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

std::vector<Instance*> World::all(const Kind& k) const {
  std::vector<Instance*> out;
  for (const auto& p : instances_)
    if (is_active(p.get()) && p->kind().is_a(k)) out.push_back(p.get());
  return out;
}

// Refills the caller's vector, so repeated queries can reuse its storage.
void World::all_into(const Kind& k, std::vector<Instance*>& out) const {
  out.clear();
  for (const auto& p : instances_)
    if (is_active(p.get()) && p->kind().is_a(k)) out.push_back(p.get());
}

int World::count(const Kind& k) const {
  int n = 0;
  for (const auto& p : instances_)
    if (is_active(p.get()) && p->kind().is_a(k)) ++n;
  return n;
}

Instance* World::nth(const Kind& k, int n) const {
  if (n < 0) return nullptr;
  // The countdown stands last in the condition, so only active instances of the kind use it up.
  // nth(k, 0) is the oldest one.
  for (const auto& p : instances_)
    if (is_active(p.get()) && p->kind().is_a(k) && n-- == 0) return p.get();
  return nullptr;
}

Instance* World::nearest(const Kind& k, double px, double py) const {
  Instance* best = nullptr;
  double best_d = std::numeric_limits<double>::max();
  for (const auto& p : instances_) {
    if (!is_active(p.get()) || !p->kind().is_a(k)) continue;
    double d = (p->x - px) * (p->x - px) + (p->y - py) * (p->y - py);
    // Squared distances between origins are enough for comparing. The strict test gives a tie to
    // the instance created first.
    if (d < best_d) {
      best_d = d;
      best = p.get();
    }
  }
  return best;
}

namespace {
// Liang-Barsky: the entry parameter t in [0,1] of the segment into the box, or -1.
double segment_enters(const Instance::Box& b, double x1, double y1, double x2, double y2) {
  double t0 = 0, t1 = 1;
  double dx = x2 - x1, dy = y2 - y1;
  // p is the movement across each side and q the distance inside it at the start; a negative p
  // enters, a positive one leaves. For a box 10..20 wide and 0..10 high and a segment from (0, 5)
  // to (40, 5), the left side gives -10 / -40 = 0.25 for t0, the right side 20 / 40 = 0.5 for t1,
  // and the result is 0.25.
  double p[4] = {-dx, dx, -dy, dy};
  double q[4] = {x1 - b.left, b.right - x1, y1 - b.top, b.bottom - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it either lies outside for its whole length or is
    // not limited by it. A zero-length segment takes this path four times and returns 0 when
    // inside.
    if (p[i] == 0) {
      if (q[i] < 0) return -1;
      continue;
    }
    double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return -1;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return -1;
      t1 = std::min(t1, r);
    }
  }
  return t0;
}
}  // namespace

Instance* World::line_hit(const Kind& k, double x1, double y1, double x2, double y2,
                          const Instance* notme, bool exact) const {
  Instance* best = nullptr;
  // A hit has t of at most 1, so the first one found replaces this.
  double best_t = 2;
  for (const auto& p : instances_) {
    if (p.get() == notme || !is_active(p.get()) || !p->kind().is_a(k)) continue;
    Instance::Box b;
    double t = -1;
    if (exact) {
      // mask_frame rewrites the ends, so each instance gets fresh copies.
      double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
      if (p->mask_frame(a1, b1, a2, b2, b)) t = segment_enters(b, a1, b1, a2, b2);
    } else if (p->bbox(b)) {
      t = segment_enters(b, x1, y1, x2, y2);
    }
    // The hit nearest to the start wins. An instance that already contains the start gives 0, and
    // among equals the first created is kept.
    if (t >= 0 && t < best_t) {
      best_t = t;
      best = p.get();
    }
  }
  return best;
}

Instance* World::collision_line(const Kind& k, double x1, double y1, double x2, double y2,
                                const Instance* notme) const {
  return line_hit(k, x1, y1, x2, y2, notme, false);
}

Instance* World::collision_line_exact(const Kind& k, double x1, double y1, double x2, double y2,
                                      const Instance* notme) const {
  return line_hit(k, x1, y1, x2, y2, notme, true);
}

void World::destroy_all(const Kind& k) {
  for (Instance* i : all(k)) destroy(i);
}

void World::user_event(int id, int n) {
  if (n < 0 || n >= user_event_count) return;
  if (Instance* i = find(id)) run_handler(i, [n](Instance& s) { s.on_user(n); });
}

void World::user_event(const Kind& k, int n) {
  if (n < 0 || n >= user_event_count) return;
  for (Instance* i : all(k))
    if (is_active(i)) run_handler(i, [n](Instance& s) { s.on_user(n); });
}

int World::instance_count() const { return static_cast<int>(by_id_.size()); }

// ---- handlers and passes -------------------------------------------------------

void World::run_handler(Instance* inst, const std::function<void(Instance&)>& f) {
  if (!inst) return;
  // Both counters keep compact() from freeing inst while f runs. They differ for room changes: a
  // pass raises only pass_depth_, so a change asked for by one of its handlers is made as soon as
  // that handler returns, before the pass goes on to the next instance.
  ++handler_depth_;
  ++pass_depth_;
  f(*inst);
  --pass_depth_;
  --handler_depth_;
  after_handler();
}

void World::after_handler() {
  if (handler_depth_ == 0 && !changing_room_) {
    // The target is taken before the change, so a room_goto made by a handler during it sets a new
    // one, which the next turn of the loop carries out. changing_room_ keeps such a call from
    // starting a change inside the change.
    while (pending_room_ != -1 && !quit_) {
      int target = pending_room_;
      pending_room_ = -1;
      change_room(target);
    }
  }
  compact();
}

std::vector<Instance*> World::snapshot() const {
  std::vector<Instance*> out;
  // The pointers are copied because handlers may place instances and so reallocate instances_.
  // Newcomers are not in the copy and wait for the next pass.
  out.reserve(instances_.size());
  for (const auto& p : instances_)
    if (is_active(p.get())) out.push_back(p.get());
  return out;
}

void World::pass(const std::function<void(Instance&)>& f) {
  // Held for the whole loop, so the snapshot's pointers stay readable even after a handler
  // destroys others or changes the room; the is_active test then skips those that left.
  ++pass_depth_;
  for (Instance* i : snapshot())
    if (is_active(i)) run_handler(i, f);
  --pass_depth_;
  compact();
}

void World::alarms_pass() {
  ++pass_depth_;
  for (Instance* i : snapshot()) {
    for (int n = 0; n < alarm_count && is_active(i); ++n) {
      // Zero and negative alarms are idle. An alarm set to 3 goes to 2, then 1, and fires on the
      // third pass.
      if (i->alarm[n] > 0 && --i->alarm[n] == 0) {
        // Put back to idle before the event, so that on_alarm can set the same alarm again. If it
        // sets a higher-numbered one, this loop still reaches that and counts it down in the same
        // pass.
        i->alarm[n] = -1;
        run_handler(i, [n](Instance& s) { s.on_alarm(n); });
      }
    }
  }
  --pass_depth_;
  compact();
}

// The order of the last draw pass still holds when no instance was made, destroyed,
// frozen or thawed since (the roster is the same) and none changed its depth.
bool World::draw_order_holds() const {
  // Tested before the entries are read: they hold raw pointers, and an unchanged roster means that
  // none of those instances has been destroyed since.
  if (draw_roster_ != roster_) return false;
  for (const DrawEntry& e : draw_order_)
    if (e.inst->depth != e.depth) return false;
  return true;
}

void World::draw_pass(DrawStage stage) {
  if (!draw_order_holds()) {
    std::vector<Instance*> order = snapshot();
    // Higher depth first, so lower depth ends up in front; equal depths keep creation order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    draw_order_.clear();
    // The depth is stored as sorted, so draw_order_holds can notice a later change.
    for (Instance* i : order) draw_order_.push_back({i, i->depth});
    draw_roster_ = roster_;
  }
  // Handlers may change the roster or depths; the pass keeps the order it began with
  // (only a draw pass rebuilds it, and none runs inside another).
  ++pass_depth_;
  for (const DrawEntry& e : draw_order_) {
    Instance* i = e.inst;
    // Visibility is tested here and not in the sort, so showing or hiding an instance does not
    // rebuild the order.
    if (!is_active(i) || !i->visible) continue;
    switch (stage) {
      case DrawStage::world: run_handler(i, [](Instance& s) { s.on_draw(); }); break;
      case DrawStage::gui: run_handler(i, [](Instance& s) { s.on_draw_gui(); }); break;
      case DrawStage::gui_end: run_handler(i, [](Instance& s) { s.on_draw_gui_end(); }); break;
    }
  }
  --pass_depth_;
  compact();
}

void World::compact() {
  // Each of these conditions means that someone further up may still hold a raw pointer to a dead
  // instance.
  if (pass_depth_ > 0 || handler_depth_ > 0 || changing_room_ || hold_ > 0) return;
  if (has_dead_) {
    std::vector<std::unique_ptr<Instance>> dead;
    // The stable partition keeps the survivors in creation order, on which nth() and the drawing
    // of equal depths rely.
    auto keep = std::stable_partition(instances_.begin(), instances_.end(),
                                      [](const auto& p) { return !p->destroyed_; });
    for (auto it = keep; it != instances_.end(); ++it) dead.push_back(std::move(*it));
    instances_.erase(keep, instances_.end());
    has_dead_ = false;
    dead.clear();  // destructors may touch the world; the lists are consistent now
  }
  // A destructor may cause further removals, so each turn takes the whole list and the loop goes
  // on until no new ones appear.
  while (!graveyard_.empty()) {
    auto g = std::move(graveyard_);
    graveyard_.clear();
    g.clear();
  }
}

void World::add_phase_hook(Phase p, std::function<void()> fn) {
  hooks_[static_cast<int>(p)].push_back(std::move(fn));
}

void World::run_hooks(Phase p) {
  // Hooks run in the order they were added and are not wrapped in run_handler, so a room_goto made
  // in one takes effect at once unless a handler is already running further up.
  for (auto& fn : hooks_[static_cast<int>(p)]) fn();
}

void World::post_async(int map) { async_queue_.push_back(map); }

void World::frame() {
  if (quit_) return;
  // Saved before any hook or handler of this frame can move an instance.
  for (const auto& p : instances_) {
    if (!is_active(p.get())) continue;
    p->xprevious = p->x;
    p->yprevious = p->y;
  }
  run_hooks(Phase::frame_begin);
  pass([](Instance& i) { i.on_begin_step(); });
  alarms_pass();
  pass([](Instance& i) { i.on_step(); });
  run_hooks(Phase::after_step);
  pass([](Instance& i) { i.on_end_step(); });
  run_hooks(Phase::animate);
  // Frame animation of plain sprites; skeletons are animated by their own module.
  if (sprite_hooks().frame_count) {
    pass([](Instance& i) {
      if (i.sprite_index == noone) return;
      int n = sprite_hooks().frame_count(i.sprite_index);
      if (n <= 0) return;
      // With 4 frames, 3.5 plus speed 10 gives 13.5; floor(13.5 / 4) = 3 takes off 12 and leaves
      // 1.5. Backwards, -0.5 gets 4 added and becomes 3.5. Several wraps in one frame still give a
      // single animation end event.
      i.image_index += i.image_speed;
      if (i.image_index >= n) {
        i.image_index -= n * std::floor(i.image_index / n);
        i.on_animation_end();
      } else if (i.image_index < 0) {
        i.image_index += n * std::ceil(-i.image_index / n);
        i.on_animation_end();
      }
    });
  }
  draw_pass(DrawStage::world);
  run_hooks(Phase::before_gui);
  draw_pass(DrawStage::gui);
  draw_pass(DrawStage::gui_end);
  // Replies that arrived this frame, in arrival order.
  std::vector<int> replies = std::move(async_queue_);
  // A reply posted by a handler from here on goes into the emptied queue and waits for the next
  // frame.
  async_queue_.clear();
  for (int map : replies) {
    pass([map](Instance& i) { i.on_async(map); });
    // Each instance sees the same map, which is gone after the pass, so a handler has to copy what
    // it wants to keep. For a reply without a map, -4 matches no handle and nothing is destroyed.
    ds_map_destroy(map);
  }
  run_hooks(Phase::frame_end);
  // clear() sets frame_ back to 0 but leaves run_frame_ as it is.
  ++frame_;
  ++run_frame_;
}

// ---- rooms -----------------------------------------------------------------

void World::add_room(RoomDef def) {
  // Remembers the flag as added, since room_set_persistent changes the definition itself and
  // clear() has to undo that. It is read before def is moved away.
  added_persistent_[def.number] = def.persistent;
  rooms_[def.number] = std::move(def);
}

const RoomDef* World::room_def(int number) const {
  auto it = rooms_.find(number);
  return it == rooms_.end() ? nullptr : &it->second;
}

RoomDef* World::room_def_mut(int number) {
  auto it = rooms_.find(number);
  return it == rooms_.end() ? nullptr : &it->second;
}

const std::string& World::room_name(int number) const {
  static const std::string unknown = "<undefined>";
  const RoomDef* d = room_def(number);
  return d ? d->name : unknown;
}

// Without a known current room, the size and speed fall back to 1024 by 576 and 60.
int World::room_width() const {
  const RoomDef* d = room_def(room_);
  return d ? d->width : 1024;
}
int World::room_height() const {
  const RoomDef* d = room_def(room_);
  return d ? d->height : 576;
}
int World::room_speed() const {
  const RoomDef* d = room_def(room_);
  return d ? d->speed : 60;
}

void World::room_goto(int number) {
  if (!room_def(number)) return;  // an unknown room is never entered
  // Inside a handler this is only a request, and a later call replaces it. Outside, the whole
  // change is made before room_goto returns.
  pending_room_ = number;
  after_handler();
}

void World::room_set_persistent(int number, bool on) {
  // Read when the room is left, so it may be switched at any moment before that.
  if (RoomDef* d = room_def_mut(number)) d->persistent = on;
}

bool World::room_persistent(int number) const {
  const RoomDef* d = room_def(number);
  return d && d->persistent;
}

bool World::room_frozen(int number) const { return frozen_.count(number) > 0; }

void World::start(int first_room) {
  // With no old room, change_room skips the room end events and the removal.
  room_ = -1;
  pending_room_ = first_room;
  after_handler();
}

void World::change_room(int target) {
  // Blocks nested room changes and, together with pass_depth_, the freeing of instances until the
  // new room has started.
  changing_room_ = true;
  ++roster_;
  ++pass_depth_;
  // Room end for everything active, the long-lived ones too.
  if (room_ != -1)
    for (Instance* i : snapshot())
      if (is_active(i)) run_handler(i, [](Instance& s) { s.on_room_end(); });

  // The old room's own instances leave: frozen with it, or removed without events.
  if (room_ != -1) {
    bool freeze = room_persistent(room_);
    Frozen fz;
    for (auto& p : instances_) {
      // Those already destroyed stay in the list for compact(); persistent ones stay active and
      // move on to the new room.
      if (p->destroyed_ || p->persistent) continue;
      by_id_.erase(p->id);
      if (freeze) {
        p->frozen_ = true;
        fz.instances.push_back(std::move(p));
      } else {
        p->destroyed_ = true;
        // Kept in memory for now, because an outer pass or a handler's caller may still hold a
        // pointer to it.
        graveyard_.push_back(std::move(p));
      }
    }
    // The loop above leaves a null pointer behind for each instance moved out; they are dropped
    // here in one sweep.
    std::erase_if(instances_, [](const auto& p) { return p == nullptr; });
    if (freeze) {
      fz.attachments = std::move(attachments_);
      frozen_[room_] = std::move(fz);
    }
    attachments_.clear();
  }

  room_ = target;
  ++roster_;
  // A frozen room comes back as it was left, so its creation code does not run again. Going to the
  // current room therefore freezes and thaws it if it is persistent, and builds it anew if not.
  auto fz = frozen_.find(target);
  if (fz != frozen_.end()) {
    // Thaw: the instances come back in creation order, with no creation events.
    for (auto& p : fz->second.instances) {
      p->frozen_ = false;
      by_id_[p->id] = p.get();
      instances_.push_back(std::move(p));
    }
    // Persistent instances are already in the list and may be younger than the thawed ones, so
    // appending alone would break the creation order.
    std::stable_sort(instances_.begin(), instances_.end(),
                     [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
    attachments_ = std::move(fz->second.attachments);
    frozen_.erase(fz);
  } else if (const RoomDef* d = room_def(target); d && d->creation_code) {
    // room_ is already the target, so creation code that asks for the room or its size gets the
    // new one.
    d->creation_code();
  }

  // The event goes to persistent and thawed instances as well as new ones.
  for (Instance* i : snapshot())
    if (is_active(i)) run_handler(i, [](Instance& s) { s.on_room_start(); });
  --pass_depth_;
  changing_room_ = false;
  compact();
}

void World::clear() {
  ++roster_;
  pending_room_ = -1;
  async_queue_.clear();
  // Instances are moved out and the lists emptied first, so a destructor that looks at the world
  // finds none of them. No destroy events run here; room definitions and hooks stay for the next
  // start.
  std::vector<std::unique_ptr<Instance>> all_inst = std::move(instances_);
  instances_.clear();
  by_id_.clear();
  for (auto& [n, fz] : frozen_)
    for (auto& p : fz.instances) all_inst.push_back(std::move(p));
  frozen_.clear();
  // A room frozen at run time (for the pause room) starts the next run as added.
  for (auto& [n, d] : rooms_) d.persistent = added_persistent_[n];
  attachments_.clear();
  for (auto& p : all_inst) p->destroyed_ = true;
  all_inst.clear();
  graveyard_.clear();
  has_dead_ = false;
  room_ = -1;
  frame_ = 0;
  quit_ = false;
}

void World::end_all() {
  World* was_current = g_current;
  // Made current for the time of the destroy handlers, which may reach the world through the
  // shorthands below, and put back at the end.
  g_current = this;
  // The frozen rooms' instances among the others, so that their handlers find each other.
  for (auto& [n, fz] : frozen_)
    for (auto& p : fz.instances) {
      p->frozen_ = false;
      by_id_[p->id] = p.get();
      instances_.push_back(std::move(p));
    }
  frozen_.clear();
  ++roster_;
  std::stable_sort(instances_.begin(), instances_.end(),
                   [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
  // As inside a handler: a room change asked for now is never made.
  ++handler_depth_;
  // Destroy handlers that keep making instances are cut off after a few rounds.
  constexpr int max_rounds = 8;
  // Each round takes a new snapshot, so instances made by the destroy handlers of one round are
  // destroyed in the next. What is left after the last round goes in clear() without an event.
  for (int round = 0; round < max_rounds && !by_id_.empty(); ++round)
    for (Instance* i : snapshot()) destroy(i);
  --handler_depth_;
  // Drops a room change requested meanwhile, as no after_handler has run at depth 0 to carry it
  // out.
  clear();
  g_current = was_current;
}

// ---- shorthands ----------------------------------------------------------------

void room_goto(int number) { world().room_goto(number); }
int room_current() { return world().room(); }
void instance_destroy(int id) { world().destroy(id); }
// Answers false when no world is current.
bool instance_exists(int id) { return World::current() && world().exists(id); }
void event_user(int id, int n) { world().user_event(id, n); }

}  // namespace rt
