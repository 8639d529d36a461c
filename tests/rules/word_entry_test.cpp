/*
 * Tests how a typed compound and its reading are judged, first by calling each check alone and
 * then by driving the whole entry dialogue. A Story scripts the keyboard, scenario::run plays it
 * against the function passed in, and the returned Outcome holds what the assertions read: the
 * screen at the end, the named snapshots and the values that the function handed out through
 * scenario::report.
 */
#include "rules/word_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/program.h"
#include "platform/machine/console.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "support/play_story.h"
#include "support/scenario.h"

namespace {

using play_story::message_lines;
using scenario::Outcome;
using scenario::sjis;
using scenario::Story;

void start_machine() {
  scenario::open_screen();
  platform::fep_open();
}

// speech() yields five lines, so silence compares as five empty strings and not as an empty
// vector.
const std::vector<std::string> nothing_said(5, "");

// A lead byte with nothing behind it: not a character, and not double-byte text either.
const std::string lone_lead = "\x88";

enum class Field { compound, reading };

// The result is a plain int so that one table can hold the codes of both checks. The message alone
// would not do, because codes share it: 14 goes with both compound_not_kanji and
// compound_not_double_byte.
struct CheckCase {
  Field field;
  std::string text;  // Shift-JIS
  int limit;         // max_compound_chars, as /M sets it
  int message;       // -1: nothing is said
  int result;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
  return out << (c.field == Field::compound ? "compound " : "reading ") << platform::sjis_to_utf8(c.text)
             << " /M" << c.limit;
}

class EntryCheck : public ::testing::TestWithParam<CheckCase> {};

// Each check runs alone on a blank machine and reports its result.
TEST_P(EntryCheck, SaysItsMessageAndAnswersItsCode) {
  const CheckCase& c = GetParam();
  Outcome outcome = scenario::run(Story{}, [&c] {
    start_machine();
    // check_compound depends on this global, so each case sets it before the check and does not
    // rely on the case that ran earlier.
    rules::max_compound_chars = static_cast<std::int16_t>(c.limit);
    int result = c.field == Field::compound ? static_cast<int>(rules::check_compound(c.text.c_str()))
                                            : static_cast<int>(rules::check_reading(c.text.c_str()));
    scenario::report("result", result);
  });
  EXPECT_EQ(outcome.reported("result"), std::to_string(c.result));
  std::vector<std::string> expected = c.message < 0 ? nothing_said : message_lines(c.message);
  if (c.message == 18) {
    // The limit stands in red in the middle of the three blank cells of "２　個から　　　個まで".
    const std::string digits = "０１２３４５６７８９";  // three UTF-8 bytes each
    // Limit 4 gives offset 12 and so "４"; the lookup covers one-digit limits only.
    expected[2] = "２　個から　" + digits.substr(3 * static_cast<std::size_t>(c.limit), 3) + "　個まで";
    EXPECT_EQ(outcome.screen.cell(68, 8).colour, platform::text_colour_to_palette(2));
    EXPECT_EQ(outcome.screen.cell(56, 8).colour, platform::text_colour_to_palette(1));
  }
  EXPECT_EQ(outcome.screen.speech(), expected);
}

// The limit changes the verdict: 日本語 is too long at 2 and accepted at 3. Being too long draws
// message 17 in the cases with limit 2 and message 18 in those with 4 or 9. Double-byte text is
// not enough: 々 and １ fail as kanji, ー and ゝ fail as hiragana, while the small ぁ and っ pass.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryCheck,
    ::testing::Values(
        CheckCase{Field::compound, sjis("日本"), 2, 20, rules::compound_accepted},
        CheckCase{Field::compound, sjis("日"), 2, 19, rules::compound_one_character},
        CheckCase{Field::compound, sjis("日本語"), 2, 17, rules::compound_too_long},
        CheckCase{Field::compound, sjis("にほ"), 2, 14, rules::compound_not_kanji},
        CheckCase{Field::compound, sjis("日 本"), 2, 14, rules::compound_not_double_byte},
        CheckCase{Field::compound, sjis("a"), 2, 14, rules::compound_not_double_byte},
        CheckCase{Field::compound, sjis("日本") + lone_lead, 2, 14, rules::compound_not_double_byte},
        // The length tests come before the kanji test.
        CheckCase{Field::compound, sjis("あ"), 2, 19, rules::compound_one_character},
        CheckCase{Field::compound, sjis("あいう"), 2, 17, rules::compound_too_long},
        CheckCase{Field::compound, sjis("人々"), 2, 14, rules::compound_not_kanji},
        CheckCase{Field::compound, sjis("日１"), 2, 14, rules::compound_not_kanji},
        CheckCase{Field::compound, sjis("亜亜"), 2, 20, rules::compound_accepted},
        CheckCase{Field::compound, sjis("日本国民"), 4, 20, rules::compound_accepted},
        CheckCase{Field::compound, sjis("日本国民党"), 4, 18, rules::compound_too_long},
        CheckCase{Field::compound, sjis("日本国民党"), 9, 20, rules::compound_accepted},
        CheckCase{Field::compound, sjis("一二三四五六七八九十"), 9, 18, rules::compound_too_long},
        CheckCase{Field::compound, sjis("日本語"), 3, 20, rules::compound_accepted},
        CheckCase{Field::reading, sjis("にっぽん"), 2, -1, rules::reading_accepted},
        CheckCase{Field::reading, sjis("ぁん"), 2, -1, rules::reading_accepted},
        CheckCase{Field::reading, sjis("ニッポン"), 2, 15, rules::reading_not_hiragana},
        CheckCase{Field::reading, sjis("らーめん"), 2, 15, rules::reading_not_hiragana},
        CheckCase{Field::reading, sjis("ﾆｯﾎﾟﾝ"), 2, 15, rules::reading_not_double_byte},
        CheckCase{Field::reading, sjis("にa"), 2, 15, rules::reading_not_double_byte},
        CheckCase{Field::reading, sjis(""), 2, 16, rules::reading_empty},
        CheckCase{Field::reading, sjis("ゝ"), 2, 15, rules::reading_not_hiragana}));

// Runs enter_word on a blank machine and reports the two buffers as "compound" and "reading", and
// the bytes behind both as "guards"; afterwards a console "x" at (1, 1) shows the console colour
// left behind.
void run_entry() {
  start_machine();
  std::vector<char> compound(256 + 8, 'X');
  std::vector<char> reading(256 + 8, 'X');
  std::fill(compound.begin(), compound.begin() + 256, 0);
  // Five bytes take in the terminator. The word tells a reading that was never touched from one
  // that was cleared.
  std::memcpy(reading.data(), "keep", 5);
  std::fill(reading.begin() + 5, reading.begin() + 256, 0);
  rules::enter_word(compound.data(), reading.data());
  scenario::report("compound", compound.data());
  scenario::report("reading", reading.data());
  scenario::report("guards", std::string(compound.begin() + 256, compound.end()) +
                                 std::string(reading.begin() + 256, reading.end()));
  platform::set_text_position(1, 1);
  platform::console_printf("x");
}

// Needs an outcome of run_entry, whose last "x" carries the console colour. Colour 7 there means
// that the field's colour 6 was put back.
void expect_left_as_found(const Outcome& outcome) {
  EXPECT_FALSE(outcome.screen.conversion_on);
  EXPECT_FALSE(outcome.screen.cursor_on);
  EXPECT_EQ(outcome.screen.cell(1, 1).colour, platform::console_colour_to_palette(7));
}

// Five lines feed two fields: 日 is refused and 日本 taken as the compound, then ニッポン and the empty
// line are refused and にっぽん taken as the reading. An empty line therefore gives up only in the
// compound field.
TEST(EnterWord, HoldsThePlayerInEachFieldUntilTheFormPasses) {
  Story story;
  story.line("日").snapshot("one_kanji").line("日本").snapshot("compound_taken");
  story.line("ニッポン").snapshot("katakana").line("").snapshot("empty_reading").line("にっぽん");
  Outcome outcome = scenario::run(story, run_entry);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.reported("compound"), sjis("日本"));
  EXPECT_EQ(outcome.reported("reading"), sjis("にっぽん"));

  const scenario::Screen& refused = outcome.snapshots.at("one_kanji");
  EXPECT_EQ(refused.speech(), message_lines(19));
  EXPECT_EQ(refused.row(15), "") << "the refused compound is erased before the next attempt";
  EXPECT_EQ(refused.text_column, 28);
  EXPECT_EQ(refused.text_row, 15);
  EXPECT_TRUE(refused.conversion_on);
  EXPECT_TRUE(refused.cursor_on);

  const scenario::Screen& taken = outcome.snapshots.at("compound_taken");
  EXPECT_EQ(taken.speech(), message_lines(20));
  EXPECT_EQ(taken.text(28, 15, 4), "日本");
  EXPECT_EQ(taken.cell(28, 15).colour, platform::console_colour_to_palette(6));
  EXPECT_EQ(taken.text_row, 18);

  EXPECT_EQ(outcome.snapshots.at("katakana").speech(), message_lines(15));
  EXPECT_EQ(outcome.snapshots.at("katakana").row(18), "");
  EXPECT_EQ(outcome.snapshots.at("katakana").text(28, 15, 4), "日本") << "only the reading is asked again";
  EXPECT_EQ(outcome.snapshots.at("empty_reading").speech(), message_lines(16));
  EXPECT_EQ(outcome.screen.text(28, 18, 8), "にっぽん");
  expect_left_as_found(outcome);
}

// No reading is asked for after the compound is given up, so that buffer still holds "keep".
// run_entry does not set the limit, and the table pairs 日本語 with message 17 at a limit of 2, so
// this test needs that limit in force.
TEST(EnterWord, AnEmptyCompoundLineGivesUpAtOnceEvenAfterARefusal) {
  Outcome outcome = scenario::run(Story{}.line("日本語").line(""), run_entry);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.reported("compound"), "");
  EXPECT_EQ(outcome.reported("reading"), "keep");
  EXPECT_EQ(outcome.screen.speech(), message_lines(17)) << "the complaint stays";
  expect_left_as_found(outcome);
}

// 200 kanji are 400 bytes in Shift-JIS, against a buffer of 256. What is kept is still too long,
// hence message 17; a lead byte left alone at the cut would draw 14, as in the table. The empty
// second line ends the entry after that refusal.
TEST(EnterWord, ALineLongerThanTheBufferIsCutNeverOverrun) {
  std::string long_line;
  for (int i = 0; i < 200; ++i) long_line += "日";
  Outcome outcome = scenario::run(Story{}.line(long_line).line(""), run_entry);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.reported("guards"), std::string(16, 'X'));
  EXPECT_EQ(outcome.screen.speech(), message_lines(17));
}

}  // namespace
