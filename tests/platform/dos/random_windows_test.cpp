// The Windows host's generator, built here on Linux beside the C library it follows: the same seed
// must draw the same numbers, so that a game (and every test's chosen draw) goes the same on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dos/random.h"

namespace {

TEST(RandomWindows, UnseededDrawsAsTheCLibrary) {
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(platform::random_draw(), std::rand()) << "draw " << i;
}

TEST(RandomWindows, EachSeedDrawsAsTheCLibrary) {
  // 0 stands for 1 in both; seeds past 2^31 turn negative inside the seeding.
  for (unsigned seed :
       {0u, 1u, 2u, 42u, 16807u, 127773u, 2147483647u, 2147483648u, 3000000000u, 4294967295u}) {
    platform::random_seed(seed);
    std::srand(seed);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(platform::random_draw(), std::rand()) << "seed " << seed << " draw " << i;
  }
}

TEST(RandomWindows, DrawsReachThirtyOneBits) {
  platform::random_seed(7);
  int highest = 0;
  for (int i = 0; i < 1000; ++i) highest = std::max(highest, platform::random_draw());
  EXPECT_GT(highest, 1 << 30);
}

}  // namespace
