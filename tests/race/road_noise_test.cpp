// The road's height function: the worked values, exact for any seed, and its range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "race/road_noise.h"

namespace {

TEST(RoadNoise, CellZeroIsTheSameForEverySeed) {
  const double expected = 1 - 1376312589.0 / 1073741824.0;  // -0.2817910
  for (uint64_t s : {0ull, 1ull, 7ull, 123456789ull, 99999999999ull}) EXPECT_DOUBLE_EQ(pc::noise(0, s), expected) << s;
  EXPECT_NEAR(expected, -0.2817910, 1e-7);
}

TEST(RoadNoise, WorkedValuesOfSeedOne) {
  EXPECT_NEAR(pc::noise(1, 1), 0.2936329, 1e-7);
  EXPECT_NEAR(pc::noise(2, 1), 0.5857607, 1e-7);
  EXPECT_NEAR(pc::road_height(0, 1), 370.31, 0.005);
  EXPECT_NEAR(pc::road_height(1, 1), 368.08, 0.005);
  EXPECT_NEAR(pc::road_height(2, 1), 358.02, 0.005);
}

TEST(RoadNoise, TheStartHeightIsTheSameInEveryRace) {
  for (uint64_t s : {0ull, 2ull, 4242ull, 31415926535ull, 99999999999ull}) EXPECT_NEAR(pc::road_height(0, s), 370.31, 0.005) << s;
}

// Products of a large seed and column overflow 64 bits; the noise must still be the
// exact arithmetic modulo 2^32 (here worked out by hand with 128-bit numbers).
TEST(RoadNoise, LargeSeedsWrapExactly) {
  const uint64_t s = 99999999999ull, x = 123456789ull;
  unsigned __int128 n = (x + static_cast<uint64_t>((static_cast<unsigned __int128>(x) * s) % (1ull << 32))) % (1ull << 32);
  n = ((n << 13) ^ n) % (static_cast<unsigned __int128>(1) << 32);
  unsigned __int128 inner = ((n * n % (1ull << 32)) * 15731 % (1ull << 32) + 789221) % (1ull << 32);
  unsigned __int128 q = (n * inner + 1376312589) % (1ull << 31);
  EXPECT_DOUBLE_EQ(pc::noise(x, s), 1.0 - static_cast<double>(q) / 1073741824.0);
}

TEST(RoadNoise, QcurveIsTheQuinticFade) {
  EXPECT_DOUBLE_EQ(pc::qcurve(0), 0);
  EXPECT_DOUBLE_EQ(pc::qcurve(0.5), 0.5);
  EXPECT_NEAR(pc::qcurve(0.999999), 1, 1e-6);
  EXPECT_DOUBLE_EQ(pc::qcurve(0.25), 6 * std::pow(0.25, 5) - 15 * std::pow(0.25, 4) + 10 * std::pow(0.25, 3));
}

TEST(RoadNoise, AnOctaveMeetsItsLatticeValuesAtCellStarts) {
  // At a cell start the octave is its cell's noise mapped onto low..high.
  const uint64_t s = 77;
  for (uint64_t c : {0ull, 1ull, 9ull}) {
    double m = pc::noise(c, s);
    EXPECT_DOUBLE_EQ(pc::nx_noise(c * 15, 15, 130, 450, s), 450 + (130 - 450) * (m + 1) / 2);
  }
}

TEST(RoadNoise, HeightsStayWithinTheRoomOverManySeeds) {
  double lo = 1e9, hi = -1e9, sum = 0;
  long n = 0;
  for (uint64_t k = 0; k < 300; ++k) {
    const uint64_t s = k * 333333333ull + k;  // spread over 0 .. 99,999,999,999
    for (uint64_t g = 0; g < 1500; ++g) {
      double h = pc::road_height(g, s);
      lo = std::min(lo, h);
      hi = std::max(hi, h);
      sum += h;
      ++n;
    }
  }
  EXPECT_GE(lo, 5);
  EXPECT_LE(hi, 575);
  EXPECT_NEAR(sum / n, 290, 25);
  EXPECT_LT(lo, 100);  // it really roams the range
  EXPECT_GT(hi, 480);
}

}  // namespace
