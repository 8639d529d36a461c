#include "shell/window_close.h"

#include "shell/shutdown.h"
#include "words/dictionary_file.h"

namespace shell {

void handle_window_close() {
  // Compounds learned or taught since the last save reach their files before the game ends, or
  // are named on standard error.
  shut_down(words::save_before_quit() ? 0 : 1);
}

}  // namespace shell
