/*
 * Runs short programs against the emulated text screen and checks the cells, cursor and frame left
 * at the end. Each lambda runs inside scenario::run, which returns an Outcome, so the expectations
 * see the final state and not the steps between. Rows and columns count from 1. Text goes in as
 * Shift-JIS through _sj and is compared with plain literals on the way out.
 */
#include <gtest/gtest.h>

#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

using scenario::open_screen;

TEST(TextScreen, WriteTextPlacesDoubleByteCharactersInTwoCellsInTheTextColour) {
  Outcome outcome = scenario::run(Story{}, [] {
    open_screen();
    platform::set_text_position(10, 3);
    platform::set_text_colour(2);
    platform::write_text("日本a"_sj);
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.screen.text(10, 3, 5), "日本a");
  EXPECT_EQ(outcome.screen.cell(10, 3).half, 1);
  EXPECT_EQ(outcome.screen.cell(11, 3).half, 2);
  EXPECT_EQ(outcome.screen.cell(10, 3).colour, 4) << "text colour 2 is red, palette 4";
  // Two double-byte characters and one single take 2 + 2 + 1 cells, so the cursor moves from
  // column 10 to 15.
  EXPECT_EQ(outcome.screen.text_column, 15);
}

TEST(TextScreen, DoubleByteCharacterAtColumn80WrapsToTheNextRow) {
  Outcome outcome = scenario::run(Story{}, [] {
    open_screen();
    platform::set_text_position(79, 4);
    // After the "a" only column 80 is left. A two-cell character must not be split across rows, so
    // that cell stays blank.
    platform::write_text("aあ"_sj);
  });
  EXPECT_EQ(outcome.screen.text(79, 4, 1), "a");
  EXPECT_EQ(outcome.screen.text(80, 4, 1), " ");
  EXPECT_EQ(outcome.screen.text(1, 5, 2), "あ");
}

TEST(TextScreen, SetTextPositionIsClampedAndColumnZeroIsTheFirst) {
  Outcome outcome = scenario::run(Story{}, [] {
    open_screen();
    // The key labels occupy row 25 when shown, so they are switched off before the test writes
    // there.
    platform::set_function_key_line(0);
    platform::set_text_position(0, 30);
    platform::write_text("x");
  });
  EXPECT_EQ(outcome.screen.text(1, 25, 1), "x");
}

TEST(Console, EraseLineSequenceBlanksTheWholeRowAndKeepsThePosition) {
  Outcome outcome = scenario::run(Story{}, [] {
    open_screen();
    platform::set_text_position(1, 7);
    platform::write_text("左端から右端まで書いた行"_sj);
    platform::set_text_position(40, 7);
    // Character 27 is ESC. The cursor is at column 40, to the right of the text, so an erase that
    // only ran from the cursor onwards would leave the text standing.
    platform::console_printf("%c[2K", 27);
    platform::console_printf("%s", "z");
  });
  EXPECT_EQ(outcome.screen.row(7), std::string(39, ' ') + "z");
}

TEST(Console, LineFeedStartsTheNextRowInTheConsoleColour) {
  Outcome outcome = scenario::run(Story{}, [] {
    open_screen();
    platform::set_text_position(28, 7);
    platform::set_console_colour(5);
    platform::console_printf("%s\n", "日本"_sj);
    // The "x" must appear in column 1, not column 32: the line feed alone also returns to the
    // start of the row.
    platform::console_printf("%s", "x");
  });
  EXPECT_EQ(outcome.screen.text(28, 7, 4), "日本");
  EXPECT_EQ(outcome.screen.cell(28, 7).colour, 5) << "console colour 5 is magenta";
  EXPECT_EQ(outcome.screen.text(1, 8, 1), "x");
}

TEST(Console, FunctionKeyLineEscapesHideAndShowTheKeyLabels) {
  Outcome hidden = scenario::run(Story{}, [] {
    open_screen();
    platform::console_printf("%c[>1h", 27);
  });
  EXPECT_FALSE(hidden.screen.function_key_line);
  Outcome shown = scenario::run(Story{}, [] {
    open_screen();
    // Hides the labels first, so that the escape has something to change.
    platform::set_function_key_line(0);
    platform::console_printf("%c[>1l", 27);
  });
  EXPECT_TRUE(shown.screen.function_key_line);
  EXPECT_NE(shown.screen.frame_pixel(12, 24 * 16 + 2), 0) << "row 25 shows the reverse key caps";
}

}  // namespace
