#pragma once
// Pixel fixtures for the graphics tests: a patch of the screen as rows of characters, one a
// pixel, '.' for colour 0 and a hex digit for the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace graphics_test {

using Grid = std::vector<std::string>;

inline int pixel(int x, int y) {
  return platform::machine().pixels[static_cast<std::size_t>(y * 640 + x)];
}

inline void set_pixel(int x, int y, int colour) {
  platform::machine().pixels[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>(colour);
}

// A grid drawn as a picture, one row a line; the lines' leading blanks and blank lines are dropped.
inline Grid picture(std::string_view text) {
  Grid grid;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (!line.empty()) grid.emplace_back(line);
  }
  return grid;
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

// A solid line, as the panels draw their bevels.
inline void line(int x1, int y1, int x2, int y2, int colour) {
  platform::draw_box({x1, y1, x2, y2, colour, platform::box_line, platform::box_solid, 0});
}

// Every test starts on a black screen.
struct GraphicsTest : ::testing::Test {
  void SetUp() override { platform::machine().pixels.fill(0); }
};

}  // namespace graphics_test
