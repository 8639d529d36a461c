#pragma once
// The keyboard side of the game's waits: keys typed while the game waited for the mouse are not
// taken for an answer.

namespace mouse {

// Discards every key waiting in the keyboard buffer (DOS function 06h until it finds none).
// Called by wait_click after the click, and by the name and word entries before they read a line.
void flush_keyboard();

}  // namespace mouse
