/*
 * Checks a picture, opens its file and streams the rows through libpng; a failure after opening
 * deletes the file.
 */
#include "platform/png/png_writer.h"

#include <png.h>

#include <cstdio>

#include "platform/png/png_file.h"

namespace platform::png {
namespace {

bool write_rows(std::FILE* file, const Picture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error handlers given, libpng jumps back here on failure; png and info are set before
  // setjmp, so both can still be freed.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  int type = picture.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed without padding: at 640 RGB pixels a row takes 1920 bytes and row 2 starts at
  // byte 3840.
  auto row_bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.channels);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.bytes + static_cast<std::size_t>(y) * row_bytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, Existing existing) {
  if (!picture.bytes || picture.width <= 0 || picture.height <= 0 ||
      (picture.channels != 3 && picture.channels != 4))
    return false;
  std::FILE* file = open_png_file(path, existing == Existing::keep);
  // Leaving before the removal below spares a picture that already holds the name.
  if (!file) return false;
  bool written = write_rows(file, picture);
  // Buffered bytes may be written only at close, so a full disk can first show here.
  if (std::fclose(file) != 0) written = false;
  if (!written) remove_png_file(path);
  return written;
}

}  // namespace platform::png
