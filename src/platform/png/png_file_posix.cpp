#include "platform/png/png_file.h"

namespace platform::png {

std::FILE* open_png_file(const std::string& path, bool keep_existing) {
  // "x" creates the file only when it is not there, in one step.
  return std::fopen(path.c_str(), keep_existing ? "wbx" : "wb");
}

void remove_png_file(const std::string& path) {
  std::remove(path.c_str());
}

}  // namespace platform::png
