/*
 * Opens the font file at a macro's path; null on failure.
 */
#include "platform/machine/detail/font.h"

namespace platform {

const char* font_file_path() {
  return MOJITSUNAGI_FONT_FILE;
}

std::FILE* open_font_file() {
  return std::fopen(font_file_path(), "rb");
}

}  // namespace platform
