/*
 * Compares two 640 x 400 screens pixel by pixel and prints the resulting box readably when a
 * test's expectation fails.
 */
#pragma once
// The smallest box that holds every pixel in which two pictures of the screen differ.
#include <algorithm>

#include "support/scenario.h"

namespace widgets_test {

struct Box {
  // Starts inside out, so the first differing pixel sets all four edges, which are inclusive.
  // Identical screens leave it untouched, equal to Box{}.
  int left = 640;
  int top = 400;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < 0; }
  bool operator==(const Box&) const = default;
};

inline Box changed_box(const scenario::Screen& before, const scenario::Screen& after) {
  Box box;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

}  // namespace widgets_test
