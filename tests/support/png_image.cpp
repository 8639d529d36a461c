/*
 * Converts between palette numbers and RGB PNG files: write_png looks each number up in the
 * palette, and read_png searches the same palette for each pixel's colour to get the number back.
 */
#include "support/png_image.h"

#include <png.h>

#include "platform/machine/detail/machine.h"
#include "platform/png/png_writer.h"

namespace support {

bool write_png(const std::string& path, const std::uint8_t* pixels, int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    platform::Rgb c = platform::palette_colour(pixels[i]);
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  return platform::png::write_png(path, {rgb.data(), width, height, 3});
}

bool read_png(const std::string& path, std::vector<std::uint8_t>& pixels, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, so pixel i starts at byte 3 * i below.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.assign(static_cast<std::size_t>(width * height), 0);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    int found = -1;
    // The search stops at the first match, so of two palette entries with equal colours the lower
    // number is returned.
    for (int n = 0; n < 16 && found < 0; ++n) {
      platform::Rgb c = platform::palette_colour(n);
      if (c.r == rgb[3 * i] && c.g == rgb[3 * i + 1] && c.b == rgb[3 * i + 2]) found = n;
    }
    if (found < 0) return false;
    pixels[i] = static_cast<std::uint8_t>(found);
  }
  return true;
}

}  // namespace support
