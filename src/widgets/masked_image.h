#pragma once
// Pictures with a mask: the built-in pictures that let the screen show through around them.

namespace widgets {

// Draws a masked image (mask image, then picture image of the same size, in put_image's planar
// format) with its top-left corner at (x, y): the mask is ANDed in, then the picture ORed over
// it, so the screen shows through where the mask is 15. Does nothing unless the whole image lies
// on the screen.
void draw_masked_image(int x, int y, const unsigned char* image);

}  // namespace widgets
