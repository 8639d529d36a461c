#include "rules/teaching.h"

#include <gtest/gtest.h>

#include "support/play_story.h"
#include "support/scenario.h"

namespace {

using namespace play_story;
using scenario::Outcome;
using scenario::Story;

// おしえる three times: a known compound (message 13, a click), an empty line (nothing said, the
// file untouched), a new compound (saved at once), and that compound again (known now). The
// script then ends in the menu, so only the teaching itself can have saved.
TEST(TeachFromMenu, KnownIsRefusedEmptyIsSilentNewIsSavedAtOnce) {
  Story story;
  choose_shared(story);
  click_menu(story, teach_x);
  answer(story, "入口", "いりぐち").snapshot("known");
  acknowledge(story);
  click_menu(story, teach_x).line("").snapshot("silent");
  click_menu(story, teach_x);
  answer(story, "山道", "やまみち").snapshot("taught");
  click_menu(story, teach_x);
  answer(story, "山道", "やまみち").snapshot("taught_before");
  acknowledge(story);
  story.stop();
  Outcome outcome = scenario::run_game(story);
  ASSERT_TRUE(outcome.stopped()) << "exit code " << outcome.exit_code;
  EXPECT_EQ(outcome.snapshots.at("known").speech(), message_lines(13));
  EXPECT_EQ(outcome.snapshots.at("silent").speech(), message_lines(2)) << "only the menu's invitation";
  EXPECT_FALSE(outcome.snapshots.at("silent").conversion_on);
  EXPECT_EQ(outcome.snapshots.at("taught").speech(), message_lines(20))
      << "a new compound is taken without a word";
  EXPECT_EQ(outcome.snapshots.at("taught_before").speech(), message_lines(13));
  EXPECT_EQ(outcome.file("wordlink.dic"),
            default_dictionary::lines() + entry_line("山道", "やまみち") + "\x1A");
}

}  // namespace
