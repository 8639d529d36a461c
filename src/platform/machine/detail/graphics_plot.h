#pragma once
// Pixel access shared by the graphics primitives. Every drawn pixel goes through plot or
// fill_span, so drawing that runs off the screen is simply not drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/machine/detail/machine.h"

namespace platform::graphics {

inline bool on_screen(int x, int y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Index of an on-screen pixel in machine().pixels.
inline std::size_t pixel_index(int x, int y) {
  return static_cast<std::size_t>(y) * screen_width + x;
}

// The four planes hold four bits: a colour number keeps only those.
inline std::uint8_t plane_colour(int colour) {
  return static_cast<std::uint8_t>(colour & 15);
}

// The LIO parameter block holds 16-bit words, so a coordinate or radius beyond that range wraps
// as it would there; this also bounds the work of one drawing call.
inline int machine_word(int value) {
  return static_cast<std::int16_t>(value);
}

// Sets one pixel when it lies on the screen; true when it did.
inline bool plot(int x, int y, int colour) {
  if (!on_screen(x, y)) return false;
  machine().pixels[pixel_index(x, y)] = plane_colour(colour);
  return true;
}

// Sets the pixels x1..x2 (inclusive) of row y that lie on the screen; true when there were any.
inline bool fill_span(int y, int x1, int x2, int colour) {
  if (y < 0 || y >= screen_height) return false;
  if (x1 < 0) x1 = 0;
  if (x2 > screen_width - 1) x2 = screen_width - 1;
  if (x1 > x2) return false;
  auto row = machine().pixels.begin() + static_cast<std::ptrdiff_t>(pixel_index(x1, y));
  std::fill(row, row + (x2 - x1 + 1), plane_colour(colour));
  return true;
}

// Colour number of one pixel held as four plane bits, as images and tiles store them: the byte of
// plane p (colour bit p) at bytes[p * stride], the pixel at column 0-7 of it, high bit leftmost.
inline int planar_colour(const unsigned char* bytes, int stride, int column) {
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) colour |= ((bytes[plane * stride] >> (7 - column)) & 1) << plane;
  return colour;
}

}  // namespace platform::graphics
