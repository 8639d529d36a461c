// The one PNG writer: what it writes reads back the same, and a picture the player has is kept.
#include "platform/png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::png::Existing;
using platform::png::Picture;

// Gives each test a folder of its own and removes it with everything inside when the test leaves
// its scope, also after a failed ASSERT.
struct Scratch {
  std::string folder;
  Scratch() {
    // mkdtemp writes the chosen name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char name[] = "/tmp/png-writer-XXXXXX";
    folder = mkdtemp(name);
  }
  ~Scratch() { std::filesystem::remove_all(folder); }
  std::string path(const std::string& name) const { return folder + "/" + name; }
};

// Decodes through libpng's simplified interface. A failure gives an empty vector and leaves width
// and height as the caller set them.
std::vector<std::uint8_t> read_rgba(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it; a file
  // without alpha then decodes with alpha 255.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return bytes;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PngWriter, RgbAndRgbaReadBackPixelForPixel) {
  Scratch scratch;
  // 3 x 2: every pixel different, alpha 0, 128 and 255 among them.
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                    1,   2, 3, 255, 4, 5,   6, 255, 7, 8, 9,   1};
  ASSERT_TRUE(platform::png::write_png(scratch.path("a.png"), {rgba.data(), 3, 2, 4}));
  int w = 0, h = 0;
  EXPECT_EQ(read_rgba(scratch.path("a.png"), w, h), rgba);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);

  std::vector<std::uint8_t> rgb = {10, 20, 30, 40, 50, 60};
  // One column, two rows, three channels: the 6 bytes come back as 8, with an opaque alpha added
  // to each pixel.
  ASSERT_TRUE(platform::png::write_png(scratch.path("b.png"), {rgb.data(), 1, 2, 3}));
  EXPECT_EQ(read_rgba(scratch.path("b.png"), w, h),
            (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(PngWriter, KeepNeverReplacesAFileAndReplaceDoes) {
  Scratch scratch;
  std::string path = scratch.path("shot.png");
  { std::ofstream(path) << "the player's own picture"; }
  std::vector<std::uint8_t> rgb(4 * 4 * 3, 200);
  EXPECT_FALSE(platform::png::write_png(path, {rgb.data(), 4, 4, 3}, Existing::keep));
  EXPECT_EQ(contents(path), "the player's own picture");
  EXPECT_TRUE(platform::png::write_png(path, {rgb.data(), 4, 4, 3}, Existing::replace));
  int w = 0, h = 0;
  // 64 bytes are 4 x 4 RGBA pixels; a file that did not decode would give size 0.
  EXPECT_EQ(read_rgba(path, w, h).size(), 4u * 4u * 4u);
}

TEST(PngWriter, APictureThatCannotBeWrittenLeavesNoFile) {
  Scratch scratch;
  // 12 bytes are enough for 2 x 2 RGB, so each picture below has a single flaw: two channels, zero
  // width or null pixels.
  std::vector<std::uint8_t> rgb(12, 0);
  for (Picture bad :
       {Picture{rgb.data(), 2, 2, 2}, Picture{rgb.data(), 0, 2, 3}, Picture{nullptr, 2, 2, 3}}) {
    EXPECT_FALSE(platform::png::write_png(scratch.path("bad.png"), bad));
    EXPECT_NE(access(scratch.path("bad.png").c_str(), F_OK), 0);
  }
  // The parent folders do not exist, and the writer reports failure instead of creating them.
  EXPECT_FALSE(platform::png::write_png(scratch.path("no/such/folder.png"), {rgb.data(), 2, 2, 3}));
}

}  // namespace
