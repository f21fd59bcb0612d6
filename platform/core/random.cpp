/*
 * Turns the output of one shared generator into the ranges that callers ask for. Each draw
 * advances g_gen, so the order of calls decides the results. Re-seeding takes its seed from the
 * system or, after random_fix_seed, from a separate splitmix stream.
 */
#include "platform/core/random.h"

#include <cmath>
#include <random>

namespace rt {
namespace {

uint64_t splitmix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Gen {
  uint64_t s[4];
  uint32_t seed = 0;
  void set(uint32_t sd) {
    seed = sd;
    uint64_t m = sd;
    // Spreads the 32-bit seed over 256 bits of state; seed 0 too gives a state that is not all
    // zero, which the generator could never leave.
    for (auto& v : s) v = splitmix(m);
  }
  uint64_t next() {
    uint64_t r = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return r;
  }
  // The top 53 bits fit a double exactly, so the result stays below 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
};

Gen g_gen = [] {
  Gen g;
  g.set(0);
  return g;
}();
bool g_fixed = false;
uint64_t g_seed_stream = 0;

}  // namespace

double random(double n) { return g_gen.unit() * n; }
double random_range(double a, double b) { return a + g_gen.unit() * (b - a); }

int irandom(int n) {
  // Mirrors the range: irandom(-3) gives -3..0.
  if (n < 0) return -irandom(-n);
  return static_cast<int>(std::floor(g_gen.unit() * (static_cast<double>(n) + 1)));
}

int irandom_range(int a, int b) {
  if (a > b) std::swap(a, b);
  return a + irandom(b - a);
}

void randomize() {
  if (g_fixed) {
    g_gen.set(static_cast<uint32_t>(splitmix(g_seed_stream)));
  } else {
    std::random_device rd;
    g_gen.set(rd());
  }
}

void random_set_seed(uint32_t seed) { g_gen.set(seed); }
uint32_t random_get_seed() { return g_gen.seed; }

void random_fix_seed(uint64_t seed) {
  g_fixed = true;
  g_seed_stream = seed;
  g_gen.set(static_cast<uint32_t>(seed));
}

void random_unfix_seed() { g_fixed = false; }

}  // namespace rt
