// Test main: GoogleTest's own, plus --update-golden to rewrite the reference pictures.
#include <gtest/gtest.h>

#include <cstring>

#include "support/golden.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--update-golden") == 0) golden::update_mode = true;
  }
  return RUN_ALL_TESTS();
}
