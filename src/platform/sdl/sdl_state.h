#pragma once
// What the SDL backend keeps of the window between calls.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<std::uint8_t> frame;    // palette numbers, 640 x 400
  std::vector<std::uint8_t> shown;    // the frame last sent to the window
  std::vector<std::uint32_t> pixels;  // the same frame in ARGB8888
  bool must_present = true;           // the window was exposed or resized: draw even an unchanged frame
  bool has_focus = false;
  bool warp_pending = false;  // function 4 came before the window had focus
  int warp_x = 0;             // where it asked the pointer's tip to be, in screen pixels
  int warp_y = 0;
};

// The one window of the run.
WindowState& window_state();

// True when SDL found a desktop to open windows on (or was told which video driver to use).
bool on_a_desktop();

// Called once the video driver runs, before the window is created: the hints for the
// presentation path (on X11 the software renderer on the window's surface; nearest-neighbour
// scaling everywhere).
void choose_presentation();

// The window's renderer on the path choose_presentation set up, or SDL's default one when that
// path fails; null when SDL has none at all.
SDL_Renderer* create_renderer(SDL_Window* window);

// Switches between a window and the desktop's full screen (F11, Alt+Enter).
void toggle_full_screen();

}  // namespace platform::sdl
