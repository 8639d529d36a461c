/*
 * Checks how rectangles of the screen are packed into image buffers by get_image and drawn back by
 * put_image. A buffer holds a four-byte header, width then height with the low byte first,
 * followed by four plane rows for each pixel row, each rounded up to whole bytes. The tests lay
 * colours down with write_grid, run the image calls, and then compare buffers or read the screen
 * back as a grid. Callers provide the buffer, so its size has to be worked out from the rectangle
 * beforehand.
 */
#include <array>
#include <random>
#include <vector>

#include "graphics_grid.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace {

using namespace graphics_test;

// A 10 x 2 image, so that six bits of each plane row's second byte are padding, and its bytes
// worked out by hand.
const Grid sample = picture(R"(
    1248f....3
    .........5)");
// Ten pixels need two bytes a plane, so the whole is 4 + 2 * 4 * 2 = 20 bytes. In row 0, bit 0 is
// set in colours 1, f and 3 at columns 0, 4 and 9, which gives 0x88, 0x40.
const std::vector<unsigned char> sample_bytes{
    10,   0,    2,    0,                              // width, height
    0x88, 0x40, 0x48, 0x40, 0x28, 0x00, 0x18, 0x00,   // row 0: planes for bits 0, 1, 2, 3
    0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00};  // row 1

TEST_F(GraphicsTest, GetImageWritesPlaneRowsHighBitLeftmost) {
  write_grid(30, 40, sample);
  write_grid(40, 40, {"ffffff", "ffffff"});  // beside the image, so padding bits that pick it up show
  // The 0xEE tail of eight bytes must survive, which shows that get_image stops at the image's
  // computed size.
  std::vector<unsigned char> buffer(sample_bytes.size() + 8, 0xEE);
  platform::get_image(30, 40, 39, 41, buffer.data());
  EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 20), sample_bytes);
  EXPECT_EQ(std::vector<unsigned char>(buffer.begin() + 20, buffer.end()),
            std::vector<unsigned char>(8, 0xEE));
}

TEST_F(GraphicsTest, PutImageCopiesPlaneRows) {
  write_grid(0, 0, picture(R"(
      eeeeeeeeeeee
      eeeeeeeeeeee
      eeeeeeeeeeee
      eeeeeeeeeeee)"));
  // The frame of colour e around the target shows that the six padding bits are not drawn as
  // pixels.
  platform::put_image(1, 1, sample_bytes.data(), platform::put_copy);
  EXPECT_EQ(read_grid(0, 0, 12, 4), picture(R"(
      eeeeeeeeeeee
      e1248f....3e
      e.........5e
      eeeeeeeeeeee)"));
}

TEST_F(GraphicsTest, ImagesSurviveARoundTrip) {
  // A fixed seed gives the same screen on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) set_pixel(x, y, static_cast<int>(random() % 16));
  }
  const Grid patch = read_grid(203, 17, 13, 37);  // a width that does not fill its bytes
  // Width 13 takes two bytes a plane, and both corners count: 215 - 203 + 1 = 13 and 53 - 17 + 1 =
  // 37.
  std::vector<unsigned char> image(4 + 2 * 4 * 37);
  platform::get_image(203, 17, 215, 53, image.data());
  platform::put_image(500, 300, image.data(), platform::put_copy);
  EXPECT_EQ(read_grid(500, 300, 13, 37), patch);

  const auto screen = platform::machine().pixels;

  std::vector<unsigned char> whole(4 + 80 * 400 * 4);
  platform::get_image(0, 0, 639, 399, whole.data());
  // The screen is cleared first; otherwise a put that drew nothing would still compare equal.
  platform::machine().pixels.fill(0);
  platform::put_image(0, 0, whole.data(), platform::put_copy);
  EXPECT_TRUE(platform::machine().pixels == screen);
}

struct ActionCase {
  int action;
  Grid expected;
};

class PutActions : public GraphicsTest, public ::testing::WithParamInterface<ActionCase> {};

// Colours combine bit by bit, as the four planes do.
TEST_P(PutActions, CombineEachPlane) {
  // For the third pixel, image 6 over screen c gives 4 with AND and e with OR. The image's black
  // second row blanks the screen under copy and AND but leaves it alone under OR.
  write_grid(0, 0, {"f069", "...."});
  std::array<unsigned char, 4 + 2 * 4> image{};
  platform::get_image(0, 0, 3, 1, image.data());
  write_grid(0, 0, {"55c3", "5a3c"});
  platform::put_image(0, 0, image.data(), GetParam().action);
  EXPECT_EQ(read_grid(0, 0, 4, 2), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, PutActions,
                         ::testing::Values(ActionCase{platform::put_copy, {"f.69", "...."}},
                                           ActionCase{platform::put_and, {"5.41", "...."}},
                                           ActionCase{platform::put_or, {"f5eb", "5a3c"}},
                                           // 2 is no action: nothing changes.
                                           ActionCase{2, {"55c3", "5a3c"}}));

// The pointer and the opponent are drawn as a mask put with AND, then a picture put with OR.
TEST_F(GraphicsTest, AndThenOrDrawsAMaskedPicture) {
  std::array<unsigned char, 4 + 4> mask{};
  std::array<unsigned char, 4 + 4> drawing{};
  write_grid(0, 0, {"f0f0"});  // 15 where the screen shows through
  platform::get_image(0, 0, 3, 0, mask.data());
  write_grid(0, 0, {"0a0c"});  // 0 where the mask is 15
  platform::get_image(0, 0, 3, 0, drawing.data());
  write_grid(0, 0, {"3333"});
  // The AND has to come first: it clears the second pixel from 3 to 0, and the OR then sets it to
  // a. The other way round, the picture would be merged with the background and then wiped by the
  // mask's zeros.
  platform::put_image(0, 0, mask.data(), platform::put_and);
  platform::put_image(0, 0, drawing.data(), platform::put_or);
  EXPECT_EQ(read_grid(0, 0, 4, 1), (Grid{"3a3c"}));
}

TEST_F(GraphicsTest, APanelBackgroundOf241By81TakesItsSize) {
  // 241 pixels round up to 31 bytes a plane, so the image takes 4 + 31 * 4 * 81 = 10,048 bytes;
  // the 16 beyond are a guard.
  std::vector<unsigned char> buffer(10'048 + 16, 0xEE);
  platform::get_image(100, 100, 340, 180, buffer.data());
  EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4),
            (std::vector<unsigned char>{241, 0, 81, 0}));
  EXPECT_EQ(std::vector<unsigned char>(buffer.begin() + 4, buffer.begin() + 10'048),
            std::vector<unsigned char>(10'044, 0))
      << "a black screen gives all-zero planes";
  EXPECT_EQ(std::vector<unsigned char>(buffer.begin() + 10'048, buffer.end()),
            std::vector<unsigned char>(16, 0xEE));
}

// Both corners belong to the rectangle, so x2 = 640 is already one column too far. The last two
// cases have their corners in reverse order.
struct Rectangle {
  int x1, y1, x2, y2;
};

class OffScreenGets : public GraphicsTest, public ::testing::WithParamInterface<Rectangle> {};

TEST_P(OffScreenGets, WriteNothing) {
  // Even written in full, the largest of these rectangles would take 24 bytes, so a wrong write
  // lands inside the 64 and is seen.
  std::vector<unsigned char> buffer(64, 0xEE);
  const Rectangle r = GetParam();
  platform::get_image(r.x1, r.y1, r.x2, r.y2, buffer.data());
  EXPECT_EQ(buffer, std::vector<unsigned char>(64, 0xEE));
}

INSTANTIATE_TEST_SUITE_P(PartlyOff, OffScreenGets,
                         ::testing::Values(Rectangle{-1, 0, 3, 3}, Rectangle{0, -1, 3, 3},
                                           Rectangle{636, 0, 640, 3}, Rectangle{0, 396, 3, 400},
                                           Rectangle{5, 5, 4, 8}, Rectangle{5, 8, 8, 5}));

struct Placement {
  int x, y;
  bool drawn;
};

class Puts : public GraphicsTest, public ::testing::WithParamInterface<Placement> {};

// An 8 x 8 image of colour 6 fits exactly into the bottom-right corner and nowhere further.
TEST_P(Puts, DrawOnlyWhenTheWholeImageIsOnTheScreen) {
  std::vector<unsigned char> image(4 + 8 * 4, 0);
  image[0] = 8;
  image[2] = 8;
  for (std::size_t row = 0; row < 8; ++row) {
    // Of the four plane bytes in a row, the second and third stand for bits 1 and 2, and 2 + 4
    // gives colour 6.
    image[4 + row * 4 + 1] = 0xFF;
    image[4 + row * 4 + 2] = 0xFF;
  }
  const Placement p = GetParam();
  const auto changes = platform::machine().screen_changes;
  platform::put_image(p.x, p.y, image.data(), platform::put_copy);
  int lit = 0;
  for (const std::uint8_t colour : platform::machine().pixels) lit += colour == 6;
  EXPECT_EQ(lit, p.drawn ? 64 : 0);
  // The change counter goes up by one for a drawn image and must stay put for a refused one.
  EXPECT_EQ(platform::machine().screen_changes, changes + (p.drawn ? 1 : 0));
}

// At (632, 392) the image ends on column 639 and row 399; one step further either way and none of
// it is drawn, not even the part that would fit.
INSTANTIATE_TEST_SUITE_P(Corners, Puts,
                         ::testing::Values(Placement{0, 0, true}, Placement{632, 392, true},
                                           Placement{633, 392, false}, Placement{632, 393, false},
                                           Placement{-1, 0, false}, Placement{0, -1, false},
                                           Placement{700, 500, false}));

// A header claiming more than the screen holds is refused before any pixel data is read.
TEST_F(GraphicsTest, ImagesLargerThanTheScreenAreNotRead) {
  const auto changes = platform::machine().screen_changes;
  // The header says 65,535 by 1, and the vector ends right after it, so reading any pixel data
  // would run past its end.
  const std::vector<unsigned char> header_only{0xFF, 0xFF, 0x01, 0x00};
  platform::put_image(0, 0, header_only.data(), platform::put_copy);
  const std::vector<unsigned char> too_tall{0x01, 0x00, 0x91, 0x01};  // 1 x 401
  platform::put_image(0, 0, too_tall.data(), platform::put_or);
  // A zero width and height must also be refused without counting as a screen change.
  const std::vector<unsigned char> empty{0x00, 0x00, 0x00, 0x00};
  platform::put_image(0, 0, empty.data(), platform::put_copy);
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_EQ(platform::machine().screen_changes, changes);
}

}  // namespace
