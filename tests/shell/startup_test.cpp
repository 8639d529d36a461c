/*
 * Starts the whole game without the graphics mode, then without a mouse driver, and checks that
 * each ends with exit code 1 and leaves its message both on standard output and on the text
 * screen.
 */
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

TEST(Startup, WithoutTheGraphicsModeSaysSoAndEndsWithExitCode1) {
  Outcome outcome = scenario::run_game(Story{}.no_display());
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.standard_output, "拡張グラフィックスが使えません。\a\n");
  EXPECT_EQ(outcome.screen.row(1), "拡張グラフィックスが使えません。");
}

TEST(Startup, WithoutAMouseDriverShowsTheBannerOnAClearedScreenAndEndsWithExitCode1) {
  Outcome outcome = scenario::run_game(Story{}.driver(platform::no_mouse_driver));
  EXPECT_EQ(outcome.exit_code, 1);
  std::vector<std::string> rows;
  // Rows count from 1; reading eight takes in the two that must stay empty below the last line.
  for (int r = 1; r <= 8; ++r) rows.push_back(outcome.screen.row(r));
  EXPECT_EQ(rows, (std::vector<std::string>{"モジツナギ Ver.1.00", "", "",
                                            "NEC製　MOUSE.SYS　または、　ﾏｲｸﾛｿﾌﾄ製  MOUSE.COM", "",
                                            "が必要です。", "", ""}));
  EXPECT_EQ(outcome.standard_output,
            "モジツナギ Ver.1.00\n\n\nNEC製　MOUSE.SYS　または、　ﾏｲｸﾛｿﾌﾄ製  MOUSE.COM\n\nが必要です。\n\n");
  EXPECT_FALSE(outcome.screen.conversion_on);
  // Every seventh pixel both ways is sampled, 58 × 92 points, and ASSERT stops at the first that
  // is set.
  for (int y = 0; y < 400; y += 7) {
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(outcome.screen.pixel(x, y), 0) << "graphics cleared";
  }
}

}  // namespace
