// How the frame reaches the window. On X11, drawn by us straight into the window's own surface
// (the X server's shared-memory image), and only where the frame changed: a 640x400 frame that
// changes a few times a second needs no GPU, and on machines without one (virtual machines, remote
// desktops, Xvfb) the accelerated path would load a software OpenGL driver, a tenth of a second
// and tens of megabytes before the first frame; a pointer moved at 60 Hz redraws and sends a
// few hundred pixels a frame instead of the window. On Wayland, where SDL2 draws even the
// window's surface through OpenGL, the same into shared-memory buffers of our own
// (wayland_buffers.h). On Windows, the same into the window's GDI bitmap: SDL's renderer there is
// Direct3D, which Wine makes of OpenGL, and with a software OpenGL driver that alone is more than a
// second before the first frame. Other desktops, or a compositor without shared memory, keep SDL's
// own renderer, which gets the whole frame.
#include <algorithm>
#include <cstring>

#include "platform/machine/detail/machine.h"
#include "platform/sdl/sdl_scaling.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/wayland_buffers.h"

namespace platform::sdl {
namespace {

// The desktops whose window surface is memory of ours that reaches the window without a GPU.
bool draws_on_window_surface() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "windows") == 0);
}

void present_with_renderer(WindowState& s) {
  if (!s.shown.empty() && !s.must_present && s.frame == s.shown) return;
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
  draw_picture(s.renderer, s.texture);
  SDL_RenderPresent(s.renderer);
}

void present_on_surface(WindowState& s) {
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  std::uint32_t lut[16];
  for (int n = 0; n < 16; ++n) {
    Rgb c = palette_colour(n);
    lut[n] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
  }
  PictureFit fit = fit_picture(surface->w, surface->h);
  // The comparison is of palette numbers: new colours, like a new size, redraw everything.
  bool whole = s.must_present || s.shown.empty() || !(fit == s.scaler.fit) || s.scaler.across.first.empty() ||
               std::memcmp(lut, s.shown_lut, sizeof lut) != 0;
  if (!(fit == s.scaler.fit) || s.scaler.across.first.empty()) prepare_scaler(s.scaler, fit);
  if (whole) {
    s.changes.assign(1, {0, 0, screen_width, screen_height});
  } else {
    find_changes(s.frame.data(), s.shown.data(), s.changes);
    if (s.changes.empty()) return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  WindowPixels window{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch / 4};
  std::vector<Area> written;
  // A picture that fills the window leaves no border to clear.
  if (whole) fill_borders(fit, SDL_MapRGB(surface->format, 0, 0, 0), window, written);
  for (const Area& change : s.changes) {
    Area area = draw_area(s.scaler, s.frame.data(), lut, change, window);
    if (area.width > 0) written.push_back(area);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    s.shown = s.frame;
  } else {
    for (const Area& change : s.changes) {
      for (int y = change.y; y < change.y + change.height; ++y) {
        std::size_t at = static_cast<std::size_t>(y * screen_width + change.x);
        std::memcpy(s.shown.data() + at, s.frame.data() + at, static_cast<std::size_t>(change.width));
      }
    }
  }
  std::memcpy(s.shown_lut, lut, sizeof lut);
  s.must_present = false;
  s.rects.clear();
  for (const Area& a : written) s.rects.push_back({a.x, a.y, a.width, a.height});
  SDL_UpdateWindowSurfaceRects(s.window, s.rects.data(), static_cast<int>(s.rects.size()));
}

}  // namespace

void choose_presentation() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!draws_on_window_surface()) return;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool open_presentation() {
  WindowState& s = window_state();
  s.frame.assign(static_cast<std::size_t>(screen_width * screen_height), 0);
  s.shown.clear();
  if (draws_on_window_surface()) {
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (surface != nullptr && surface->format->BytesPerPixel == 4) return true;
    // A window whose surface fails still gets whatever renderer SDL offers.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  if (open_wayland_buffers(s.window)) return true;
  s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (!s.renderer) return false;
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                screen_width, screen_height);
  s.pixels.assign(s.frame.size(), 0);
  return s.texture != nullptr;
}

void present_frame() {
  WindowState& s = window_state();
  if (s.renderer) {
    present_with_renderer(s);
  } else if (wayland_buffers_open()) {
    present_on_wayland(s);
  } else if (s.window) {
    present_on_surface(s);
  }
}

void close_presentation() {
  WindowState& s = window_state();
  release_scaling();
  close_wayland_buffers();
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  s.texture = nullptr;
  s.renderer = nullptr;
}

}  // namespace platform::sdl
