#pragma once
// The pointer that the game draws itself (the driver's cursor stays off), the polling that turns
// button states into single presses, and the click wait.
#include <cstdint>

namespace mouse {

// 1 while the pointer is on the screen; set_pointer_position redraws a shown pointer.
extern std::int16_t pointer_shown;

// Puts the pointer on the screen at the driver's position. Called only while it is hidden: a
// shown pointer would be saved together with its background.
void show_pointer();

// Takes the pointer off the screen, putting back what was under it; harmless when hidden.
void hide_pointer();

// Draws the pointer at the driver's current position, first taking it off where it was.
void redraw_pointer();

// Called while the platform waits for another program (a dictionary's lock), with waiting true on
// each pass and false once at the end: the pointer is on the screen and follows the mouse during
// the wait, so that the player sees the game alive, and a pointer the game had hidden is hidden
// again at the end (the screen as before). Reports nothing; a press waits for the next poll_mouse.
void follow_pointer(bool waiting);

// One poll of a waiting loop. left and right are 1 when this poll finds the button down for the
// first time since a poll found it up; x and y are the pointer's tip (hot spot included). A shown
// pointer follows the mouse, and is redrawn only when it moved.
void poll_mouse(std::int16_t& left, std::int16_t& right, std::int16_t& x, std::int16_t& y);

// What one poll_mouse reported.
struct MousePoll {
  std::int16_t left = 0, right = 0;  // 1 for a press reported on this poll
  std::int16_t x = 0, y = 0;         // the pointer's tip
};

// One pass of a waiting loop (the menu, the dialogs, the click wait): poll_mouse into a record.
MousePoll poll_once();

// Waits for a press of either button, then empties the keyboard buffer (keys typed meanwhile are
// lost). Called after a message that ends in "マウスのボタンを　おしてね。".
void wait_click();

}  // namespace mouse
