/*
 * Feeds scripted keys and input method text to platform::read_line and checks the bytes stored,
 * the overflow flag and the screen. A Story holds the script, and read_field builds the program
 * that reads the line and reports the result by name for the test to look up in the Outcome.
 * Snapshots taken during the script show states that are gone by the time the line ends. The last
 * test checks that a script which cannot work is reported as a failure.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/machine/line_input.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// Reads one line at column 28, row 15 into a buffer of `size` bytes and reports what came back:
// "line" (the bytes stored), "overflowed", "zero after the line" and "byte past the buffer".
std::function<void()> read_field(std::size_t size) {
  // Captures size by value, because the function runs after read_field has returned.
  return [size] {
    scenario::open_screen();
    platform::fep_open();
    platform::fep_on();
    platform::set_text_position(28, 15);
    platform::set_console_colour(6);
    // The eight extra bytes keep buffer[size] inside the vector, and the 'X' filling shows whether
    // read_line wrote beyond the size it was given.
    std::vector<char> buffer(size + 8, 'X');
    platform::LineInput input = platform::read_line(buffer.data(), size);
    scenario::report("line", std::string(buffer.data(), input.length));
    scenario::report("overflowed", input.overflowed);
    scenario::report("zero after the line", buffer[input.length] == 0);
    scenario::report("byte past the buffer", std::string(1, buffer[size]));
  };
}

TEST(LineInput, BackspaceTakesBackAWholeDoubleByteCharacter) {
  // The one Backspace must remove both bytes of 本. Removing a single byte would leave half a
  // character in front of 人.
  Outcome outcome = scenario::run(
      Story{}.type("日本").key(platform::backspace_key).type("人").key(platform::enter_key), read_field(256));
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.reported("line"), scenario::sjis("日人"));
  EXPECT_EQ(outcome.screen.text(28, 15, 6), "日人  ");
  EXPECT_EQ(outcome.screen.cell(28, 15).colour, 6) << "echo in console colour 6, yellow";
}

TEST(LineInput, EnterIsNotStoredAndAnEmptyLineGivesNothing) {
  Outcome outcome = scenario::run(Story{}.key(platform::enter_key), read_field(256));
  EXPECT_EQ(outcome.reported("line"), "");
  EXPECT_EQ(outcome.reported("overflowed"), "0");
}

TEST(LineInput, BackspaceOnAnEmptyLineDoesNothing) {
  // The Backspace must neither end the line nor disturb what is typed after it.
  Outcome outcome =
      scenario::run(Story{}.key(platform::backspace_key).type("a").key(platform::enter_key), read_field(256));
  EXPECT_EQ(outcome.reported("line"), "a");
}

struct OverflowCase {
  const char* typed;
  std::size_t size;
  const char* kept;
};

class LineInputOverflow : public ::testing::TestWithParam<OverflowCase> {};

// One byte of the buffer is kept for the closing zero, so size - 1 bytes are usable, and a
// double-byte character is stored whole or not at all.
TEST_P(LineInputOverflow, RefusesWhatDoesNotFitAndNeverWritesPastTheBuffer) {
  const OverflowCase& c = GetParam();
  Outcome outcome = scenario::run(Story{}.type(c.typed).key(platform::enter_key), read_field(c.size));
  EXPECT_EQ(outcome.reported("line"), scenario::sjis(c.kept));
  EXPECT_EQ(outcome.reported("overflowed"), "1");
  EXPECT_EQ(outcome.reported("zero after the line"), "1");
  EXPECT_EQ(outcome.reported("byte past the buffer"), "X") << "left alone";
}

// With size 20 there is room for 19 bytes. Nine kanji take 18 and the tenth does not fit in the
// last byte; nineteen letters fill the room exactly, so neither a kanji nor another letter
// follows. With size 4, 漢 takes two of three bytes and 字 is refused.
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
  // The composition is drawn only into the frame, so the text cells beneath it stay blank until
  // the text is committed.
  EXPECT_EQ(composing.text(28, 15, 6), "      ") << "pre-edit text is not in the text screen";
  // Column 28 starts at pixel 27 * 8 = 216, and the last scan line of row 15 is 14 * 16 + 15 =
  // 239. Three double-byte characters are 6 cells, or 48 pixels, wide.
  int x0 = 27 * 8;
  int y_underline = 14 * 16 + 15;
  for (int x = x0; x < x0 + 48; ++x) EXPECT_EQ(composing.frame_pixel(x, y_underline), 6) << x;
  EXPECT_EQ(composing.frame_pixel(x0 - 1, y_underline), 0) << "nothing before the composition";
  // Looks one scan line above the underline, in the first cell after the composition, which is
  // column 34.
  EXPECT_EQ(composing.frame_pixel(x0 + 48 + 4, y_underline - 1), 6)
      << "the cursor stands after the composition";
  const scenario::Screen& committed = outcome.snapshots.at("committed");
  EXPECT_EQ(committed.text(28, 15, 4), "日本");
  EXPECT_EQ(committed.frame_pixel(x0 + 4, y_underline), 0) << "committed text is not underlined";
  EXPECT_EQ(outcome.reported("line"), scenario::sjis("日本"));
}

// A line read while the input method is off: typed kanji could not arrive that way.
void read_with_input_method_off() {
  platform::open_console();
  platform::set_graphics_mode(platform::graphics_640x400);
  // There is no fep_on after this, unlike in read_field, and that is what makes the typed kanji
  // impossible.
  platform::fep_open();
  char buffer[16];
  platform::read_line(buffer, sizeof buffer);
}

TEST(LineInput, TypingWhileTheInputMethodIsOffEndsTheScenarioWithAClearFailure) {
  // The macro passes only if the statement produces exactly one non-fatal failure containing this
  // text. It watches the current thread alone, so scenario::run has to report the failure on the
  // thread that called it.
  EXPECT_NONFATAL_FAILURE(scenario::run(Story{}.type("日本"), read_with_input_method_off),
                          "the script types \"日本\" while the game has the input method off");
}

}  // namespace
