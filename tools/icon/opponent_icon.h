#pragma once
// The opponent as the desktop's icon: the little computer of the play screen, drawn from the
// game's own pictures, cut to the figure, centred on a transparent square and scaled.
#include <cstdint>
#include <vector>

namespace icon {

// Called by the icon tool (and its test) once for each size: a size x size picture, rows from the
// top, four bytes a pixel (red, green, blue, alpha 255 on the figure and 0 around it), scaled
// from the figure by nearest neighbour so that every pixel is one of the game's colours.
std::vector<std::uint8_t> render_opponent(int size);

}  // namespace icon
