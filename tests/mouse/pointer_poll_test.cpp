/*
 * Plays scripted button and movement steps through mouse::poll_once and mouse::wait_click and
 * checks what they answer. Each poll takes the next step of the Story, so the number of polls has
 * to match the script. The PollMouse tests run once per driver, with the same expected values for
 * both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mouse/mouse_setup.h"
#include "mouse/pointer.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/line_input.h"
#include "support/scenario.h"

namespace {

using scenario::Outcome;
using scenario::Story;

// Polls once per scripted step; answers the presses of each poll, left then right ("10": a left
// press), polls apart by spaces.
std::string buttons_seen(platform::MouseDriverKind driver, const std::function<void(Story&)>& steps,
                         int polls) {
  Story story;
  story.driver(driver);
  steps(story);
  Outcome outcome = scenario::run(story, [polls] {
    mouse_test::start_mouse();
    std::string seen;
    for (int i = 0; i < polls; ++i) {
      mouse::MousePoll poll = mouse::poll_once();
      seen += (i == 0 ? "" : " ") + std::to_string(poll.left) + std::to_string(poll.right);
    }
    scenario::report("presses by poll", seen);
  });
  EXPECT_EQ(outcome.exit_code, 0) << outcome.error_output;
  return outcome.reported("presses by poll");
}

struct PressCase {
  const char* name;
  // A function rather than a finished Story, so that buttons_seen can add the same steps to a
  // fresh Story for each driver.
  std::function<void(Story&)> steps;
  int polls;
  std::string expected;
};

class PollMouse : public ::testing::TestWithParam<platform::MouseDriverKind> {};

TEST_P(PollMouse, ReportsEachPressOnceAndOnlyAfterTheButtonWasSeenUp) {
  // Button 1 is left, 2 right, 3 both. In the first case the button is down at polls 1 and 2, up
  // at 3 and down again at 4, so only poll 4 answers 10. In the third, the right button stays down
  // after release(1), so the last poll gives 10, not 11.
  const std::vector<PressCase> cases = {
      {"held at the first poll", [](Story& s) { s.press(1).idle().release(1).press(1).idle(2); }, 6,
       "00 00 00 10 00 00"},
      {"right held down", [](Story& s) { s.idle().press(2).idle(2).release(2).press(2); }, 6,
       "00 01 00 00 00 01"},
      {"both buttons on one poll", [](Story& s) { s.idle().press(3).idle().release(1).press(1); }, 5,
       "00 11 00 00 10"},
      {"a tap between two polls still counts", [](Story& s) { s.idle().tap(1).idle().tap(2); }, 4,
       "00 10 00 01"},
  };
  for (const PressCase& c : cases) {
    EXPECT_EQ(buttons_seen(GetParam(), c.steps, c.polls), c.expected) << c.name;
  }
}

TEST_P(PollMouse, AddsTheHotSpotAndKeepsTheFingertipWithin4And0To627And383) {
  Story story;
  // Moves are in fingertip coordinates, and the limits are the corner's range plus the hot spot: 0
  // + 4 = 4 to 623 + 4 = 627 across, 0 to 383 down. The last move breaks a limit on each axis: 3
  // becomes 4 and 390 becomes 383.
  story.driver(GetParam()).move(1000, 1000).move(-50, -50).move(320, 200).move(3, 390);
  Outcome outcome = scenario::run(story, [] {
    mouse_test::start_mouse();
    for (int i = 1; i <= 4; ++i) {
      mouse::MousePoll poll = mouse::poll_once();
      scenario::report("tip after move " + std::to_string(i),
                       std::to_string(poll.x) + "," + std::to_string(poll.y));
    }
  });
  EXPECT_EQ(outcome.reported("tip after move 1"), "627,383");
  EXPECT_EQ(outcome.reported("tip after move 2"), "4,0");
  EXPECT_EQ(outcome.reported("tip after move 3"), "320,200");
  EXPECT_EQ(outcome.reported("tip after move 4"), "4,383");
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, PollMouse,
                         ::testing::Values(platform::microsoft_mouse_driver, platform::nec_mouse_driver),
                         [](const ::testing::TestParamInfo<platform::MouseDriverKind>& info) {
                           // GoogleTest puts this suffix into the test names, so it must be unique
                           // for each driver and free of spaces and dashes.
                           return info.param == platform::microsoft_mouse_driver ? std::string("Microsoft")
                                                                                 : std::string("Nec");
                         });

TEST(WaitClick, ReturnsOnEitherButtonAndThrowsAwayTheKeysTypedMeanwhile) {
  for (int button : {1, 2}) {
    Outcome outcome = scenario::run(Story{}.idle(2).press(button), [] {
      mouse_test::start_mouse();
      // Queued before the wait starts, so that wait_click has keys to throw away.
      for (char c : std::string("abc")) platform::machine().keyboard.push_back(static_cast<std::uint8_t>(c));
      mouse::wait_click();
      scenario::report("reads", static_cast<long long>(platform::machine().input_changes));
      scenario::report("key left", platform::dos_console_input());
    });
    EXPECT_EQ(outcome.exit_code, 0) << outcome.error_output;
    // Two idle reads and the one that brings the press, which ends the wait at once.
    EXPECT_EQ(outcome.reported("reads"), "3") << "button " << button;
    EXPECT_EQ(outcome.reported("key left"), "0") << "button " << button;
  }
}

}  // namespace
