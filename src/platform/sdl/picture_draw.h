#pragma once
// The window's picture drawn from the composed frame, and only where the frame changed: the
// changed rectangles of two frames, and those rectangles drawn into the window's 32-bit pixels at
// the picture's fit (nearest neighbour at a whole scale; else nearest neighbour up to the next
// whole scale and one linear step down, computed straight from the frame). Plain arithmetic on
// buffers, so that tests can hold a present of the changes against a full one.
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_fit.h"

namespace platform::sdl {

// A rectangle of pixels, of the screen or of the window.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Called by the window's present with the composed frame and the frame it showed last (640x400
// palette numbers each): rectangles of the screen that together hold every pixel that differs;
// none when the two are equal.
void find_changes(const std::uint8_t* frame, const std::uint8_t* shown, std::vector<Area>& changes);

// The window's pixels: 32-bit words, pitch words from one row to the next.
struct WindowPixels {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Which frame pixels each window pixel of the picture is made of, along one axis: the first
// source, the second and the second's weight out of 256 (0: the first alone); and for each
// frame pixel the window pixels that use it, [first_use, end_use).
struct AxisTaps {
  std::vector<std::uint16_t> first;
  std::vector<std::uint16_t> second;
  std::vector<std::uint16_t> weight;
  std::vector<int> first_use;
  std::vector<int> end_use;
};

// The tables for one fit; made again by prepare_scaler when the window's size changes.
struct PictureScaler {
  PictureFit fit;
  AxisTaps across;
  AxisTaps down;
};

// Called by the window when it has a picture to draw at a fit it has no tables for.
void prepare_scaler(PictureScaler& scaler, const PictureFit& fit);

// Draws the screen rectangle area of frame (palette numbers, colours from lut) at its place in the
// window, whose size is the one the scaler's fit was made for; returns the window rectangle
// written, empty when the area is.
Area draw_area(const PictureScaler& scaler, const std::uint8_t* frame, const std::uint32_t* lut, Area area,
               const WindowPixels& window);

// Fills the window outside the picture with colour; appends the rectangles filled to written.
void fill_borders(const PictureFit& fit, std::uint32_t colour, const WindowPixels& window,
                  std::vector<Area>& written);

}  // namespace platform::sdl
