#include <gtest/gtest.h>

#include <csignal>

#include "support/play_story.h"

namespace {

using scenario::Outcome;
using scenario::Story;

TEST(WindowClose, DuringTheDictionaryChoiceEndsWithExitCode0AndWritesNothing) {
  Outcome outcome = scenario::run_game(Story{}.idle(3).close_window());
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_FALSE(outcome.has_file("wordlink.dic"));
}

// 日本 opens; 本命 is new, so it is learned, and nothing of the five begins with 命: the computer
// concedes and waits for a click, then for the compound it is to be taught.
Story learned_then(int opening_idle) {
  Story story;
  play_story::choose_shared(story);
  play_story::start_game(story, opening_idle);
  play_story::answer(story, "本命", "ほんめい");
  return story;
}

TEST(WindowClose, WhileTheComputerWaitsForAClickSavesWhatItLearned) {
  int idle = play_story::idle_passes_for_opening("日本");
  ASSERT_GE(idle, 0);
  Story story = learned_then(idle);
  story.idle(2).close_window();
  Outcome outcome = scenario::run_game(story);
  EXPECT_EQ(outcome.exit_code, 0);
  std::string file = outcome.file("wordlink.dic");
  ASSERT_EQ(file.size(), 96u + 19u);
  EXPECT_EQ(file.substr(95), play_story::entry_line("本命", "ほんめい") + "\x1a");
}

TEST(WindowClose, WhileTheGameWaitsForATypedLineSavesAndGivesTheInputMethodBack) {
  int idle = play_story::idle_passes_for_opening("日本");
  ASSERT_GE(idle, 0);
  Story story = learned_then(idle);
  play_story::acknowledge(story);
  story.type("命").close_window();
  Outcome outcome = scenario::run_game(story);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("wordlink.dic").substr(95), play_story::entry_line("本命", "ほんめい") + "\x1a");
  EXPECT_FALSE(outcome.screen.conversion_on);
  EXPECT_TRUE(outcome.screen.cursor_on);
}

// A closed terminal, a logout and a Ctrl+C ask the program to quit as a closed window does.
class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, DuringAGameSavesWhatWasLearnedAndEndsWithExitCode0) {
  int idle = play_story::idle_passes_for_opening("日本");
  ASSERT_GE(idle, 0);
  Story story = learned_then(idle);
  play_story::acknowledge(story);
  story.type("命").signal(GetParam()).idle(3);
  Outcome outcome = scenario::run_game(story);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("wordlink.dic").substr(95), play_story::entry_line("本命", "ほんめい") + "\x1a");
  EXPECT_FALSE(outcome.screen.conversion_on);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGHUP, SIGTERM, SIGINT));

}  // namespace
