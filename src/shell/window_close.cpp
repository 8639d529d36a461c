#include "shell/window_close.h"

#include "shell/shutdown.h"
#include "words/dictionary_file.h"

namespace shell {
namespace {

// True from load_dictionary to clear_list: only then does the word list belong to a file.
bool dictionary_loaded = false;

}  // namespace

void set_dictionary_loaded(bool loaded) {
  dictionary_loaded = loaded;
}

void handle_window_close() {
  // Compounds learned or taught since the last save reach the file before the game ends.
  if (dictionary_loaded) words::save_new_entries();
  shut_down();
}

}  // namespace shell
