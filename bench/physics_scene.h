// physics_scene.h: a busy race-like physics scene, built twice: through the runtime's
// physics layer (instances, fixtures, joints, the per-frame step with its copying
// and contact events) and directly on Box2D with the same numbers, so that the two
// per-frame costs can be compared.
//
// The scene: 40 road halves 96 px wide with a 576 px gap between the 20th and the
// 21st, spanned by a 10-plank bridge on springy distance joints between two fixed
// sensor posts; the car (chassis, two sprung motor wheels, two counter-wheels that
// touch nothing) driving to the right; 20 small debris boxes in piles beyond the bridge.
// Depends on: platform/physics, platform/core; Box2D.
#pragma once

#include <memory>

namespace bench {

// One episode's scene through the runtime's layer.
class LayerScene {
 public:
  LayerScene();
  ~LayerScene();
  void frame();         // one frame of physics (physics_step)
  double car_x() const;  // pixels
 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The same scene written on Box2D directly.
class RawScene {
 public:
  RawScene();
  ~RawScene();
  void frame();  // three steps of 1/180 s
  double car_x() const;
 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Frames per episode: the car starts on the road, crosses the bridge and drives on.
constexpr int episode_frames = 480;

}  // namespace bench
