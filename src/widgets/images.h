#pragma once
// The game's built-in pictures, in the formats that put_image, set_pointer_shape and paint_tiled
// take without conversion.
#include <array>

namespace widgets {

// Pointer shapes (16x16): the arrow, hot spot (0, 0), in force only while the mouse is set up;
// the hand, hot spot (4, 0) at its fingertip, the pointer for the rest of the run.
extern const std::array<unsigned char, 164> arrow_pointer;
extern const std::array<unsigned char, 164> hand_pointer;

// The opponent, a little computer, as two 80x80 masked images drawn at (500, 200) and
// (500, 280): the monitor with its face, then the body, legs and shoes.
extern const std::array<unsigned char, 6408> opponent_upper;
extern const std::array<unsigned char, 6408> opponent_lower;

// The play screen's brick background: 8x8 pixels for paint_tiled.
extern const std::array<unsigned char, 32> brick_tile;

}  // namespace widgets
