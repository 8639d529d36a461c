#include <cstdio>
#include <string>

#include "platform/detail/host.h"
#include "platform/machine/detail/font.h"
#include "platform/machine/detail/host_text.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"

namespace platform {

// The LIO work area that these take and give back has no counterpart here: the screen is the
// machine record, there from the start. They stay so that start-up and shut-down keep their order.
void open_graphics() {}

void close_graphics() {}

int set_graphics_mode(int mode) {
  Machine& m = machine();
  if (mode == default_screen_mode) {
    if (m.graphics_mode) host::close_display();
    m.graphics_mode = false;
    return 1;
  }
  if (mode != graphics_640x400) return 0;
  if (!load_font()) {
    // Without glyphs there is no screen to show; say which file is missing and where it comes from.
    write_host_text(stderr, std::string("mojitsunagi: フォント ") + font_file_path() +
                                " がありません（Debian の unifont パッケージにあります）\n");
    return 0;
  }
  if (!host::open_display()) return 0;
  m.graphics_mode = true;
  touch_screen();
  return 1;
}

}  // namespace platform
