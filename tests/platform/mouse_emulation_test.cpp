/*
 * Calls the emulated mouse interrupt inside scripted scenarios and checks the registers it hands
 * back. A Story sets the driver kind and the mouse events, and the lambda runs inside the scenario
 * and writes registers to a file. The test compares that file's text once the run is over. Tests
 * of position and buttons go through run_reads, where each setup starts with function 0.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/machine/mouse_interrupt.h"
#include "support/scenario.h"

namespace {

using platform::MouseRegisters;
using scenario::Outcome;
using scenario::Story;

MouseRegisters call(int function, int bx = 0, int cx = 0, int dx = 0) {
  MouseRegisters r;
  r.ax = static_cast<std::uint16_t>(function);
  r.bx = static_cast<std::uint16_t>(bx);
  r.cx = static_cast<std::uint16_t>(cx);
  r.dx = static_cast<std::uint16_t>(dx);
  platform::mouse_interrupt(r);
  return r;
}

// Runs setup, then `reads` function-3 reads, and leaves one line "ax bx cx dx" per read in "reads"
// (a Microsoft-style driver leaves AX as it was).
Outcome run_reads(const Story& story, int reads, std::function<void()> setup) {
  return scenario::run(story, [reads, setup] {
    setup();
    std::ofstream out("reads");
    for (int i = 0; i < reads; ++i) {
      MouseRegisters r = call(3);
      // AX is printed signed and BX unsigned, so the same 0xFFFF appears as -1 in the first column
      // and 65535 in the second.
      out << static_cast<std::int16_t>(r.ax) << ' ' << r.bx << ' ' << r.cx << ' ' << r.dx << '\n';
    }
  });
}

TEST(MouseEmulation, ResetTellsTheDriverKinds) {
  for (auto [kind, ax, bx] :
       {std::tuple{platform::microsoft_mouse_driver, 0xFFFF, 2},
        std::tuple{platform::nec_mouse_driver, 0xFFFF, 0}, std::tuple{platform::no_mouse_driver, 0, -1}}) {
    Outcome outcome = scenario::run(Story{}.driver(kind), [] {
      MouseRegisters r = call(0);
      std::ofstream("reset") << r.ax << ' ' << static_cast<std::int16_t>(r.bx);
    });
    std::string expected = std::to_string(ax) + ' ' + std::to_string(bx);
    // Without a driver BX reads 0, the value call passed in, so this text replaces the one built
    // from the row's -1.
    if (kind == platform::no_mouse_driver) expected = "0 0";
    EXPECT_EQ(outcome.file("reset"), expected);
  }
}

TEST(MouseEmulation, ATapBetweenTwoReadsReadsAsDownOnce) {
  Outcome outcome = run_reads(Story{}.move(100, 50).tap(1).idle(), 2, [] { call(0); });
  EXPECT_EQ(outcome.file("reads"), "3 0 100 50\n3 1 100 50\n");
}

TEST(MouseEmulation, NecDriverReportsButtonsAsMinusOneInAxAndBx) {
  Outcome outcome =
      run_reads(Story{}.driver(platform::nec_mouse_driver).press(3).release(1), 2, [] { call(0); });
  // press(3) puts both buttons down and release(1) lifts only the one AX carries, so BX still
  // holds 65535 in the second read.
  EXPECT_EQ(outcome.file("reads"), "-1 65535 0 0\n0 65535 0 0\n");
}

TEST(MouseEmulation, RangeFunctionsBelongToTheirDriverKind) {
  auto setup = [] {
    call(0);
    call(7, 0, 0, 623);
    call(8, 0, 0, 383);
    call(16, 0, 10, 20);
    call(17, 0, 10, 20);
  };
  // Both kinds get the same four range calls, and each obeys its own pair: 639,399 stops at
  // 623,383 under functions 7 and 8, at 20,20 under 16 and 17.
  Outcome microsoft = run_reads(Story{}.move(639, 399), 1, setup);
  EXPECT_EQ(microsoft.file("reads"), "3 0 623 383\n");
  Outcome nec = run_reads(Story{}.driver(platform::nec_mouse_driver).move(639, 399), 1, setup);
  EXPECT_EQ(nec.file("reads"), "0 0 20 20\n");
}

TEST(MouseEmulation, PositionIsTheTipLessTheHotSpotAndSettingItMovesTheTip) {
  Outcome outcome = run_reads(Story{}.idle().move(200, 100), 2, [] {
    call(0);
    call(9, 4, 0);
    call(4, 0, 140, 350);
  });
  // The hot spot is (4, 0), so a tip moved to 200,100 reads as 200 - 4 = 196 and 100.
  EXPECT_EQ(outcome.file("reads"), "3 0 140 350\n3 0 196 100\n");
}

}  // namespace
