#include "shell/play_screen.h"

#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/play_story.h"
#include "support/scenario.h"

namespace {

using namespace play_story;
using scenario::Outcome;
using scenario::Story;

// Out of the way of everything drawn, so that the pictures show the pointer where it harms none.
constexpr int rest_x = 620;
constexpr int rest_y = 390;

// One run shows all four: the choice over the partly drawn screen, the name entry, the play
// screen with たろう down the name column, and the quit dialog over it.
TEST(PlayScreen, LooksAsItShould) {
  Story story;
  story.idle().move(rest_x, rest_y).snapshot("dictionary_choice");
  story.click(option_x, second_option_y).type("たろう").snapshot("name_entry").key(platform::enter_key);
  story.idle().move(rest_x, rest_y).snapshot("play_screen");
  click_menu(story, quit_x).idle().move(rest_x, rest_y).snapshot("quit_dialog");
  story.click(option_x, second_option_y);
  Outcome outcome = scenario::run_game(story);
  ASSERT_EQ(outcome.exit_code, 0);
  const scenario::Screen& play = outcome.snapshots.at("play_screen");
  EXPECT_EQ(play.row(2), "   ミライカイ 【モジツナギ】Ver.1.00");
  EXPECT_FALSE(play.function_key_line);
  for (const char* name : {"dictionary_choice", "name_entry", "play_screen", "quit_dialog"}) {
    EXPECT_TRUE(golden::matches(name, outcome.snapshots.at(name).frame)) << name;
  }
}

}  // namespace
