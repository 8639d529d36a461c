/*
 * Undoes the screen and input settings before closing the services behind them; the exit comes
 * last because it never returns.
 */
#include "shell/shutdown.h"

#include "platform/dos/program.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"

namespace shell {

void shut_down(int exit_code) {
  platform::set_text_cursor(1);
  platform::set_graphics_mode(platform::default_screen_mode);
  platform::fep_close();
  platform::close_console();
  platform::close_graphics();
  platform::exit_program(exit_code);
}

}  // namespace shell
