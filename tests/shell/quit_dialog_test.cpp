#include "shell/quit_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/play_story.h"
#include "support/scenario.h"

namespace {

using namespace play_story;
using scenario::Outcome;
using scenario::Screen;
using scenario::Story;

// The pixels of the player's name column.
std::vector<int> name_column(const Screen& screen) {
  std::vector<int> pixels;
  for (int y = 201; y <= 306; ++y) {
    for (int x = 40; x <= 72; ++x) pixels.push_back(screen.pixel(x, y));
  }
  return pixels;
}

// The dialog cannot be left without an answer: neither a click on its frame, nor a right click on
// an option, nor a click outside after the pointer crossed the frame.
TEST(AskQuit, OnlyAClickOnAnOptionAnswers) {
  Story story;
  choose_shared(story);
  click_menu(story, quit_x).idle().move(option_x, 226).snapshot("on_frame").click(option_x, 226);
  story.move(option_x, first_option_y).snapshot("on_change").press(2).release(2);
  story.move(option_x, 226).move(20, 380).click(20, 380);
  story.move(option_x, second_option_y).snapshot("on_quit").click(option_x, second_option_y);
  Outcome outcome = scenario::run_game(story);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("on_frame").speech(), message_lines(25));
  EXPECT_EQ(outcome.snapshots.at("on_change").speech(), message_lines(26));
  EXPECT_EQ(outcome.snapshots.at("on_quit").speech(), message_lines(27));
  EXPECT_EQ(outcome.file("wordlink.dic"), default_dictionary::file());
}

// たろう teaches 山道 into his own dictionary and hands over: the rows over the dialog are erased,
// the next player gets a fresh screen and the choice again, and the shared dictionary brings back
// "あなた　" down the name column.
TEST(AskQuit, AChangeOfPlayerStartsOverWithAFreshScreen) {
  Story first;
  choose_shared(first).idle().snapshot("shared_player");
  quit(first);
  Outcome reference = scenario::run_game(first);
  ASSERT_EQ(reference.exit_code, 0);

  Story story;
  choose_personal(story, "たろう").idle().snapshot("taro");
  click_menu(story, teach_x);
  answer(story, "山道", "やまみち");
  click_menu(story, quit_x).idle().snapshot("asked").click(option_x, first_option_y);
  story.idle().snapshot("next_player").click(option_x, first_option_y).idle().snapshot("shared_player");
  quit(story);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("たろう.dic"),
            default_dictionary::lines() + entry_line("山道", "やまみち") + "\x1A");
  EXPECT_EQ(outcome.file("wordlink.dic"), default_dictionary::file());

  const Screen& asked = outcome.snapshots.at("asked");
  for (int row = 7; row <= 16; ++row) EXPECT_EQ(asked.text(1, row, 55), std::string(55, ' ')) << row;
  EXPECT_EQ(asked.text(28, 18, 8), "やまみち") << "below the dialog the text stays";

  const Screen& next = outcome.snapshots.at("next_player");
  EXPECT_EQ(next.speech(), message_lines(22)) << "the pointer rests where the shared option is again";
  EXPECT_EQ(next.row(18), "");
  EXPECT_NE(next.pixel(250, 290), 1) << "the boxes come after the choice";

  EXPECT_NE(name_column(outcome.snapshots.at("taro")), name_column(reference.snapshots.at("shared_player")));
  EXPECT_EQ(name_column(outcome.snapshots.at("shared_player")),
            name_column(reference.snapshots.at("shared_player")));
}

}  // namespace
