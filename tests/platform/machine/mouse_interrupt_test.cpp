/*
 * Checks the emulated mouse driver through its register interface, for the Microsoft kind, the NEC
 * kind and no driver. The Story scripts the mouse and selects the driver, while the program under
 * test calls platform::mouse_interrupt and reports the registers it gets back. Most tests go
 * through run_reads, whose setup runs before the first read, so resets, ranges and cursor settings
 * are already in force.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/machine/mouse_interrupt.h"
#include "support/scenario.h"

namespace {

using platform::MouseRegisters;
using scenario::Outcome;
using scenario::Story;

// Registers that are not passed go in as 0, and the returned copy holds whatever the driver left.
// A register it does not touch therefore reads back as its input.
MouseRegisters call(int function, int bx = 0, int cx = 0, int dx = 0) {
  MouseRegisters r;
  r.ax = static_cast<std::uint16_t>(function);
  r.bx = static_cast<std::uint16_t>(bx);
  r.cx = static_cast<std::uint16_t>(cx);
  r.dx = static_cast<std::uint16_t>(dx);
  platform::mouse_interrupt(r);
  return r;
}

// Runs setup, then `reads` function-3 reads, and reports the registers of each as "read N":
// "ax bx cx dx" (a Microsoft-style driver leaves AX as it was).
Outcome run_reads(const Story& story, int reads, std::function<void()> setup) {
  return scenario::run(story, [reads, setup] {
    setup();
    for (int i = 1; i <= reads; ++i) {
      // AX is printed signed and BX unsigned, so the same 0xFFFF shows as -1 in the first place
      // and 65535 in the second. An untouched AX shows the function number, 3.
      MouseRegisters r = call(platform::mouse_read);
      scenario::report("read " + std::to_string(i), std::to_string(static_cast<std::int16_t>(r.ax)) + ' ' +
                                                        std::to_string(r.bx) + ' ' + std::to_string(r.cx) +
                                                        ' ' + std::to_string(r.dx));
    }
  });
}

TEST(MouseEmulation, ResetTellsTheDriverKinds) {
  for (auto [kind, ax, bx] :
       {std::tuple{platform::microsoft_mouse_driver, 0xFFFF, 2},
        std::tuple{platform::nec_mouse_driver, 0xFFFF, 0}, std::tuple{platform::no_mouse_driver, 0, -1}}) {
    Outcome outcome = scenario::run(Story{}.driver(kind), [] {
      MouseRegisters r = call(platform::mouse_reset);
      scenario::report("ax", r.ax);
      scenario::report("bx", static_cast<std::int16_t>(r.bx));
    });
    SCOPED_TRACE("driver kind " + std::to_string(kind));
    EXPECT_EQ(outcome.reported("ax"), std::to_string(ax));
    // Without a driver nothing answers BX: it stays as the call left it.
    EXPECT_EQ(outcome.reported("bx"), std::to_string(kind == platform::no_mouse_driver ? 0 : bx));
  }
}

TEST(MouseEmulation, ATapBetweenTwoReadsReadsAsDownOnce) {
  // Read 1 has the new position but no button. The tap shows up in read 2 as BX 1.
  Outcome outcome = run_reads(Story{}.move(100, 50).tap(1).idle(), 2, [] { call(platform::mouse_reset); });
  EXPECT_EQ(outcome.reported("read 1"), "3 0 100 50");
  EXPECT_EQ(outcome.reported("read 2"), "3 1 100 50");
}

TEST(MouseEmulation, NecDriverReportsButtonsAsMinusOneInAxAndBx) {
  // press(3) holds both buttons and release(1) lets go of the one reported in AX, so AX falls to 0
  // while BX stays at 65535.
  Outcome outcome = run_reads(Story{}.driver(platform::nec_mouse_driver).press(3).release(1), 2,
                              [] { call(platform::mouse_reset); });
  EXPECT_EQ(outcome.reported("read 1"), "-1 65535 0 0");
  EXPECT_EQ(outcome.reported("read 2"), "0 65535 0 0");
}

TEST(MouseEmulation, RangeFunctionsBelongToTheirDriverKind) {
  // Both kinds of range call are made under each driver, with the minimum in CX and the maximum in
  // DX. A Microsoft driver that obeyed the later NEC calls would stop at 20 instead of 623 and
  // 383.
  auto setup = [] {
    call(platform::mouse_reset);
    call(platform::microsoft_x_range, 0, 0, 623);
    call(platform::microsoft_y_range, 0, 0, 383);
    call(platform::nec_x_range, 0, 10, 20);
    call(platform::nec_y_range, 0, 10, 20);
  };
  Outcome microsoft = run_reads(Story{}.move(639, 399), 1, setup);
  EXPECT_EQ(microsoft.reported("read 1"), "3 0 623 383");
  Outcome nec = run_reads(Story{}.driver(platform::nec_mouse_driver).move(639, 399), 1, setup);
  EXPECT_EQ(nec.reported("read 1"), "0 0 20 20");
}

TEST(MouseEmulation, PositionIsTheTipLessTheHotSpotAndSettingItMovesTheTip) {
  Outcome outcome = run_reads(Story{}.idle().move(200, 100), 2, [] {
    call(platform::mouse_reset);
    // With a hot spot of (4, 0), setting position 140 puts the tip at x 144, and the position
    // still reads 140. Moving the tip to x 200 then reads as 200 - 4 = 196.
    call(platform::mouse_define_cursor, 4, 0);
    call(platform::mouse_set_position, 0, 140, 350);
  });
  EXPECT_EQ(outcome.reported("read 1"), "3 0 140 350");
  EXPECT_EQ(outcome.reported("read 2"), "3 0 196 100");
}

}  // namespace
