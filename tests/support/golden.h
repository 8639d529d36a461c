#pragma once
// Golden images: reference pictures under tests/golden, looked at by a person before they are
// committed. A missing reference is written and the comparison fails; a mismatch writes
// NAME-ACTUAL.png next to the reference and names the first pixel that differs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace golden {

// True when the test binary was started with --update-golden: references are rewritten.
extern bool update_mode;

// A part of the 640x400 screen, in pixels.
struct Region {
  int x = 0;
  int y = 0;
  int width = 640;
  int height = 400;
};

// Compares a region of a 640x400 picture of palette numbers (a Screen's pixels or frame) with
// tests/golden/NAME.png. In update mode the reference is rewritten and the comparison passes.
::testing::AssertionResult matches(const std::string& name, const std::vector<std::uint8_t>& screen,
                                   Region region = {});

}  // namespace golden
