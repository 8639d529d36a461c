#pragma once
// What the SDL backend keeps of the window between calls.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/picture_draw.h"

namespace platform::sdl {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;   // null while we draw the window's pixels ourselves (X11, Wayland)
  SDL_Texture* texture = nullptr;     // the renderer's frame
  std::vector<std::uint8_t> frame;    // palette numbers, 640 x 400
  std::vector<std::uint8_t> shown;    // the frame last sent to the window; empty before the first
  std::vector<std::uint32_t> pixels;  // the frame in ARGB8888, for the renderer
  std::uint32_t shown_lut[16] = {};   // the colours the shown frame was drawn in, on the surface
  PictureScaler scaler;               // the surface's scaling tables, for the fit they were made for
  std::vector<Area> changes;          // the screen rectangles being presented
  std::vector<SDL_Rect> rects;        // and the window rectangles they were drawn to
  bool must_present = true;           // the window was exposed or resized: draw even an unchanged frame
  bool has_focus = false;
  bool polling = false;       // host::poll is taking the window's messages (a wait of the game)
  bool warp_pending = false;  // function 4 came before the window had focus
  int warp_x = 0;             // where it asked the pointer's tip to be, in screen pixels
  int warp_y = 0;
};

// The one window of the run.
WindowState& window_state();

// True when SDL found a desktop to open windows on (or was told which video driver to use).
bool on_a_desktop();

// Called once the video driver runs, before the window is created: the hints for the
// presentation path (on X11 the window's own surface, not a renderer's; nearest-neighbour
// scaling everywhere).
void choose_presentation();

// Called by open_display once the window exists: on X11 takes its surface, on Wayland shared-memory
// buffers of our own (wayland_buffers.h), elsewhere (or when those fail) SDL's default renderer
// and its frame texture. False when there is none of them.
bool open_presentation();

// Called by host::present with the composed frame in frame: draws what changed since the frame
// shown last (everything after must_present, a resize or a change of colours) and sends it.
void present_frame();

// Called by close_display before the window goes.
void close_presentation();

// Switches between a window and the desktop's full screen (F11, Alt+Enter).
void toggle_full_screen();

}  // namespace platform::sdl
