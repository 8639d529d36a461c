/*
 * Drives the main menu with a scripted pointer and checks which message each position brings up
 * and which clicks act. Each script first gets past the dictionary choice, then moves or clicks
 * and takes snapshots, and ends by closing the window or by quitting through the menu. Nothing
 * runs until scenario::run_game receives the finished script.
 */
#include <gtest/gtest.h>

#include "support/play_story.h"

namespace {

using scenario::Outcome;
using scenario::Story;

using play_story::message_lines;

Story in_the_menu() {
  Story story;
  play_story::choose_shared(story);
  return story;
}

// The edge itself counts as outside. Around the start button's middle at (144, 344), the points 96
// and 192 lie 48 to either side and 329 and 359 lie 15 above and below, and all four bring message
// 3.
TEST(MenuLoop, EachButtonShowsItsMessageAndNoButtonShowsMessage3) {
  Story story = in_the_menu();
  story.move(144, 344).snapshot("start").move(272, 344).snapshot("quit").move(400, 344).snapshot("teach");
  story.move(300, 250)
      .snapshot("none")
      .move(96, 344)
      .snapshot("left_edge")
      .move(192, 344)
      .snapshot("right_edge");
  story.move(144, 329).snapshot("top_edge").move(144, 359).snapshot("bottom_edge").close_window();
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("start").speech(), message_lines(0));
  EXPECT_EQ(outcome.snapshots.at("quit").speech(), message_lines(1));
  EXPECT_EQ(outcome.snapshots.at("teach").speech(), message_lines(2));
  for (const char* name : {"none", "left_edge", "right_edge", "top_edge", "bottom_edge"}) {
    EXPECT_EQ(outcome.snapshots.at(name).speech(), message_lines(3)) << name;
  }
}

TEST(MenuLoop, AClickOnAButtonsEdgeOrWithTheRightButtonDoesNothing) {
  Story story = in_the_menu();
  story.idle().click(96, 344).idle().snapshot("edge");
  story.move(144, 344).press(2).release(2).idle().snapshot("right");
  story.close_window();
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("edge").speech(), message_lines(3));
  // The pointer still rests on the start button, so its hover message is expected even though the
  // press did nothing.
  EXPECT_EQ(outcome.snapshots.at("right").speech(), message_lines(0));
  // A game would show the computer's compound from this cell on.
  EXPECT_EQ(outcome.snapshots.at("right").text(28, 7, 20), std::string(20, ' ')) << "no game began";
  EXPECT_EQ(outcome.file("wordlink.dic").size(), 96u);
}

TEST(MenuLoop, QuitSavesFirstThenAsksAndQuittingEndsWithExitCode0) {
  // A file without its end mark gains one from the save that もうやめる makes before asking.
  std::string dictionary = play_story::entry_line("日本", "にっぽん");
  Story story;
  story.file("wordlink.dic", dictionary);
  play_story::choose_shared(story);
  play_story::click_menu(story, play_story::quit_x).idle(2).snapshot("asking");
  // The second option of the question confirms quitting, so this script needs no close_window to
  // end.
  story.idle().click(play_story::option_x, play_story::second_option_y);
  Outcome outcome = scenario::run_game(story);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("asking").speech(), message_lines(25));
  EXPECT_EQ(outcome.file("wordlink.dic"), dictionary + "\x1a");
  EXPECT_TRUE(outcome.screen.cursor_on) << "shut-down shows the text cursor again";
  EXPECT_FALSE(outcome.screen.conversion_on);
}

}  // namespace
