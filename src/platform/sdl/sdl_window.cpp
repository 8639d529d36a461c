// The window that shows the emulated screen, filling the window at any size.
#include <algorithm>
#include <string>

#include "platform/detail/host.h"
#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/host_text.h"
#include "platform/machine/detail/host_wait.h"
#include "platform/machine/detail/machine.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_scaling.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_title.h"
#include "platform/sdl/session_end.h"
#include "platform/sdl/x11_errors.h"

namespace platform {
namespace sdl {

WindowState& window_state() {
  static WindowState state;
  return state;
}

void toggle_full_screen() {
  WindowState& s = window_state();
  bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  s.must_present = true;
  touch_screen();
}

bool on_a_desktop() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (SDL_getenv("SDL_VIDEODRIVER")) return true;  // the player chose a driver on purpose
  return driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0 ||
                    SDL_strcmp(driver, "windows") == 0);
}

namespace {

// The largest whole-number scale at which the 640x400 screen fits the desktop's usable area.
int window_scale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
  return std::max(1, std::min(usable.w / screen_width, usable.h / screen_height));
}

}  // namespace
}  // namespace sdl

namespace host {

bool open_display() {
  // The window's class, which the desktop entry's StartupWMClass names, whatever the binary is called.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "mojitsunagi", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "mojitsunagi", 0);
  sdl::ignore_wakeups_to_gone_windows();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    write_host_text(stderr, std::string("mojitsunagi: ") + SDL_GetError() + "\n");
    return false;
  }
  if (!sdl::on_a_desktop()) {
    // Without a desktop SDL falls back to drivers that show nothing; the game would run unseen.
    write_host_text(stderr,
                    std::string("mojitsunagi: no desktop display to open a window on (video driver ") +
                        SDL_GetCurrentVideoDriver() + ")\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  sdl::choose_presentation();
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  sdl::WindowState& s = sdl::window_state();
  int scale = sdl::window_scale();
  s.window =
      SDL_CreateWindow("モジツナギ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                       screen_height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) return false;
  sdl::set_window_icon(s.window);
  if (!sdl::open_presentation()) return false;
  sdl::set_old_style_title(s.window);
  sdl::watch_session_end(s.window);
  // The game draws its own pointer.
  SDL_ShowCursor(SDL_DISABLE);
  return true;
}

void close_display() {
  sdl::WindowState& s = sdl::window_state();
  sdl::close_presentation();
  if (s.window) SDL_DestroyWindow(s.window);
  s = sdl::WindowState{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void present() {
  sdl::WindowState& s = sdl::window_state();
  if (!s.window || s.frame.empty()) return;
  compose_frame(s.frame.data(), cursor_phase_on());
  // The second change filter of the frame pipeline (machine/detail/frame.h).
  sdl::present_frame();
}

std::uint64_t ticks_ms() {
  return SDL_GetTicks64();
}

void on_exit(int /*code*/) {
  if (sdl::window_state().window) close_display();
  SDL_Quit();
}

}  // namespace host
}  // namespace platform
