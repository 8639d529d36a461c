/*
 * Compares the fixed table of speech texts with its expected bytes and checks what say and
 * clear_rows leave on a screen. The table tests read memory directly through message(n) and need
 * no screen. The others hand a body to scenario::run; the body opens the screen before it draws,
 * and the expectations read the screen from the returned Outcome. The exit code is asserted first,
 * so that a body that ended early is not reported as wrong text.
 */
#include "widgets/speech.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "support/golden.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// Copies one cell up to its first zero byte, which drops the padding. Message and line both count
// from 0.
std::string cell(int message, int line) {
  return std::string(widgets::message(message) + static_cast<std::size_t>(line) * widgets::speech_cell_bytes);
}

TEST(SpeechTable, EveryLineHasItsFixedByteWidthAndZerosToTheEndOfItsCell) {
  for (int n = 0; n < static_cast<int>(widgets::message_count); ++n) {
    for (int k = 0; k < static_cast<int>(widgets::lines_per_message); ++k) {
      // k counts from 0, so the wider lines are the second and third: 22 bytes are eleven
      // full-width characters, or fewer mixed with half-width ones.
      std::size_t width = (k == 1 || k == 2) ? 22 : 20;
      const char* line = widgets::message(n) + static_cast<std::size_t>(k) * widgets::speech_cell_bytes;
      EXPECT_EQ(std::strlen(line), width) << "message " << n << " line " << k + 1;
      // strlen stops at the first zero and cannot see stray bytes behind it, so the rest of the
      // cell is checked byte by byte.
      for (std::size_t i = width; i < widgets::speech_cell_bytes; ++i) {
        EXPECT_EQ(line[i], 0) << "message " << n << " line " << k + 1 << " byte " << i;
      }
    }
  }
}

struct CellBytes {
  int message;
  int line;
  std::vector<unsigned char> bytes;
};

// Written out by hand from code page 932, independently of the compile-time conversion.
TEST(SpeechTable, SampleCellsHoldExactlyTheseShiftJisBytes) {
  const std::vector<CellBytes> cases = {
      {0, 0, {0x82, 0xE6, 0x81, 0x5B, 0x82, 0xB5, 0x81, 0x49, 0x81, 0x40,
              0x82, 0xA2, 0x82, 0xE6, 0x82, 0xA2, 0x82, 0xE6, 0x81, 0x40}},
      // Half-width characters, then a full-width space.
      {7, 2, {0x82, 0xA0, 0x82, 0xC8, 0x82, 0xBD, 0x8B, 0xAD, 0x82, 0xA2, 0x82,
              0xCB, 0x82, 0xA5, 0x20, 0x28, 0x3B, 0x5F, 0x3B, 0x29, 0x81, 0x40}},
      // Ends in a half-width space.
      {9, 2, {0x82, 0xDA, 0x82, 0xAD, 0x82, 0xCC, 0x82, 0xA9, 0x82, 0xBF, 0x82,
              0xBE, 0x82, 0x9F, 0x76, 0x28, 0x5E, 0x5F, 0x5E, 0x29, 0x76, 0x20}},
      // The blank that receives the limit.
      {18, 2, {0x82, 0x51, 0x81, 0x40, 0x8C, 0xC2, 0x82, 0xA9, 0x82, 0xE7, 0x81,
               0x40, 0x81, 0x40, 0x81, 0x40, 0x8C, 0xC2, 0x82, 0xDC, 0x82, 0xC5}},
  };
  for (const CellBytes& c : cases) {
    std::string expected(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(cell(c.message, c.line), expected) << "message " << c.message << " line " << c.line + 1;
  }
}

TEST(SpeechTable, MessageNLineKLiesAtByte200NPlus40K) {
  EXPECT_EQ(widgets::message(27) + 4 * 40, widgets::speech_table.data() + 200 * 27 + 40 * 4);
  EXPECT_EQ(cell(27, 4), std::string("にげるんだね。ふふん"_sj));
  EXPECT_EQ(cell(13, 0), std::string("　あの・・・もう・・"_sj));
}

TEST(Say, ShowsFiveLinesFromColumn56InColourOneWhateverColourWasSet) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    // Another colour is set first, so that the 1 found below can come from say alone.
    platform::set_text_colour(2);
    widgets::say(widgets::message(0), 5);
    // The colour stays 1 after say.
    platform::set_text_position(1, 1);
    platform::write_text("x");
  });
  ASSERT_EQ(outcome.exit_code, 0);
  const std::vector<std::string> expected = {"よーし！　いよいよ　", "　　　　　　　　　　　",
                                             "勝負をはじめるんだね　", "　　　　　　　　　　",
                                             "本気でいくぞ　　　　"};
  EXPECT_EQ(outcome.screen.speech(), expected);
  for (int row = 6; row <= 10; ++row) {
    EXPECT_EQ(outcome.screen.cell(56, row).colour, 1) << "row " << row;
    // Column 56 counted from 1 is index 55 in the string. The second line, all full-width spaces,
    // passes too, because the search skips half-width spaces only.
    EXPECT_EQ(outcome.screen.row(row).find_first_not_of(' '), 55u) << "row " << row;
  }
  EXPECT_EQ(outcome.screen.cell(1, 1).colour, 1);
}

TEST(Say, MessageTwentyOneAfterMessageZeroLeavesNoTraceOfIt) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    widgets::say(widgets::message(0), 5);
    // The test clears nothing in between. Line k has the same width in both messages, so the
    // second text can cover the first completely.
    widgets::say(widgets::message(21), 5);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  const std::vector<std::string> expected = {"さぁ、どのデータで　", "勝負する。　　　　　　",
                                             "マウスで選んで、　　　", "マウスの左ボタンを　",
                                             "おしてね。　　　　　"};
  EXPECT_EQ(outcome.screen.speech(), expected);
  // The widest lines take 22 columns, 56 to 77; column 78 is the first one past them.
  for (int row = 6; row <= 10; ++row) EXPECT_EQ(outcome.screen.text(78, row, 3), "   ") << "row " << row;
}

TEST(Say, SpeechPanelInTheBalloonLooksAsReferenced) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    platform::draw_ellipse({520, 120, 105, 70, 2, 7});
    widgets::say(widgets::message(0), 5);
    widgets::say(widgets::message(21), 5);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_TRUE(golden::matches("speech_panel_message_21", outcome.screen.frame, {408, 44, 224, 152}));
}

struct ClearCase {
  int first;
  int last;
};

TEST(ClearRows, ErasesExactlyTheRowsFromFirstToLastAcrossTheWholeWidth) {
  // {9, 9} is a single row. {9, 8} is an empty range and must erase nothing.
  const std::vector<ClearCase> cases = {{7, 16}, {15, 16}, {18, 20}, {9, 9}, {9, 8}};
  std::string full_row;
  // Eighty digits fill the row, so a clear that stops short of either edge leaves some behind.
  for (int i = 0; i < 8; ++i) full_row += "0123456789";
  for (const ClearCase& c : cases) {
    Outcome outcome = scenario::run(Story{}, [c, &full_row] {
      scenario::open_screen();
      for (int row = 1; row <= 24; ++row) {
        platform::set_text_position(1, row);
        platform::write_text(full_row.c_str());
      }
      widgets::clear_rows(c.first, c.last);
    });
    ASSERT_EQ(outcome.exit_code, 0);
    for (int row = 1; row <= 24; ++row) {
      bool erased = row >= c.first && row <= c.last;
      // An erased row must read back as an empty string, not as 80 blanks.
      EXPECT_EQ(outcome.screen.row(row), erased ? "" : full_row)
          << "clear_rows(" << c.first << ", " << c.last << ") row " << row;
    }
  }
}

}  // namespace
