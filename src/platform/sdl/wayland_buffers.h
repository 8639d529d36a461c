#pragma once
// The window's pixels on Wayland, in shared-memory buffers of our own attached to SDL's surface.
// SDL 2 has no window surface there: its window surface and its default renderer both draw
// through OpenGL, which on a machine without a GPU loads a software driver (most of a first
// frame's time and a hundred megabytes) for a picture that changes a few times a second.
#include <SDL.h>

#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

// Called by open_presentation once the window exists: true when the window is a Wayland one and
// its compositor offers shared memory; the frames then go through present_on_wayland.
bool open_wayland_buffers(SDL_Window* window);

// True between a successful open_wayland_buffers and close_wayland_buffers.
bool wayland_buffers_open();

// Called by present_frame with the composed frame in s.frame: draws into a buffer the compositor
// does not hold what differs from that buffer's picture, and attaches it with the window's
// changes since the frame shown last marked as damage. Leaves s.shown equal to s.frame.
void present_on_wayland(WindowState& s);

// Called by close_presentation before the window goes.
void close_wayland_buffers();

}  // namespace platform::sdl
