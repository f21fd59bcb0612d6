// road_noise.h: the height function that shapes the generated road.
//
// Three octaves of smoothed lattice noise over road columns (96 px each). The
// integer noise is exact unsigned wrap-around arithmetic, so a seed gives the same
// road on every machine. All functions are pure.
// Units: columns (whole numbers from 0), heights in room pixels (y down).
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace pc {

// Lattice noise of cell `cell` (>= 0) for `seed`: a real in (-1, 1].
double noise(uint64_t cell, uint64_t seed);
// Quintic fade 6t^5 - 15t^4 + 10t^3 of t in [0, 1).
double qcurve(double t);
// One octave at column g: lattice cells `period` columns long; the noise value
// m in [-1, 1] is mapped onto low_end (m = -1) .. high_end (m = 1).
double nx_noise(uint64_t g, int period, double high_end, double low_end, uint64_t seed);

// The road height at column g: octaves of h1, h2, h3 columns spanning 450..130,
// 100..-100 and 25..-25 px, about 290 px on average, within 5..575.
double road_height(uint64_t g, uint64_t seed, int h1 = 15, int h2 = 10, int h3 = 4);

}  // namespace pc
