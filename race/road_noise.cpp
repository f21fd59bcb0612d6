// road_noise.cpp: lattice noise, fade and octaves of the road height.
#include "race/road_noise.h"

namespace pc {

// With x, s and n as 64-bit unsigned numbers every product below wraps modulo 2^64;
// since 2^32 and 2^31 divide 2^64, the results taken modulo 2^32 or 2^31 are those
// of the exact products.
double noise(uint64_t cell, uint64_t seed) {
  constexpr uint64_t m32 = 0xFFFFFFFFull, m31 = 0x7FFFFFFFull;
  uint64_t n = (cell + ((cell * seed) & m32)) & m32;
  n = ((n << 13) ^ n) & m32;
  uint64_t inner = ((((n * n) & m32) * 15731ull) & m32) + 789221ull;
  inner &= m32;
  uint64_t q = (n * inner + 1376312589ull) & m31;
  return 1.0 - static_cast<double>(q) / 1073741824.0;
}

double qcurve(double t) { return t * t * t * (t * (6 * t - 15) + 10); }

double nx_noise(uint64_t g, int period, double high_end, double low_end, uint64_t seed) {
  const uint64_t p = static_cast<uint64_t>(period > 0 ? period : 1);
  const uint64_t c = g / p;
  const double f = static_cast<double>(g % p) / static_cast<double>(p);
  const double m0 = noise(c, seed), m1 = noise(c + 1, seed);
  const double m = m0 + (m1 - m0) * qcurve(f);
  return low_end + (high_end - low_end) * (m + 1) / 2;
}

double road_height(uint64_t g, uint64_t seed, int h1, int h2, int h3) {
  return nx_noise(g, h1, 130, 450, seed) + nx_noise(g, h2, -100, 100, seed) + nx_noise(g, h3, -25, 25, seed);
}

}  // namespace pc
