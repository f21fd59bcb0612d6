// random.h: the game's random numbers.
//
// One generator (xoshiro256**) with the runtime's ranges. randomize() re-seeds it at
// random; once a fixed seed is given (a test, or --seed), every later re-seed draws
// from a stream made from that seed, so the same seed and inputs give the same run.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace rt {

double random(double n);                  // [0, n)
double random_range(double a, double b);  // [a, b)
int irandom(int n);                       // whole number 0..n, n included
int irandom_range(int a, int b);          // whole number a..b, both included
template <class T>
T choose(std::initializer_list<T> items) {
  int i = irandom(static_cast<int>(items.size()) - 1);
  return *(items.begin() + i);
}

void randomize();
void random_set_seed(uint32_t seed);
uint32_t random_get_seed();
// Makes every later randomize() deterministic (and seeds the generator now).
void random_fix_seed(uint64_t seed);
// Back to wall-clock randomness (used between tests).
void random_unfix_seed();

}  // namespace rt
