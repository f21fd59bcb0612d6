// animcurve.h: animation curves: named channels of (position, value) points,
// read at a position 0..1.
//
// A channel holds points sorted by position (0..1). Reading clamps the position to
// 0..1; before the first point it gives the first value, after the last the last
// value, and no points give 0. Between points: linear interpolation, or smooth (a
// Catmull-Rom curve through the points, the end points repeated), which passes
// through every point with no corners.
//
// Handles come from rt::next_resource_handle(); -4 is none. Channels are numbered
// from 0 in the order they were added. Stale handles and unknown channels answer 0
// (channel look-ups -1).
// Depends on: core (handles); nlohmann-json (loading).
#pragma once

#include <string>

namespace rt {

enum class CurveInterp { linear, smooth };

int animcurve_create();
void animcurve_destroy(int curve);
bool animcurve_exists(int curve);
// A new channel (or the one of that name already there, its interpolation set);
// its number, -1 for a stale curve.
int animcurve_channel_add(int curve, const std::string& name,
                          CurveInterp interp = CurveInterp::linear);
int animcurve_channel_index(int curve, const std::string& name);  // -1 when none
int animcurve_channel_count(int curve);
// A point at pos (clamped to 0..1); one already at that position gets the new value.
void animcurve_point_add(int curve, int channel, double pos, double value);
double animcurve_channel_evaluate(int curve, int channel, double pos);
double animcurve_channel_evaluate(int curve, const std::string& channel, double pos);

// A new curve from JSON text (animcurve_load.cpp gives the shape), or from the JSON
// file at `path`; -4 when the text or file does not hold a curve.
int animcurve_from_json(const std::string& text);
int animcurve_load(const std::string& path);

}  // namespace rt
