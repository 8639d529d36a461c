#pragma once
// The headless backend's script: what the player does, step by step, in place of a window.
// Mouse steps are taken one per mouse read (function 3); typing steps when the line editor
// waits for a key. A script that runs out, or that the game ignores for too long, ends the
// program with script_failure_exit_code and a line on standard error saying what the game was
// waiting for; a stop step ends it with story_stopped_exit_code.
#include <string>
#include <vector>

#include "platform/machine/mouse_interrupt.h"

namespace platform::headless {

struct Action {
  enum class Kind {
    move,          // the pointer's tip to (x, y), in screen pixels
    press,         // buttons down (bit 0 left, bit 1 right)
    release,       // buttons up
    tap,           // press and release between two reads
    idle,          // nothing happens for one read
    type,          // UTF-8 text committed by the input method (no Enter)
    key,           // one key byte: enter_key or backspace_key (kept by an open composition), or any
                   // other byte straight into the keyboard buffer
    compose,       // UTF-8 pre-edit text of the input method ("" ends the composition), the
                   // characters before its cursor in x (-1: after the text) and of the segment
                   // being converted from there in y
    close_window,  // the player closes the window
    snapshot,      // record the screen under the name in text
    signal,        // the signal numbered x arrives (a closed terminal, a logout)
    stop,          // the story ends here: the game is stopped at its next wait
  };
  Kind kind = Kind::idle;
  int x = 0;
  int y = 0;
  int buttons = 0;
  std::string text;
};

// Exit codes of a scripted run, which the game itself never ends with.
inline constexpr int script_failure_exit_code = 97;  // the script could not go on
inline constexpr int story_stopped_exit_code = 98;   // the script reached its stop step

struct Script {
  MouseDriverKind driver = microsoft_mouse_driver;  // or NEC-style, or none at all
  bool display = true;                              // false: no window can be opened
  std::vector<Action> actions;
  std::string output_directory;  // snapshots and the state at exit are written here
  long stall_limit = 100000;     // mouse reads the game may make while the script wants to type
};

// Installs the script; called once before the program under test starts.
void install(const Script& script);

// Writes the current screen state under a name into the output directory.
void write_snapshot(const std::string& name);

}  // namespace platform::headless
