#include "platform/sdl/sdl_scaling.h"

#include "platform/machine/detail/machine.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {
namespace {

// The frame at a whole-number scale, the source of the smooth step; rebuilt when the scale
// changes.
SDL_Texture* prescaled = nullptr;
int prescaled_factor = 0;  // the scale prescaled was made for, 0 before the first

// The picture's place in the renderer's pixels, which differ from the window's coordinates on a
// high-density display.
PictureFit output_fit(SDL_Renderer* renderer) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return fit_picture(width, height);
}

SDL_Texture* prescaled_texture(SDL_Renderer* renderer, int factor) {
  if (prescaled && prescaled_factor == factor) return prescaled;
  release_scaling();
  prescaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                screen_width * factor, screen_height * factor);
  if (!prescaled) return nullptr;
  SDL_SetTextureScaleMode(prescaled, SDL_ScaleModeLinear);
  prescaled_factor = factor;
  return prescaled;
}

// The ratio of renderer pixels to window coordinates, as the two sizes (they differ on a high-DPI
// desktop).
struct Sizes {
  int out_w = 1, out_h = 1;
  int win_w = 1, win_h = 1;
};

Sizes output_and_window_size() {
  WindowState& s = window_state();
  Sizes sizes;
  if (!s.window) return sizes;
  if (s.renderer) {
    SDL_GetRendererOutputSize(s.renderer, &sizes.out_w, &sizes.out_h);
  } else {
    SDL_GetWindowSizeInPixels(s.window, &sizes.out_w, &sizes.out_h);
  }
  SDL_GetWindowSize(s.window, &sizes.win_w, &sizes.win_h);
  if (sizes.out_w <= 0 || sizes.out_h <= 0 || sizes.win_w <= 0 || sizes.win_h <= 0) sizes = Sizes{};
  return sizes;
}

}  // namespace

void draw_picture(SDL_Renderer* renderer, SDL_Texture* frame) {
  PictureFit fit = output_fit(renderer);
  SDL_Rect place{fit.x, fit.y, fit.width, fit.height};
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
  SDL_Texture* step = fit.exact ? nullptr : prescaled_texture(renderer, fit.prescale);
  if (!step || SDL_SetRenderTarget(renderer, step) != 0) {
    // Exact, or a renderer without target textures: nearest neighbour straight to the place.
    SDL_RenderCopy(renderer, frame, nullptr, &place);
    return;
  }
  SDL_RenderCopy(renderer, frame, nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderCopy(renderer, step, nullptr, &place);
}

void window_point_to_screen(int x, int y, int& screen_x, int& screen_y) {
  Sizes s = output_and_window_size();
  window_to_screen(fit_picture(s.out_w, s.out_h), x * s.out_w / s.win_w, y * s.out_h / s.win_h, screen_x,
                   screen_y);
}

void screen_point_to_window(int x, int y, int& window_x, int& window_y) {
  Sizes s = output_and_window_size();
  int ox = 0, oy = 0;
  screen_to_window(fit_picture(s.out_w, s.out_h), x, y, ox, oy);
  window_x = ox * s.win_w / s.out_w;
  window_y = oy * s.win_h / s.out_h;
}

void release_scaling() {
  if (prescaled) SDL_DestroyTexture(prescaled);
  prescaled = nullptr;
  prescaled_factor = 0;
}

}  // namespace platform::sdl
