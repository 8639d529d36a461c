#pragma once
// The picture in the window at any size: whole-number nearest-neighbour scaling where it fits
// exactly, else a sharp aspect-correct fill; and the pointer mapped onto the pixels as drawn.
#include <SDL.h>

namespace platform::sdl {

// Called by present after the frame's texture is updated: draws it over the cleared window.
void draw_picture(SDL_Renderer* renderer, SDL_Texture* frame);

// Called by the input for each mouse event: the screen pixel drawn under a point given in the
// window's coordinates (those of SDL's mouse events).
void window_point_to_screen(int x, int y, int& screen_x, int& screen_y);

// The point in the window's coordinates where screen pixel (x, y) is drawn, for warping the
// pointer and placing the input method's window.
void screen_point_to_window(int x, int y, int& window_x, int& window_y);

// Called by close_display before the renderer goes.
void release_scaling();

}  // namespace platform::sdl
