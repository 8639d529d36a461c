#pragma once
// Kana-kanji conversion of the desktop's input method, switched on only while the player types.

namespace platform {

// Once at start-up: records the conversion state found and switches conversion off. Answers the
// kind of input method (1: the desktop's).
int fep_open();

// Conversion on for the following line input; answers the state that was in force before.
int fep_on();

// Conversion off again; answers the state that was in force before.
int fep_off();

// Once at exit: puts the start state back.
void fep_close();

}  // namespace platform
