// physics_units.h: the physics world's scale, gravity and time step, chosen once.
//
// The runtime measures lengths in room pixels, velocities in pixels per frame and
// angles in degrees; Box2D measures metres, seconds, radians and kilograms. Both
// frames have y pointing down, so no axis is flipped: a positive Box2D angle turns
// clockwise on the screen, which is why a body's rotation is the negative of the
// instance's drawn angle (image_angle, degrees counter-clockwise).
// Depends on: nothing.
#pragma once

namespace rt {

// 50 room pixels to the metre. The car (150 to 240 px) is then 3 to 5 m, its
// 20 px wheels 0.4 m, a 96 px road half 1.9 m and the smallest debris 0.1 m: all
// inside the 0.1 to 10 m range Box2D is tuned for. Box2D moves a body at most 2 m
// per step, so with three steps a frame speeds up to 300 px per frame are safe.
constexpr double physics_pixels_per_metre = 50.0;

// Twice Earth's gravity, in m/s^2, downward. At this scale 9.8 m/s^2 makes the
// cartoon car float; 20 m/s^2 is 1000 px/s^2, so a fall through the whole room
// height (576 px) takes about 1.07 s.
constexpr double physics_gravity = 20.0;

// Frames per second the conversions assume when a room gives none (room speed).
constexpr double physics_frame_rate = 60.0;

// The same gravity in pixels per frame^2 at 60 frames per second (0.2778).
constexpr double physics_gravity_pixels =
    physics_gravity * physics_pixels_per_metre / (physics_frame_rate * physics_frame_rate);

// Box2D steps per frame, each of 1 / (frame rate * sub-steps) seconds.
constexpr int physics_substeps = 3;

// Solver iterations of every Box2D step (Box2D's recommended values).
constexpr int physics_velocity_iterations = 8;
constexpr int physics_position_iterations = 3;

}  // namespace rt
