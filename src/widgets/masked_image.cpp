/*
 * Finds the picture behind its mask from the mask's own header, then combines both with the
 * screen.
 */
#include "widgets/masked_image.h"

#include <cstddef>

#include "platform/machine/display.h"

namespace widgets {

void draw_masked_image(int x, int y, const unsigned char* image) {
  std::size_t width = static_cast<std::size_t>(image[0] | image[1] << 8);
  std::size_t height = static_cast<std::size_t>(image[2] | image[3] << 8);
  // For 80x80 this is 10 * 80 * 4 + 4 = 3204, half of the 6408 bytes.
  std::size_t size = (width + 7) / 8 * height * 4 + 4;
  platform::put_image(x, y, image, platform::put_and);
  platform::put_image(x, y, image + size, platform::put_or);
}

}  // namespace widgets
