#pragma once
// What the platform needs of the host: implemented once by the SDL window and once by the
// scripted headless backend for tests; CMake links one of them.
#include <cstdint>

#include "platform/machine/mouse_interrupt.h"

namespace platform::host {

// Opens the window for the 640x400 screen; false when there is no display.
bool open_display();
void close_display();

// What the game is waiting for while the host is asked for input.
enum class Waiting {
  nothing,  // a quick look (the keyboard flush)
  mouse,    // a function-3 read of a polling loop
  key,      // the line editor, with an empty keyboard buffer
  busy,     // the platform waits for another program (a lock): input is taken, the game sees it
            // after the wait (a headless script does not move on)
};

// A timeout for poll: wait until the next event, however long that takes.
inline constexpr int until_event = -1;

// Takes the host's pending input into the machine (mouse, keys, committed text, pre-edit, quit
// request). When nothing is pending it waits for the next event: up to timeout_ms when that is
// positive, without limit when it is until_event, not at all when it is 0.
void poll(Waiting waiting, int timeout_ms);

// Ends a wait of poll at once; callable from any thread (the Windows console's handler).
void interrupt_wait();

// Shows the machine's screen (compose_frame); called by service_host when it changed. The steps
// from a drawing to the window are told in machine/detail/frame.h.
void present();

// Starts or stops the desktop's text input (the input method's conversion) and places its
// candidate window at a text cell.
void set_text_input(bool on);
void set_text_input_cell(int column, int row);

// Moves the host pointer's tip to a screen position (function 4), when the window has focus.
void warp_pointer(int x, int y);

// Milliseconds since start, for the cursor's blink and the game's clock. 64 bits: a count of 32
// would wrap after 49.7 days of running.
std::uint64_t ticks_ms();

// The mouse driver that answers function 0.
MouseDriverKind mouse_driver_kind();

// Called by fatal with its Shift-JIS message, once written to the console or standard error and
// before the program ends: where no terminal shows that (a Windows program started from its
// Start-menu entry), the host shows it itself. Does nothing where the desktop's launcher does.
void report_fatal(const char* sjis_message);

// Called by exit_program before the process ends.
void on_exit(int code);

}  // namespace platform::host
