#include "platform/sdl/sdl_screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/detail/host_service.h"
#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/machine.h"
#include "platform/png/png_writer.h"

namespace platform::sdl {
namespace {

bool is_folder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The desktop's pictures folder as xdg-user-dir names it, or the current folder.
std::string pictures_folder() {
  std::string folder;
  if (std::FILE* answer = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
    char line[4096];
    if (std::fgets(line, sizeof line, answer)) folder = line;
    pclose(answer);
  }
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  return is_folder(folder) ? folder : ".";
}

std::string time_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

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
    std::string path = base + (copy == 1 ? "" : "-" + std::to_string(copy)) + ".png";
    if (png::write_png(path, {rgb.data(), screen_width, screen_height, 3}, png::Existing::keep)) {
      std::printf("mojitsunagi: screenshot saved as %s\n", path.c_str());
      std::fflush(stdout);
      return;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) break;  // not taken, so it could not be written at all
  }
  std::fprintf(stderr, "mojitsunagi: could not save a screenshot in %s\n", folder.c_str());
}

}  // namespace platform::sdl
