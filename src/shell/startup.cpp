#include "shell/startup.h"

#include "mouse/mouse_driver.h"
#include "platform/dos/program.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "widgets/images.h"

namespace shell {

void check_graphics_mode() {
  platform::open_graphics();
  if (platform::set_graphics_mode(platform::graphics_640x400) == 0) {
    platform::fatal(platform::FatalEnding::console, 1, "%s\a\n", "拡張グラフィックスが使えません。"_sj);
  }
  platform::set_text_cursor(0);
}

void check_mouse() {
  if (mouse::open_mouse() == 1) {
    platform::clear_screen(platform::clear_text | platform::clear_graphics);
    // Three strings, each followed by a line feed: the title, the drivers, the requirement. The
    // window closes at once; a player who started the game from a shell reads them there too.
    platform::fatal(platform::FatalEnding::console, 1, "%s\n%s\n%s\n", "モジツナギ Ver.1.00\n"_sj,
                    "\nNEC製　MOUSE.SYS　または、　ﾏｲｸﾛｿﾌﾄ製  MOUSE.COM\n"_sj, "が必要です。\n"_sj);
  }
  mouse::set_pointer_shape(4, 0, widgets::hand_pointer.data());
  mouse::set_pointer_position(140, 350);
}

}  // namespace shell
