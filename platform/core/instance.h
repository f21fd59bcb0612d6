// instance.h: the base of every game object, and object kinds with inheritance.
//
// A game object is a class derived from Instance (directly or through a parent kind)
// that names itself with RT_OBJECT. Its creation event is on_create (run right after
// the instance is placed), its destroy event on_destroy (run by instance_destroy only;
// an instance that ends with its room gets no destroy event, only its C++ destructor).
// A child runs its parent's handler by calling Parent::on_x() itself.
// Depends on: handles.h.
#pragma once

#include <array>
#include <string>

#include "platform/core/handles.h"

namespace rt {

// An object kind: its name, its parent and a small integer id (the object index).
struct Kind {
  int id;
  const char* name;
  const Kind* parent;
  bool is_a(const Kind& other) const {
    for (const Kind* k = this; k; k = k->parent)
      if (k == &other) return true;
    return false;
  }
  static const Kind& make(const char* name, const Kind* parent);
};

// Looks a kind up by its id or name; null when unknown.
const Kind* kind_by_id(int id);
const Kind* kind_by_name(const std::string& name);

class Instance;

#define RT_OBJECT(NAME, PARENT)                                              \
 public:                                                                     \
  static const ::rt::Kind& static_kind() {                                   \
    static const ::rt::Kind& k = ::rt::Kind::make(#NAME, &PARENT::static_kind()); \
    return k;                                                                \
  }                                                                          \
  const ::rt::Kind& kind() const override { return static_kind(); }

constexpr int alarm_count = 12;
constexpr int user_event_count = 16;

class Instance {
 public:
  static const Kind& static_kind() {
    static const Kind& k = Kind::make("Instance", nullptr);
    return k;
  }
  virtual const Kind& kind() const { return static_kind(); }
  virtual ~Instance() = default;

  // ---- event handlers (all optional) ----
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_begin_step() {}
  virtual void on_alarm(int /*n*/) {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  // The default draw is the instance's own sprite (the drawing layer supplies it).
  virtual void on_draw();
  virtual void on_draw_gui() {}
  // After every instance's draw GUI: what must lie over the whole GUI layer.
  virtual void on_draw_gui_end() {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_animation_end() {}
  virtual void on_path_end() {}
  // `async_load` is the reply map, or -4 when the reply came without one.
  virtual void on_async(int /*async_load*/) {}
  virtual void on_user(int /*n*/) {}
  // Contact event of the physics layer: once per frame for each instance touching this one.
  virtual void on_collision(Instance& /*other*/) {}

  // ---- common fields ----
  int id = noone;           // handle, set when placed
  double x = 0, y = 0;      // room pixels
  double xstart = 0, ystart = 0;
  double xprevious = 0, yprevious = 0;
  int depth = 0;            // lower is drawn in front
  bool visible = true;
  bool persistent = false;  // survives room changes
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;   // degrees counter-clockwise
  int image_blend = 0xFFFFFF;  // 0xBBGGRR
  double image_alpha = 1;
  int sprite_index = noone;
  double image_index = 0;   // frame, advanced by image_speed each frame
  double image_speed = 1;   // frames of the sprite per game frame
  int mask_index = noone;   // collision mask sprite; the sprite itself when none
  std::array<int, alarm_count> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // Collision box in room pixels (axis-aligned, of the scaled and turned mask);
  // false when the instance has no mask.
  struct Box {
    double left, top, right, bottom;
  };
  virtual bool bbox(Box& out) const;
  // Whether a room point lies inside the mask rectangle as scaled and turned
  // (exact, not the axis-aligned box); false when the instance has no mask.
  virtual bool point_in_mask(double px, double py) const;
  // Takes the segment's ends back into the mask's own unscaled, unturned frame and
  // gives the mask rectangle there; false when the instance has no mask. A line
  // keeps its parameter through the change, so entry points match.
  bool mask_frame(double& x1, double& y1, double& x2, double& y2, Box& rect) const;

  bool alive() const { return !destroyed_; }

 private:
  friend class World;
  bool destroyed_ = false;  // destroyed, or removed with its room
  bool frozen_ = false;     // kept with a frozen room
  bool destroy_ran_ = false;
  long serial_ = 0;         // creation order
};

// Hooks that the drawing layer fills in, so the core knows nothing of sprites.
struct SpriteHooks {
  // The sprite's mask rectangle relative to its origin, in unscaled pixels.
  bool (*mask_rect)(int sprite, double& left, double& top, double& right, double& bottom) = nullptr;
  // Draws the instance's own sprite the default way.
  void (*draw_self)(Instance& self) = nullptr;
  // Number of frames of a sprite (image_index wraps and animation end fires).
  int (*frame_count)(int sprite) = nullptr;
};
SpriteHooks& sprite_hooks();

}  // namespace rt
