// The input method's composition in the line editor: segments, cursor, the field's room, and the
// keys an open composition keeps.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/machine/line_input.h"
#include "support/golden.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

constexpr int field_row = 15;
constexpr int yellow = 6;

// Reads one line at (column, row 15) in yellow into a buffer of `size` bytes; leaves the bytes
// in the file "line" and the overflow flag in "overflowed".
std::function<void()> read_field(int column, std::size_t size) {
  return [column, size] {
    scenario::open_screen();
    platform::fep_open();
    platform::fep_on();
    platform::set_text_position(column, field_row);
    platform::set_console_colour(yellow);
    std::vector<char> buffer(size);
    platform::LineInput input = platform::read_line(buffer.data(), size);
    std::ofstream("line", std::ios::binary).write(buffer.data(), static_cast<std::streamsize>(input.length));
    std::ofstream("overflowed") << input.overflowed;
  };
}

// Frame pixels of one scan line of a text cell.
int lit_pixels(const scenario::Screen& screen, int column, int line) {
  int count = 0;
  for (int x = (column - 1) * 8; x < column * 8; ++x)
    count += screen.frame_pixel(x, (field_row - 1) * 16 + line) == yellow ? 1 : 0;
  return count;
}

// True when most of a text cell is lit: a reversed character.
bool reversed(const scenario::Screen& screen, int column) {
  int count = 0;
  for (int line = 0; line < 16; ++line) count += lit_pixels(screen, column, line);
  return count > 64;
}

TEST(Composition, TheSegmentBeingConvertedIsReversedTheRestUnderlined) {
  // 日本の本 in two segments, 日本の and 本, the second being converted.
  Outcome outcome = scenario::run(Story{}
                                      .compose("日本の本", 3, 1)
                                      .snapshot("segments")
                                      .compose("日本の本", 0, 3)
                                      .snapshot("first")
                                      .type("日本の本")
                                      .key('\r'),
                                  read_field(28, 256));
  ASSERT_EQ(outcome.exit_code, 0) << outcome.error_output;
  const scenario::Screen& segments = outcome.snapshots.at("segments");
  EXPECT_TRUE(golden::matches("composition_second_segment", segments.frame, {208, 216, 80, 32}));
  for (int column = 28; column < 34; ++column) {
    EXPECT_EQ(lit_pixels(segments, column, 15), 8) << "underlined, column " << column;
    EXPECT_FALSE(reversed(segments, column)) << column;
  }
  for (int column = 34; column < 36; ++column) EXPECT_TRUE(reversed(segments, column)) << column;
  EXPECT_EQ(lit_pixels(segments, 36, 14), 0) << "no cursor after a composition being converted";
  // Moving to the first segment moves the mark.
  const scenario::Screen& first = outcome.snapshots.at("first");
  for (int column = 28; column < 34; ++column) EXPECT_TRUE(reversed(first, column)) << column;
  for (int column = 34; column < 36; ++column) EXPECT_FALSE(reversed(first, column)) << column;
  EXPECT_EQ(outcome.file("line"), scenario::sjis("日本の本"));
}

struct CursorCase {
  int cursor;
  int column;  // where the cursor is drawn
};

class CompositionCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CompositionCursor, StandsAtTheEditingPosition) {
  const CursorCase& c = GetParam();
  Outcome outcome = scenario::run(
      Story{}.type("a").compose("にほん", c.cursor).snapshot("composing").type("日本").key('\r'),
      read_field(28, 256));
  const scenario::Screen& screen = outcome.snapshots.at("composing");
  for (int column = 29; column <= 36; ++column) {
    if (column == c.column) {
      EXPECT_EQ(lit_pixels(screen, column, 14), 8) << "the cursor at column " << column;
    } else {
      EXPECT_LT(lit_pixels(screen, column, 14), 8) << "no cursor at column " << column;
    }
  }
  EXPECT_EQ(outcome.file("line"), scenario::sjis("a日本"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositionCursor,
                         ::testing::Values(CursorCase{0, 29}, CursorCase{1, 31}, CursorCase{2, 33},
                                           CursorCase{3, 35}, CursorCase{-1, 35}));

TEST(Composition, EnterAndBackspaceBelongToTheInputMethodWhileItComposes) {
  // Enter while composing must not end the line; Backspace must not take back committed text.
  Outcome outcome = scenario::run(Story{}
                                      .type("本")
                                      .compose("にほん")
                                      .key('\r')
                                      .key(8)
                                      .type("日本")
                                      .compose("い")
                                      .key(8)
                                      .compose("")
                                      .key(8)
                                      .key('\r'),
                                  read_field(28, 256));
  ASSERT_EQ(outcome.exit_code, 0) << outcome.error_output;
  EXPECT_EQ(outcome.file("line"), scenario::sjis("本日"))
      << "only the Backspace after the composition took a character";
}

struct RoomCase {
  const char* name;
  int column;
  std::size_t size;
  const char* typed;     // committed first
  const char* composed;  // then composed, longer than the room
  int cursor;
  int selected;
  const char* seen;  // the part of the composition shown, with the cursor and the mark where they were
  int seen_cursor;
};

class CompositionRoom : public ::testing::TestWithParam<RoomCase> {};

// A composition longer than the field's room looks exactly like its part that fits, drawn alone.
TEST_P(CompositionRoom, ShowsOnlyWhatTheFieldAndTheRowHold) {
  const RoomCase& c = GetParam();
  auto story = [&](const char* composed, int cursor) {
    return Story{}
        .type(c.typed)
        .compose(composed, cursor, c.selected)
        .snapshot("composing")
        .compose("")
        .key('\r');
  };
  Outcome clipped = scenario::run(story(c.composed, c.cursor), read_field(c.column, c.size));
  Outcome alone = scenario::run(story(c.seen, c.seen_cursor), read_field(c.column, 256));
  ASSERT_EQ(clipped.exit_code, 0) << clipped.error_output;
  EXPECT_TRUE(clipped.snapshots.at("composing").frame == alone.snapshots.at("composing").frame);
  EXPECT_EQ(clipped.file("line"), scenario::sjis(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompositionRoom,
    ::testing::Values(
        RoomCase{"buffer_cursor_at_end", 28, 8, "日", "にほんごのにゅうりょく", -1, 0, "ょく", -1},
        RoomCase{"buffer_first_segment", 28, 8, "日", "にほんごのにゅうりょく", 0, 2, "にほ", 0},
        RoomCase{"buffer_cursor_inside", 28, 8, "日", "にほんごのにゅうりょく", 4, 0, "ごの", 1},
        RoomCase{"row_end", 75, 256, "", "にほんごのにゅうりょく", -1, 0, "りょく", -1},
        RoomCase{"full_buffer", 28, 3, "日", "にほん", -1, 0, "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Composition, CommittedTextPastTheBufferIsStillRefused) {
  Outcome outcome =
      scenario::run(Story{}.type("日").compose("にほんご").type("にほんご").key('\r'), read_field(28, 8));
  EXPECT_EQ(outcome.file("line"), scenario::sjis("日にほ"));
  EXPECT_EQ(outcome.file("overflowed"), "1");
}

}  // namespace
