#include "shell/startup.h"

#include <string>

#include "mouse/mouse_driver.h"
#include "platform/dos/program.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "widgets/images.h"

namespace shell {

void check_graphics_mode() {
  platform::open_graphics();
  if (platform::set_graphics_mode(85) == 0) {
    platform::print_dos_message("拡張グラフィックスが使えません。\a\n"_sj);
    platform::exit_program(1);
  }
  platform::set_text_cursor(0);
}

void check_mouse() {
  if (mouse::open_mouse() == 1) {
    platform::clear_screen(3);
    // Three strings, each followed by a line feed: the title, the drivers, the requirement.
    const char* banner[] = {
        "モジツナギ Ver.1.00\n"_sj,
        "\nNEC製　MOUSE.SYS　または、　ﾏｲｸﾛｿﾌﾄ製  MOUSE.COM\n"_sj,
        "が必要です。\n"_sj,
    };
    for (const char* part : banner) {
      platform::console_printf("%s\n", part);
      // The window closes at once; a player who started the game from a shell reads it there.
      platform::tell_terminal((std::string(part) + "\n").c_str());
    }
    platform::exit_program(1);
  }
  mouse::set_pointer_shape(4, 0, widgets::hand_pointer.data());
  mouse::set_pointer_position(140, 350);
}

}  // namespace shell
