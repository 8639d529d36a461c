#include "platform/sdl/sdl_screenshot.h"

#include <string>
#include <vector>

#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/host_text.h"
#include "platform/machine/detail/host_wait.h"
#include "platform/machine/detail/machine.h"
#include "platform/png/png_writer.h"
#include "platform/sdl/screenshot_host.h"

namespace platform::sdl {

void save_screenshot() {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(screen_width * screen_height));
  compose_frame(frame.data(), cursor_phase_on());
  std::vector<std::uint8_t> rgb(frame.size() * 3);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    Rgb c = palette_colour(frame[i]);
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  std::string folder = pictures_folder();
  std::string base = folder + "/mojitsunagi-" + time_stamp();
  // Two shots in one second get a number rather than replacing the first.
  for (int copy = 1; copy <= 99; ++copy) {
    // Appended piece by piece: GCC 12 at -O3 (the bench preset) takes the one-expression form
    // for an overlapping copy and stops the build (-Werror=restrict).
    std::string path = base;
    if (copy > 1) {
      path += '-';
      path += std::to_string(copy);
    }
    path += ".png";
    if (png::write_png(path, {rgb.data(), screen_width, screen_height, 3}, png::Existing::keep)) {
      write_host_text(stdout, "mojitsunagi: screenshot saved as " + path + "\n");
      return;
    }
    if (!path_taken(path)) break;  // not taken, so it could not be written at all
  }
  write_host_text(stderr, "mojitsunagi: could not save a screenshot in " + folder + "\n");
}

}  // namespace platform::sdl
