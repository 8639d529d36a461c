#include "platform/sdl/sdl_title.h"

#include <SDL_syswm.h>

#include <string>
#include <string_view>

#include "platform/text/sjis_literal.h"

namespace platform::sdl {
namespace {

// ICCCM compound text of a Shift-JIS text of double-byte characters: JIS X 0208 designated to
// the right half (ESC $ ) B), each character as its JIS row and cell with the high bit set. Built
// here rather than by Xlib, whose choice of character set follows the process's locale (in the C
// locale it names the katakana as GB 2312, which a Japanese locale's window manager cannot read).
std::string compound_text(std::string_view sjis) {
  std::string out = "\x1b$)B";
  for (std::size_t i = 0; i + 1 < sjis.size(); i += 2) {
    unsigned lead = static_cast<unsigned char>(sjis[i]);
    unsigned trail = static_cast<unsigned char>(sjis[i + 1]);
    unsigned row = (lead - (lead >= 0xE0 ? 0xB0u : 0x70u)) * 2 - (trail < 0x9F ? 1u : 0u);
    unsigned cell = trail < 0x9F ? trail - (trail >= 0x80 ? 0x20u : 0x1Fu) : trail - 0x7Eu;
    out += static_cast<char>(row | 0x80u);
    out += static_cast<char>(cell | 0x80u);
  }
  return out;
}

}  // namespace

void set_old_style_title(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  std::string title = compound_text("モジツナギ"_sj);
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XA_WM_NAME, XInternAtom(display, "COMPOUND_TEXT", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  XFlush(display);
}

}  // namespace platform::sdl
