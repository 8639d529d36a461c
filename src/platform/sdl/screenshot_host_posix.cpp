/*
 * Answers the screenshot's questions through a shell command, the C library's clock and stat.
 */
#include "platform/sdl/screenshot_host.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace platform::sdl {
namespace {

bool is_folder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string pictures_folder() {
  std::string folder;
  if (std::FILE* answer = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
    char line[4096];
    // fgets keeps the line's newline, which must be trimmed or the folder check would look for
    // another name.
    if (std::fgets(line, sizeof line, answer)) folder = line;
    pclose(answer);
  }
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  // A failed command leaves the text empty, which is_folder rejects, so the answer is "." then
  // too.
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

bool path_taken(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace platform::sdl
