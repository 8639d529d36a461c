// Image get and put in the planar format: 16-bit little-endian width and height, then each row as
// four plane rows (colour bits 0 to 3) of (width + 7) / 8 bytes, high bit leftmost.
#include <cstdint>

#include "platform/machine/detail/graphics_plot.h"
#include "platform/machine/display.h"

namespace platform {
namespace {

constexpr int header_bytes = 4;  // width and height, 16 bits each
constexpr int planes = 4;        // colour bits 0 to 3, one plane row each

int plane_row_bytes(int width) {
  return (width + 7) / 8;
}

int read_word(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8;
}

void write_word(unsigned char* bytes, int value) {
  bytes[0] = static_cast<unsigned char>(value & 0xFF);
  bytes[1] = static_cast<unsigned char>(value >> 8 & 0xFF);
}

}  // namespace

void get_image(int x1, int y1, int x2, int y2, unsigned char* buffer) {
  const bool on_screen =
      x1 >= 0 && y1 >= 0 && x1 <= x2 && y1 <= y2 && x2 < screen_width && y2 < screen_height;
  if (buffer == nullptr || !on_screen) return;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const int row_bytes = plane_row_bytes(width);
  write_word(buffer, width);
  write_word(buffer + 2, height);
  unsigned char* out = buffer + header_bytes;
  const auto& pixels = machine().pixels;
  for (int y = y1; y <= y2; ++y) {
    for (int plane = 0; plane < planes; ++plane) {
      for (int byte = 0; byte < row_bytes; ++byte) {
        unsigned char bits = 0;
        // The bits past the right edge of the last byte stay 0.
        for (int bit = 0; bit < 8 && byte * 8 + bit < width; ++bit) {
          if ((pixels[graphics::pixel_index(x1 + byte * 8 + bit, y)] >> plane) & 1) bits |= 0x80 >> bit;
        }
        *out++ = bits;
      }
    }
  }
}

void put_image(int x, int y, const unsigned char* image, int action) {
  if (image == nullptr || (action != put_or && action != put_and && action != put_copy)) return;
  const int width = read_word(image);
  const int height = read_word(image + 2);
  const bool on_screen =
      width > 0 && height > 0 && x >= 0 && y >= 0 && x <= screen_width - width && y <= screen_height - height;
  if (!on_screen) return;
  const int row_bytes = plane_row_bytes(width);
  auto& pixels = machine().pixels;
  for (int row = 0; row < height; ++row) {
    const unsigned char* data = image + header_bytes + row * planes * row_bytes;
    for (int column = 0; column < width; ++column) {
      std::uint8_t& pixel = pixels[graphics::pixel_index(x + column, y + row)];
      const int colour = graphics::planar_colour(data + column / 8, row_bytes, column % 8);
      if (action == put_copy) pixel = static_cast<std::uint8_t>(colour);
      if (action == put_and) pixel = static_cast<std::uint8_t>(pixel & colour);
      if (action == put_or) pixel = static_cast<std::uint8_t>(pixel | colour);
    }
  }
  touch_screen();
}

}  // namespace platform
