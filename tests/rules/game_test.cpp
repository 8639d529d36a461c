#include "rules/game.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/detail/machine.h"
#include "support/play_story.h"
#include "support/scenario.h"

namespace {

using namespace play_story;
using scenario::Outcome;
using scenario::Screen;
using scenario::Story;

const int magenta = platform::console_colour_to_palette(5);

// Text cells of full-width text given in UTF-8 (three bytes a character, two cells).
int cells(const std::string& utf8) {
  return static_cast<int>(utf8.size() / 3 * 2);
}

void expect_computer_shows(const Screen& screen, const std::string& compound, const std::string& reading) {
  EXPECT_EQ(screen.speech(), message_lines(5));
  EXPECT_EQ(screen.text(28, 7, cells(compound) + 2), compound + "  ");
  EXPECT_EQ(screen.text(28, 10, cells(reading) + 2), reading + "  ");
  EXPECT_EQ(screen.cell(28, 7).colour, magenta);
  EXPECT_EQ(screen.cell(28, 10).colour, magenta);
}

// The five default compounds: 日本 → 本当 → 当日 leaves the player with 日, and 日本 again is a
// repeat. Nothing was learned, so the file stays as it was created.
TEST(PlayGame, RepeatingAPlayedCompoundLosesWithMessage9) {
  int idle = idle_passes_for_opening("日本");
  ASSERT_GE(idle, 0);
  Story story;
  choose_shared(story);
  start_game(story, idle).snapshot("opening");
  answer(story, "本当", "ほんとう").snapshot("answered");
  answer(story, "日本", "にっぽん").snapshot("repeat");
  acknowledge(story).snapshot("menu");
  quit(story);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  expect_computer_shows(outcome.snapshots.at("opening"), "日本", "にっぽん");
  expect_computer_shows(outcome.snapshots.at("answered"), "当日", "とうじつ");
  EXPECT_EQ(outcome.snapshots.at("repeat").speech(), message_lines(9));
  EXPECT_EQ(outcome.snapshots.at("menu").speech(), message_lines(9))
      << "the result stays until the menu speaks";
  EXPECT_EQ(outcome.file("wordlink.dic"), default_dictionary::file());
}

// 日当 begins with 日 and ends with 当, whose only compound 当日 is played: the computer concedes,
// learns 日当 and must be taught a compound that begins with 当 and that it does not know.
TEST(PlayGame, ANewCompoundLeavingTheComputerWithoutAnswerIsLearnedAndTheComputerIsTaught) {
  int idle = idle_passes_for_opening("日本");
  ASSERT_GE(idle, 0);
  Story story;
  choose_shared(story);
  start_game(story, idle);
  answer(story, "本当", "ほんとう");
  answer(story, "日当", "にっとう").snapshot("conceded");
  acknowledge(story).snapshot("asked");
  answer(story, "本日", "ほんじつ").snapshot("not_continuing");
  answer(story, "当日", "とうじつ").snapshot("known");
  answer(story, "当番", "とうばん");
  // The script ends in the menu: the game itself must have saved.
  story.stop();
  Outcome outcome = scenario::run_game(story);
  ASSERT_TRUE(outcome.stopped()) << "exit code " << outcome.exit_code;
  EXPECT_EQ(outcome.snapshots.at("conceded").speech(), message_lines(7));
  const Screen& asked = outcome.snapshots.at("asked");
  EXPECT_EQ(asked.speech(), message_lines(10));
  EXPECT_EQ(asked.text(28, 7, 4), "日当") << "the compound to continue stands in the computer's box";
  EXPECT_EQ(asked.text(28, 10, 8), "にっとう");
  EXPECT_EQ(asked.cell(28, 7).colour, magenta);
  EXPECT_EQ(outcome.snapshots.at("not_continuing").speech(), message_lines(11));
  EXPECT_EQ(outcome.snapshots.at("known").speech(), message_lines(12));
  EXPECT_EQ(outcome.file("wordlink.dic"), default_dictionary::lines() + entry_line("日当", "にっとう") +
                                              entry_line("当番", "とうばん") + "\x1A");
}

TEST(PlayGame, AnEmptyCompoundLineBreaksTheChainWithMessage8) {
  Story story;
  choose_shared(story);
  start_game(story).line("").snapshot("lost");
  acknowledge(story);
  quit(story);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("lost").speech(), message_lines(8));
  EXPECT_FALSE(outcome.snapshots.at("lost").conversion_on);
  EXPECT_EQ(outcome.file("wordlink.dic"), default_dictionary::file());
}

// A fixture of two compounds and /M4: the computer opens with 山道, answers 道端 with 端午 (its only
// candidate), and has nothing for 午前中. Learned compounds stand in the
// reverse of their playing behind the file's entries, the taught one last.
TEST(PlayGame, CompoundsLearnedInOneGameAreSavedNewestFirstAndTheTaughtOneLast) {
  const std::string fixture = entry_line("端午", "たんご") + entry_line("山道", "やまみち");
  Story story;
  int idle = idle_passes_for_opening("山道", fixture + "\x1A");
  ASSERT_GE(idle, 0);
  story.file("wordlink.dic", fixture + "\x1A");
  choose_shared(story);
  start_game(story, idle).snapshot("opening");
  answer(story, "道端", "みちばた").snapshot("answered");
  story.line("午前中学校").snapshot("too_long");
  answer(story, "午前中", "ごぜんちゅう");
  acknowledge(story);
  answer(story, "中学生", "ちゅうがくせい");
  quit(story);
  Outcome outcome = scenario::run_game(story, {"/M4"});
  ASSERT_EQ(outcome.exit_code, 0);
  expect_computer_shows(outcome.snapshots.at("opening"), "山道", "やまみち");
  expect_computer_shows(outcome.snapshots.at("answered"), "端午", "たんご");
  EXPECT_EQ(outcome.snapshots.at("too_long").speech()[2], "２　個から　４　個まで");
  EXPECT_EQ(outcome.file("wordlink.dic"), fixture + entry_line("午前中", "ごぜんちゅう") +
                                              entry_line("道端", "みちばた") +
                                              entry_line("中学生", "ちゅうがくせい") + "\x1A");
}

// A dictionary without a compound gives the computer no opening: it concedes at once, and the
// game ends without asking for anything.
TEST(PlayGame, AnEmptyDictionaryMakesTheComputerConcedeAtOnce) {
  Story story;
  story.file("wordlink.dic", "\x1A");
  choose_shared(story);
  start_game(story).snapshot("conceded");
  acknowledge(story);
  quit(story);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("conceded").speech(), message_lines(7));
  EXPECT_EQ(outcome.file("wordlink.dic"), "\x1A");
}

}  // namespace
