#include "shell/entry.h"

#include "mouse/pointer.h"
#include "platform/dos/command_line.h"
#include "platform/dos/program.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "shell/menu_loop.h"
#include "shell/options.h"
#include "shell/play_screen.h"
#include "shell/quit_dialog.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/window_close.h"
#include "words/dictionary_file.h"
#include "words/word_list.h"

namespace shell {

void run(int argc, char** argv) {
  platform::open_console();
  check_graphics_mode();
  platform::set_quit_handler(handle_window_close);
  // A save that waits for another window's lock keeps the window alive meanwhile.
  platform::set_busy_handler(mouse::follow_pointer);
  check_mouse();
  platform::fep_open();
  read_options(platform::game_arguments(argc, argv));
  words::word_list.next = nullptr;
  words::word_list.prev = nullptr;
  for (;;) {
    draw_play_screen();
    words::load_dictionary();
    mouse::show_pointer();
    run_menu_loop();
    mouse::hide_pointer();
    QuitAnswer answer = ask_quit();
    // Either answer tries once more what the file still lacks: a change of player keeps the rest
    // for this file, and a quit that cannot write it names it and ends with exit code 1.
    bool all_saved = true;
    if (answer == quit_game) {
      all_saved = words::save_before_quit();
    } else {
      words::keep_unsaved_entries();
    }
    words::clear_list(&words::word_list);
    mouse::hide_pointer();
    if (answer == quit_game) shut_down(all_saved ? 0 : 1);
  }
}

}  // namespace shell
