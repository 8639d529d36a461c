/*
 * Types scripted keys into platform::read_line and checks the bytes it returns together with what
 * the screen shows. Most tests share the reader built by read_field, which passes its results back
 * through two files that the Outcome then reads. The screen must be open and the input method
 * switched on before the reading starts; the last test leaves out the switching on and expects the
 * script to fail. Expected text is converted to Shift-JIS before comparison, so lengths and limits
 * count bytes, two for each kanji.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/machine/line_input.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// Reads one line at column 28, row 15 into a buffer of `size` bytes and leaves what came back in
// the file "line" (the bytes) and "overflowed".
std::function<void()> read_field(std::size_t size) {
  return [size] {
    scenario::open_screen();
    platform::fep_open();
    platform::fep_on();
    platform::set_text_position(28, 15);
    platform::set_console_colour(6);
    // Eight spare bytes follow the size given to read_line, and all start as 'X', so a write just
    // past the limit shows up as a changed byte.
    std::vector<char> buffer(size + 8, 'X');
    platform::LineInput input = platform::read_line(buffer.data(), size);
    std::ofstream("line", std::ios::binary).write(buffer.data(), static_cast<std::streamsize>(input.length));
    // Four characters result: the flag, a blank, the byte right after the text and the byte right
    // after the buffer.
    std::ofstream("overflowed") << input.overflowed << ' ' << buffer[input.length] << buffer[size];
  };
}

TEST(LineInput, BackspaceTakesBackAWholeDoubleByteCharacter) {
  Outcome outcome = scenario::run(
      Story{}.type("日本").key(platform::backspace_key).type("人").key(platform::enter_key), read_field(256));
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("line"), scenario::sjis("日人"));
  // Six columns are read although the text fills four, so leftovers to the right of the line would
  // show.
  EXPECT_EQ(outcome.screen.text(28, 15, 6), "日人  ");
  EXPECT_EQ(outcome.screen.cell(28, 15).colour, 6) << "echo in console colour 6, yellow";
}

TEST(LineInput, EnterIsNotStoredAndAnEmptyLineGivesNothing) {
  Outcome outcome = scenario::run(Story{}.key(platform::enter_key), read_field(256));
  EXPECT_EQ(outcome.file("line"), "");
  // Only the flag and the blank are compared; the two buffer bytes after them are left out.
  EXPECT_EQ(outcome.file("overflowed").substr(0, 2), "0 ");
}

TEST(LineInput, BackspaceOnAnEmptyLineDoesNothing) {
  Outcome outcome =
      scenario::run(Story{}.key(platform::backspace_key).type("a").key(platform::enter_key), read_field(256));
  EXPECT_EQ(outcome.file("line"), "a");
}

// One byte of size goes to the closing zero. With size 20, nine kanji take 18 bytes and a tenth
// would need 20, one more than the 19 available; nineteen letters fit exactly. With size 4, one
// kanji and the zero take 3 bytes, and a second kanji would need 5.
struct OverflowCase {
  const char* typed;
  std::size_t size;
  const char* kept;
};

class LineInputOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(LineInputOverflow, RefusesWhatDoesNotFitAndNeverWritesPastTheBuffer) {
  const OverflowCase& c = GetParam();
  Outcome outcome = scenario::run(Story{}.type(c.typed).key(platform::enter_key), read_field(c.size));
  EXPECT_EQ(outcome.file("line"), scenario::sjis(c.kept));
  // Overflow flag, the zero after the text, and the byte just past the buffer left alone.
  EXPECT_EQ(outcome.file("overflowed"), std::string("1 ") + '\0' + 'X');
}

INSTANTIATE_TEST_SUITE_P(Cases, LineInputOverflow,
                         ::testing::Values(OverflowCase{"日本国民体育大会開会式", 20, "日本国民体育大会開"},
                                           OverflowCase{"abcdefghijklmnopqrs日", 20, "abcdefghijklmnopqrs"},
                                           OverflowCase{"abcdefghijklmnopqrst", 20, "abcdefghijklmnopqrs"},
                                           OverflowCase{"漢字", 4, "漢"}));

TEST(LineInput, PreEditShowsUnderlinedAtTheCursorThenTheCommittedText) {
  Outcome outcome = scenario::run(Story{}
                                      .compose("にほん")
                                      .snapshot("composing")
                                      .type("日本")
                                      .snapshot("committed")
                                      .key(platform::enter_key),
                                  read_field(256));
  const scenario::Screen& composing = outcome.snapshots.at("composing");
  EXPECT_EQ(composing.text(28, 15, 6), "      ") << "pre-edit text is not in the text screen";
  // Text columns and rows count from 1 and a cell is 8 by 16 pixels, so column 28 starts at pixel
  // 27 * 8 = 216 and the bottom line of row 15 is 14 * 16 + 15 = 239.
  int x0 = 27 * 8;
  int y_underline = 14 * 16 + 15;
  // Three double-byte characters of 16 pixels each make the 48 underlined pixels.
  for (int x = x0; x < x0 + 48; ++x) EXPECT_EQ(composing.frame_pixel(x, y_underline), 6) << x;
  EXPECT_EQ(composing.frame_pixel(x0 - 1, y_underline), 0) << "nothing before the composition";
  EXPECT_EQ(composing.frame_pixel(x0 + 48 + 4, y_underline - 1), 6)
      << "the cursor stands after the composition";
  const scenario::Screen& committed = outcome.snapshots.at("committed");
  EXPECT_EQ(committed.text(28, 15, 4), "日本");
  EXPECT_EQ(committed.frame_pixel(x0 + 4, y_underline), 0) << "committed text is not underlined";
  EXPECT_EQ(outcome.file("line"), scenario::sjis("日本"));
}

TEST(LineInput, TypingWhileTheInputMethodIsOffEndsTheScenarioWithAClearFailure) {
  Outcome outcome = scenario::run(Story{}.expect_script_failure().type("日本"), [] {
    platform::open_console();
    platform::set_graphics_mode(platform::graphics_640x400);
    // The input method is opened but not switched on, which is the one condition under test.
    platform::fep_open();
    char buffer[16];
    platform::read_line(buffer, sizeof buffer);
  });
  EXPECT_EQ(outcome.exit_code, 97);
  EXPECT_NE(outcome.error_output.find("input method off"), std::string::npos) << outcome.error_output;
}

}  // namespace
