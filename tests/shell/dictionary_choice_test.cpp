#include "shell/dictionary_choice.h"

#include <gtest/gtest.h>

#include "support/play_story.h"
#include "support/scenario.h"

namespace {

using namespace play_story;
using scenario::Outcome;
using scenario::Screen;
using scenario::Story;

constexpr int outside_x = 20;
constexpr int outside_y = 380;
constexpr int frame_y = 226;  // on the frame below the second option

// Inside the player's reading field, which is drawn only after the choice.
bool boxes_drawn(const Screen& screen) {
  return screen.pixel(250, 290) == 1;
}

// The selection code keeps its value outside the dialog: a click outside does nothing after the
// pointer was last seen on the frame, and acts on the shared option when it was last seen there.
TEST(ChooseDictionary, HoverMessagesAndTheSelectionThatSurvivesLeavingTheDialog) {
  Story story;
  story.idle().move(outside_x, outside_y).snapshot("at_first");
  story.move(option_x, second_option_y).snapshot("on_personal").press(2).release(2).snapshot("right_pressed");
  story.move(option_x, frame_y).snapshot("on_frame").click(option_x, frame_y);
  story.move(outside_x, outside_y).click(outside_x, outside_y).snapshot("clicked_outside");
  story.move(option_x, first_option_y).snapshot("on_shared").move(outside_x, outside_y);
  story.click(outside_x, outside_y).snapshot("chosen");
  quit(story);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.snapshots.at("at_first").speech(), message_lines(21));
  EXPECT_EQ(outcome.snapshots.at("on_personal").speech(), message_lines(23));
  EXPECT_EQ(outcome.snapshots.at("right_pressed").speech(), message_lines(23));
  EXPECT_EQ(outcome.snapshots.at("on_frame").speech(), message_lines(21));
  EXPECT_EQ(outcome.snapshots.at("clicked_outside").speech(), message_lines(21));
  EXPECT_EQ(outcome.snapshots.at("on_shared").speech(), message_lines(22));
  for (const char* name : {"at_first", "right_pressed", "clicked_outside", "on_shared"}) {
    EXPECT_FALSE(boxes_drawn(outcome.snapshots.at(name))) << name;
  }
  EXPECT_TRUE(boxes_drawn(outcome.snapshots.at("chosen")));
  EXPECT_EQ(outcome.file("wordlink.dic"), default_dictionary::file());
}

// /F names the shared dictionary, but only once it is chosen.
TEST(ChooseDictionary, TheSharedOptionLoadsTheFileThatFNames) {
  Story story;
  choose_shared(story);
  quit(story);
  Outcome outcome = scenario::run_game(story, {"/fwords.dic"});
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("words.dic"), default_dictionary::file());
  EXPECT_FALSE(outcome.has_file("wordlink.dic"));
}

// The personal option asks for the name; a new player's dictionary starts with the defaults.
TEST(ChooseDictionary, ThePersonalOptionLoadsTheDictionaryNamedAfterThePlayer) {
  Story story;
  choose_personal(story, "たろう様");
  quit(story);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("たろう様.dic"), default_dictionary::file());
  EXPECT_FALSE(outcome.has_file("wordlink.dic"));
}

}  // namespace
