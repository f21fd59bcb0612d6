// path.h: paths of points, and instances following them.
//
// A path is a list of points, each with a speed factor in percent (100: the speed
// given to path_start). Straight paths run along straight segments through the
// points; smooth paths run along a curve that starts at the first point, ends at the
// last (of an open path) and is pulled towards the points between, through the
// middles of the segments (quadratic B-spline). A closed path runs on from its last
// point back to its first. A position on a path is the fraction 0..1 of its length.
//
// Following: every frame (Phase::after_step, see fx.h: after the step event, before
// the end step) each following instance moves on by speed x factor / 100 pixels,
// the factor read at its current position (the factors of neighbouring points are
// interpolated linearly along the way), and is put at the path's point there:
//   position += speed x factor(position) / 100 / length.
// At an end of the path the end action applies, the instance is put at its new
// place, and then its on_path_end handler runs (room changes it asks for happen
// after it):
//   stop:      stays at the end and stops following (path_index gives -4);
//   restart:   jumps back to the start and goes on (the overshoot is kept);
//   continue_: starts again from where it ended: the path is shifted by its end
//              minus its start (nothing for a closed path);
//   reverse:   turns round (its speed changes sign) and runs back; the event runs at
//              either end.
// A negative speed runs the path backwards, starting at its end. absolute: the path's
// own coordinates; otherwise the path is shifted so that its starting point is where
// the instance stands at path_start. An instance that is destroyed stops following;
// one frozen with a persistent room goes on following when the room is entered again.
//
// Handles come from rt::next_resource_handle(); -4 is none. Stale path or instance
// handles are harmless: calls do nothing and answer 0 (path_index: -4).
// Depends on: core (handles, world).
#pragma once

namespace rt {

enum class PathAction { stop, restart, continue_, reverse };
enum class PathKind { straight, smooth };

int path_add();
void path_delete(int path);  // instances following it stop, without an event
bool path_exists(int path);
// speed_factor: percent of the follower's speed at this point.
void path_add_point(int path, double x, double y, double speed_factor = 100);
// Removes every point; the path stays, empty, for new points.
void path_clear_points(int path);
void path_set_closed(int path, bool closed);
void path_set_kind(int path, PathKind kind);
double path_get_length(int path);  // pixels
// The place and speed factor (percent) at a position 0..1 (clamped). An empty path
// gives 0.
double path_get_x(int path, double pos);
double path_get_y(int path, double pos);
double path_get_speed(int path, double pos);

// `inst` (an instance handle) follows `path` at `speed` pixels per frame.
void path_start(int inst, int path, double speed, PathAction end_action, bool absolute);
// Stops following where the instance stands; no event.
void path_end(int inst);
// The path an instance follows, or -4.
int path_index(int inst);
// The instance's position on its path, 0..1 (0 when it follows none; kept after a
// stop at the end). Setting it puts the instance at that place at once.
double path_position(int inst);
void path_position_set(int inst, double pos);

}  // namespace rt
