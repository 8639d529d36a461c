#pragma once
// Pixel fixtures for the graphics tests: a patch of the screen as rows of characters, one a
// pixel, '.' for colour 0 and a hex digit for the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"

namespace graphics_test {

using Grid = std::vector<std::string>;

inline int pixel(int x, int y) { return platform::machine().pixels[static_cast<std::size_t>(y * 640 + x)]; }

inline void set_pixel(int x, int y, int colour) {
  platform::machine().pixels[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>(colour);
}

// The width x height patch with its top-left corner at (x, y).
inline Grid read_grid(int x, int y, int width, int height) {
  Grid grid;
  for (int row = 0; row < height; ++row) {
    std::string line;
    for (int column = 0; column < width; ++column) {
      const int colour = pixel(x + column, y + row);
      line += colour == 0 ? '.' : "0123456789abcdef"[colour];
    }
    grid.push_back(line);
  }
  return grid;
}

// Lays a patch onto the screen with its top-left corner at (x, y).
inline void write_grid(int x, int y, const Grid& grid) {
  for (std::size_t row = 0; row < grid.size(); ++row) {
    for (std::size_t column = 0; column < grid[row].size(); ++column) {
      const char c = grid[row][column];
      const int colour = c == '.' ? 0 : std::stoi(std::string(1, c), nullptr, 16);
      set_pixel(x + static_cast<int>(column), y + static_cast<int>(row), colour);
    }
  }
}

// Every test starts on a black screen.
struct GraphicsTest : ::testing::Test {
  void SetUp() override { platform::machine().pixels.fill(0); }
};

}  // namespace graphics_test
