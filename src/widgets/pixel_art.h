#pragma once
// Pictures written as text, one character a pixel (a hex digit for a colour number, '.' for
// transparent), turned into the screen's image formats when the game is compiled. A row of the
// wrong length or a stray character stops the compilation.
#include <array>
#include <cstddef>
#include <string_view>

namespace widgets::art {

// Bytes of one plane row of a picture w pixels wide.
constexpr std::size_t plane_row_bytes(std::size_t w) {
  return (w + 7) / 8;
}

// Bytes of an image in the screen's format: header, then per row four plane rows.
constexpr std::size_t image_bytes(std::size_t w, std::size_t h) {
  return 4 + plane_row_bytes(w) * h * 4;
}

// Colour number of one character, or -1 for transparent.
constexpr int colour_of(char c) {
  if (c == '.') return -1;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw "pixel art holds a character that is neither a colour nor '.'";
}

template <std::size_t W, std::size_t H>
constexpr void check_rows(const std::array<std::string_view, H>& rows) {
  for (std::string_view row : rows) {
    if (row.size() != W) throw "pixel art row of the wrong length";
  }
}

template <std::size_t N>
constexpr void put_header(std::array<unsigned char, N>& out, std::size_t at, std::size_t w, std::size_t h) {
  out[at] = static_cast<unsigned char>(w & 0xFF);
  out[at + 1] = static_cast<unsigned char>(w >> 8);
  out[at + 2] = static_cast<unsigned char>(h & 0xFF);
  out[at + 3] = static_cast<unsigned char>(h >> 8);
}

// Sets pixel (x, y) of the planar rows that start at `at` (b bytes a plane row) to a colour.
template <std::size_t N>
constexpr void put_planar(std::array<unsigned char, N>& out, std::size_t at, std::size_t b, std::size_t x,
                          std::size_t y, int colour) {
  for (std::size_t plane = 0; plane < 4; ++plane) {
    if ((colour >> plane & 1) == 0) continue;
    out[at + (y * 4 + plane) * b + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
  }
}

// Calls f(x, y, colour) for every pixel of the rows, left to right and top down; colour is -1
// where the picture is transparent.
template <std::size_t W, std::size_t H, typename F>
constexpr void for_each_pixel(const std::array<std::string_view, H>& rows, F f) {
  check_rows<W>(rows);
  for (std::size_t y = 0; y < H; ++y) {
    for (std::size_t x = 0; x < W; ++x) f(x, y, colour_of(rows[y][x]));
  }
}

// A pointer shape: header, one mask plane (1 where the screen shows through), then the picture.
template <std::size_t W, std::size_t H>
consteval auto pointer_shape(const std::array<std::string_view, H>& rows) {
  constexpr std::size_t b = plane_row_bytes(W);
  std::array<unsigned char, 4 + H * b + H * b * 4> out{};
  put_header(out, 0, W, H);
  for_each_pixel<W, H>(rows, [&](std::size_t x, std::size_t y, int colour) {
    if (colour < 0) {
      out[4 + y * b + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    } else {
      put_planar(out, 4 + H * b, b, x, y, colour);
    }
  });
  return out;
}

// A masked image: a mask image (15 where the screen shows through) and a picture image.
template <std::size_t W, std::size_t H>
consteval auto masked_image(const std::array<std::string_view, H>& rows) {
  constexpr std::size_t b = plane_row_bytes(W);
  constexpr std::size_t size = image_bytes(W, H);
  std::array<unsigned char, size * 2> out{};
  put_header(out, 0, W, H);
  put_header(out, size, W, H);
  for_each_pixel<W, H>(rows, [&](std::size_t x, std::size_t y, int colour) {
    if (colour < 0) {
      put_planar(out, 4, b, x, y, 15);
    } else {
      put_planar(out, size + 4, b, x, y, colour);
    }
  });
  return out;
}

// A fill tile: 8x8 pixels, no header, no transparency, 4 bytes a row for colour bits 0 to 3.
consteval std::array<unsigned char, 32> tile(const std::array<std::string_view, 8>& rows) {
  std::array<unsigned char, 32> out{};
  for_each_pixel<8, 8>(rows, [&](std::size_t x, std::size_t y, int colour) {
    if (colour < 0) throw "a tile has no transparent pixels";
    put_planar(out, 0, 1, x, y, colour);
  });
  return out;
}

}  // namespace widgets::art
