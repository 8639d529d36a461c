#pragma once
// The two arguments every desktop program answers, beside the game's own options.

namespace platform {

// Called by main before anything else: when an argument is exactly --help (or --version), prints
// the usage in the terminal's language (or the version) on standard output and answers the exit
// code main ends with (0, or 1 when standard output failed), before any window opens. Answers -1
// otherwise, leaving every argument to the game.
int answer_help_or_version(int argc, char** argv);

}  // namespace platform
