/*
 * Compares a region of the screen with a stored PNG, pixel by pixel as palette numbers. The region
 * is checked, cut out, and then either written as the new reference or held against the one on
 * disk. Differences in size or content leave the actual picture beside the reference for a person
 * to look at.
 */
#include "support/golden.h"

#include <cstddef>

#include "support/png_image.h"

namespace golden {

bool update_mode = false;

namespace {

std::string reference_path(const std::string& name, const char* suffix) {
  return std::string(MOJITSUNAGI_GOLDEN_DIR) + "/" + name + suffix + ".png";
}

// Copies the region row by row into a packed picture of its own width. It does no bounds check:
// matches must have checked the screen's size and the region first.
std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& screen, Region region) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(region.width * region.height));
  for (int y = region.y; y < region.y + region.height; ++y) {
    for (int x = region.x; x < region.x + region.width; ++x)
      out.push_back(screen[static_cast<std::size_t>(y * 640 + x)]);
  }
  return out;
}

}  // namespace

::testing::AssertionResult matches(const std::string& name, const std::vector<std::uint8_t>& screen,
                                   Region region) {
  if (screen.size() != 640u * 400u)
    return ::testing::AssertionFailure() << name << ": no 640x400 screen to compare";
  if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
      region.x + region.width > 640 || region.y + region.height > 400) {
    return ::testing::AssertionFailure() << name << ": region off the screen";
  }
  std::vector<std::uint8_t> actual = cut(screen, region);
  std::string path = reference_path(name, "");
  // This comes before any reading, so an update also works where no reference exists yet.
  if (update_mode) {
    if (!support::write_png(path, actual.data(), region.width, region.height)) {
      return ::testing::AssertionFailure() << "cannot write " << path;
    }
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  std::vector<std::uint8_t> expected;
  int width = 0;
  int height = 0;
  // The run fails even when the picture could be written, so a new reference does not pass unseen;
  // the next run compares against it.
  if (!support::read_png(path, expected, width, height)) {
    if (!support::write_png(path, actual.data(), region.width, region.height)) {
      return ::testing::AssertionFailure() << "no reference " << path << ", and it cannot be written";
    }
    return ::testing::AssertionFailure()
           << "no reference " << path << ": written now; look at it, then commit it";
  }
  std::string actual_path = reference_path(name, "-ACTUAL");
  // Sizes must agree before the loop below, which uses one index for both pictures.
  if (width != region.width || height != region.height) {
    support::write_png(actual_path, actual.data(), region.width, region.height);
    return ::testing::AssertionFailure()
           << name << ": reference is " << width << "x" << height << ", picture is " << region.width << "x"
           << region.height << "; see " << actual_path;
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    support::write_png(actual_path, actual.data(), region.width, region.height);
    // Turns the index in the cut picture back into screen coordinates. For a region at (100, 50)
    // that is 200 wide, index 450 gives x = 100 + 50 = 150 and y = 50 + 2 = 52.
    int x = region.x + static_cast<int>(i) % region.width;
    int y = region.y + static_cast<int>(i) / region.width;
    return ::testing::AssertionFailure()
           << name << ": first difference at (" << x << ", " << y << "): expected " << int{expected[i]}
           << ", actual " << int{actual[i]} << "; see " << actual_path;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace golden
