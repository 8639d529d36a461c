#include "widgets/label.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/detail/font.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "support/scenario.h"
#include "widgets/screen_changes.h"

namespace {

using scenario::Outcome;
using scenario::Story;
using widgets_test::Box;

void open_screen() {
  scenario::open_screen();
  platform::draw_box({0, 0, 639, 399, 3, platform::box_rectangle, platform::box_filled, 3});
}

Outcome draw(const std::function<void()>& body) {
  return scenario::run(Story{}, body);
}

// The pixels that a drawing changed on the plain screen.
Box changes(const Outcome& drawn) {
  static const Outcome blank = draw(open_screen);
  return widgets_test::changed_box(blank.screen, drawn.screen);
}

// A string down the player's name column, from pixel (48, 224).
Outcome name_column(const char* text) {
  return draw([text] {
    open_screen();
    widgets::draw_text(7, 15, text, 5, 15, 0, "TEXT", "TATE");
  });
}

// Every pixel of the box is fg or bg, and each 16x16 cell in it holds some of fg.
void expect_cells(const scenario::Screen& screen, const Box& box, int fg, int bg) {
  for (int top = box.top; top < box.bottom; top += 16) {
    for (int left = box.left; left < box.right; left += 16) {
      int glyph_pixels = 0;
      for (int y = top; y < top + 16; ++y) {
        for (int x = left; x < left + 16; ++x) {
          int colour = screen.pixel(x, y);
          ASSERT_TRUE(colour == fg || colour == bg)
              << "colour " << colour << " at (" << x << ", " << y << ")";
          glyph_pixels += colour == fg;
        }
      }
      EXPECT_GT(glyph_pixels, 0) << "empty cell at (" << left << ", " << top << ")";
    }
  }
}

TEST(DrawLabel, FourCharactersAtColumn16Row7CoverPixels120To183And96To111) {
  Outcome label = draw([] {
    open_screen();
    widgets::draw_label(16, 7, "じゅくご"_sj, 1, 15);
  });
  ASSERT_EQ(label.exit_code, 0);
  Box box = changes(label);
  EXPECT_EQ(box, (Box{120, 96, 183, 111}));
  expect_cells(label.screen, box, 1, 15);
}

struct TextCase {
  const char* what;
  int x;
  int y;
  const char* coordinates;
  const char* direction;
  Box expected;
};

TEST(DrawText, PlacesCellsByTextCellOrPixelAcrossOrDown) {
  const std::vector<TextCase> cases = {
      {"the computer's name column", 7, 7, "TEXT", "TATE", {48, 96, 63, 159}},
      {"pixels, across", 10, 20, "PIXEL", "YOKO", {10, 20, 73, 35}},
      {"pixels, down", 10, 20, "GRAPH", "TATE", {10, 20, 25, 83}},
      {"text cell, across", 7, 7, "TEXT", "tate", {48, 96, 111, 111}},
  };
  for (const TextCase& c : cases) {
    Outcome text = draw([&c] {
      open_screen();
      widgets::draw_text(c.x, c.y, "パソコン"_sj, 5, 15, 0, c.coordinates, c.direction);
    });
    ASSERT_EQ(text.exit_code, 0);
    Box box = changes(text);
    EXPECT_EQ(box, c.expected) << c.what;
    expect_cells(text.screen, box, 5, 15);
  }
}

TEST(DrawText, AnEmptyStringDrawsNothing) {
  Outcome text = name_column("");
  ASSERT_EQ(text.exit_code, 0);
  EXPECT_TRUE(changes(text).empty());
}

// A name typed in half-width kana: one single-byte character a cell, its 8x16 glyph in the middle.
TEST(DrawText, SingleByteCharactersTakeAWholeCellWithTheirGlyphCentred) {
  const std::string name = "ﾀﾛｳ"_sj;
  ASSERT_EQ(name.size(), 3u);
  Outcome text = name_column(name.c_str());
  ASSERT_EQ(text.exit_code, 0);
  EXPECT_EQ(changes(text), (Box{48, 224, 63, 271}));
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::uint8_t* glyph = platform::font_glyph_8x16(static_cast<std::uint8_t>(name[i]));
    int top = 224 + 16 * static_cast<int>(i);
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 16; ++column) {
        int bit = column - 4;
        bool on = bit >= 0 && bit < 8 && ((glyph[row] >> (7 - bit)) & 1);
        ASSERT_EQ(text.screen.pixel(48 + column, top + row), on ? 5 : 15)
            << "character " << i << " row " << row << " column " << column;
      }
    }
  }
}

TEST(DrawText, ALoneLeadByteBeforeTheZeroIsOneCellAndNothingAfterTheZeroIsRead) {
  // "あ", a lead byte cut off by the zero, then bytes that must never be drawn.
  std::array<char, 7> bytes = platform::sjis::field<7, "あああ">();
  bytes[3] = 0;
  Outcome text = name_column(bytes.data());
  ASSERT_EQ(text.exit_code, 0);
  EXPECT_EQ(changes(text), (Box{48, 224, 63, 255}));
}

struct CodeCase {
  std::uint16_t sjis;
  std::uint16_t jis;
};

TEST(JisCode, ConvertsShiftJisPairsAndGivesZeroForAnythingElse) {
  const std::vector<CodeCase> cases = {
      {0x8140, 0x2121},                                      // full-width space
      {0x815F, 0x2140},                                      // trail 5Fh, below 7Fh
      {0x829F, 0x2421},                                      // trail 9Fh starts the even row
      {0x82F1, 0x2473}, {0x837E, 0x255F},                    // last trail below 7Fh
      {0x8380, 0x2560},                                      // first trail above 7Fh
      {0x8394, 0x2574}, {0x889F, 0x3021}, {0x9FFC, 0x5E7E},  // last lead of the low range, last trail
      {0xE040, 0x5F21},                                      // first lead of the high range
      {0xEAA4, 0x7426}, {0x4142, 0},                         // not a lead byte
      {0x8120, 0},                                           // trail too low
      {0x817F, 0},                                           // 7Fh is no trail
      {0x81FD, 0},                                           // trail too high
      {0xA0A0, 0},                                           // between the lead ranges
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(widgets::jis_code(c.sjis), c.jis) << std::hex << c.sjis;
  }
}

}  // namespace
