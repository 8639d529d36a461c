/*
 * Draws characters by JIS code into the machine's pixel array and compares them with the bitmaps
 * of the loaded font. Both sides are turned into the same text form, 16 lines of '#' and '.', by
 * drawn from the screen and by glyph from the font, so a plain string comparison shows any
 * difference.
 */
#include <gtest/gtest.h>

#include "platform/machine/detail/font.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace {

class DrawKanji : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::load_font());
    // Colour 12 is neither the 1 nor the 15 that the tests draw with, so a pixel left undrawn
    // comes out of drawn as '?'.
    platform::machine().pixels.fill(12);
  }
};

// The glyph that draw_kanji put at (x, y), as '#' for fg and '.' for bg, row by row.
std::string drawn(int x, int y, int fg, int bg) {
  std::string out;
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      int p = platform::machine().pixels[static_cast<std::size_t>((y + row) * 640 + x + col)];
      out += p == fg ? '#' : p == bg ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

std::string glyph(std::uint16_t sjis) {
  const std::uint8_t* g = platform::font_glyph_16x16(sjis);
  std::string out;
  for (int row = 0; row < 16; ++row) {
    // Each row is two bytes, the first holding the left eight pixels; bit 15 is therefore column
    // 0.
    unsigned bits = static_cast<unsigned>(g[2 * row] << 8 | g[2 * row + 1]);
    for (int col = 0; col < 16; ++col) out += (bits >> (15 - col)) & 1 ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Two codes of one character: jis goes to draw_kanji and sjis to the font lookup, so a wrong
// conversion inside draw_kanji gives a different picture.
struct JisCase {
  int jis;
  std::uint16_t sjis;
};

class DrawKanjiCodes : public DrawKanji, public ::testing::WithParamInterface<JisCase> {};

TEST_P(DrawKanjiCodes, DrawsTheGlyphOfTheShiftJisCodeForTheJisCode) {
  platform::draw_kanji(120, 96, GetParam().jis, 0, 1, 1, 15);
  EXPECT_EQ(drawn(120, 96, 1, 15), glyph(GetParam().sjis));
}

// Odd and even JIS rows, both halves of the trail byte range, and the level-2 kanji area.
INSTANTIATE_TEST_SUITE_P(Codes, DrawKanjiCodes,
                         ::testing::Values(JisCase{0x3021, 0x889F}, JisCase{0x2422, 0x82A0},
                                           JisCase{0x2421, 0x829F}, JisCase{0x2473, 0x82F1},
                                           JisCase{0x467C, 0x93FA}, JisCase{0x7426, 0xEAA4}));

TEST_F(DrawKanji, EightPixelSymbolsAreCentredInTheirCell) {
  std::string star = glyph(0x8199);  // ☆ has only an 8-pixel glyph in the font
  for (std::size_t row = 0; row < 16; ++row) {
    // A line takes 17 characters with its newline, so row 2 starts at 34.
    std::string line = star.substr(row * 17, 16);
    EXPECT_EQ(line.substr(0, 4), "....") << row;
    EXPECT_EQ(line.substr(12, 4), "....") << row;
  }
  // Without this, an entirely blank glyph would pass the margin checks.
  EXPECT_NE(star.find('#'), std::string::npos);
}

TEST_F(DrawKanji, CodesWithoutAGlyphDrawAVisiblePlaceholder) {
  platform::draw_kanji(0, 0, 0, 0, 1, 1, 15);
  std::string placeholder = drawn(0, 0, 1, 15);
  EXPECT_NE(placeholder.find('#'), std::string::npos);
  platform::draw_kanji(32, 0, 0x7F7F, 0, 1, 1, 15);
  EXPECT_EQ(drawn(32, 0, 1, 15), placeholder);
}

TEST_F(DrawKanji, IsClippedAtTheScreenEdge) {
  // Only the glyph's top-left 8 by 8 pixels fit, ending at (639, 399), the last element of the
  // pixel array.
  platform::draw_kanji(632, 392, 0x3021, 0, 1, 1, 15);
  EXPECT_NE(platform::machine().pixels[static_cast<std::size_t>(399 * 640 + 639)], 12);
}

}  // namespace
