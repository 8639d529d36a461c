// The window that shows the emulated screen, filling the window at any size.
#include <algorithm>
#include <cstdio>

#include "platform/detail/host.h"
#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/host_wait.h"
#include "platform/machine/detail/machine.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_scaling.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_title.h"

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
  return driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "mojitsunagi: %s\n", SDL_GetError());
    return false;
  }
  if (!sdl::on_a_desktop()) {
    // Without a desktop SDL falls back to drivers that show nothing; the game would run unseen.
    std::fprintf(stderr, "mojitsunagi: no desktop display to open a window on (video driver %s)\n",
                 SDL_GetCurrentVideoDriver());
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
  s.renderer = sdl::create_renderer(s.window);
  if (!s.renderer) return false;
  sdl::set_old_style_title(s.window);
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                screen_width, screen_height);
  if (!s.texture) return false;
  s.frame.assign(static_cast<std::size_t>(screen_width * screen_height), 0);
  s.pixels.assign(s.frame.size(), 0);
  // The game draws its own pointer.
  SDL_ShowCursor(SDL_DISABLE);
  return true;
}

void close_display() {
  sdl::WindowState& s = sdl::window_state();
  sdl::release_scaling();
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s = sdl::WindowState{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void present() {
  sdl::WindowState& s = sdl::window_state();
  if (!s.renderer) return;
  compose_frame(s.frame.data(), cursor_phase_on());
  // The second change filter of the frame pipeline (machine/detail/frame.h).
  if (!s.must_present && s.frame == s.shown) return;
  s.shown = s.frame;
  s.must_present = false;
  std::uint32_t lut[16];
  for (int n = 0; n < 16; ++n) {
    Rgb c = palette_colour(n);
    lut[n] = 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
  }
  for (std::size_t i = 0; i < s.frame.size(); ++i) s.pixels[i] = lut[s.frame[i] & 15];
  SDL_UpdateTexture(s.texture, nullptr, s.pixels.data(), screen_width * 4);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  sdl::draw_picture(s.renderer, s.texture);
  SDL_RenderPresent(s.renderer);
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
