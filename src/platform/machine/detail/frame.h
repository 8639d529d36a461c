#pragma once
// The frame pipeline: how a drawing operation becomes a picture in the window, and how what the
// player does comes back to the game. The picture itself is composed here; the steps, in order:
//
// 1. Drawing. Every display operation (machine/display/, the console, the line editor) writes the
//    machine record (machine/detail/machine.h): graphics pixels, text cells, cursor, pre-edit.
//    Nothing is shown yet. An operation that changes what a monitor would show calls
//    touch_screen(), which counts the change in Machine::screen_changes; the text writers compare
//    the cells a character can change before and after (machine/detail/text_cells.cpp), so the
//    speech that the menu rewrites on every pass counts as no change.
// 2. Waiting. The game's waits are platform calls: a function-3 mouse read
//    (machine/mouse_interrupt.cpp), the line editor wanting a key and the keyboard flush
//    (machine/line_input.cpp). Each calls service_host (machine/detail/host_wait.h), the one place
//    where the platform waits for the host. A mouse read that finds no new input after a pass
//    that drew nothing, and a key wait on an empty keyboard, sleep until the host's next event
//    (or the cursor's next blink while it is shown): an idle game is woken by nothing. The menu
//    reads the clock (dos/clock.h) to draw the random numbers of the passes it slept through.
// 3. First change filter, the counter. service_host presents only when screen_changes moved since
//    the last frame or the blinking cursor changed phase, once the game is about to sleep (or a
//    change has waited a frame), and at most once a 60 Hz frame; an idle menu composes nothing.
//    A step that can outlast a frame (the dictionary's load, a game's preparation, the computer's
//    search) is preceded by show_screen_now (machine/display.h), which presents at once, so
//    that the message put up for it is seen while it runs.
// 4. Composing. host::present (detail/host.h) calls compose_frame below: the graphics with the
//    text screen over them, the function-key line, the pre-edit text (underlined, the segment
//    being converted reversed, no wider than the field's room) and the cursor, one palette
//    number a pixel.
// 5. Second change filter, the picture. The window (sdl/sdl_renderer.cpp) compares the composed
//    frame with the one it showed last and sends only the rectangles that differ
//    (sdl/picture_draw.h), or the whole picture after the desktop exposed or resized the window.
//    Both filters are needed: the counter is cheap but counts every write, also those that leave
//    the picture as it was (the pointer taken off and put back on the same spot, a panel drawn
//    again over itself); only the composed picture can tell, and it costs a composition, which
//    the counter spares an idle game.
// 6. Presenting. The window turns palette numbers into 32-bit colours and draws the picture to
//    fill the window with its shape kept (on X11 itself, into the window's own surface, only the
//    changed rectangles, sdl/picture_draw.cpp; elsewhere through SDL's renderer,
//    sdl/sdl_scaling.cpp; sdl/sdl_screenshot.cpp saves the same composed frame). The headless
//    host shows nothing; it composes frames only for the tests' snapshots
//    (headless/host_headless.cpp).
// 7. Input coming back. In the same service_host call, host::poll takes the host's pending events
//    into the machine record: the pointer's position and buttons (MouseState, with a latch for a
//    press shorter than a poll), committed text as Shift-JIS bytes in the keyboard buffer, the
//    input method's pre-edit with its cursor and segment, Enter and Backspace unless a
//    composition keeps them (both hosts through machine/detail/typing.h), a quit request; each
//    counts in Machine::input_changes. The game
//    sees them only through its calls: function 3 (machine/mouse_interrupt.cpp), read_line and DOS
//    function 06h (machine/line_input.cpp). A quit request runs the program's answer from
//    inside the wait: the shell's quit handler, which dos/program.cpp set at start-up.
#include <cstdint>

namespace platform {

// Called by a host whenever it presents or snapshots the screen: fills out with 640x400 palette
// numbers, the graphics with the text screen over it, the cursor and the pre-edit text.
// cursor_phase_on says whether the blinking cursor is lit in this frame.
void compose_frame(std::uint8_t* out, bool cursor_phase_on);

}  // namespace platform
