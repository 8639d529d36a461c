#pragma once
// The game's side of the resident mouse driver (interrupt 33h): telling the two driver families
// apart, the pointer's range and position, and the pointer shape that the drawn pointer uses.
#include <array>
#include <cstddef>
#include <cstdint>

namespace mouse {

// Room for an 80x80 image in the screen's image format: 10 bytes a row of four planes, 80 rows.
inline constexpr std::size_t pointer_image_bytes = 3204;

// platform::microsoft_mouse_driver (1, BX = 2 at reset) or platform::nec_mouse_driver (0); set by
// reset_mouse.
extern std::int16_t mouse_driver_kind;
// Size of the installed pointer shape in pixels.
extern std::int16_t pointer_width;
extern std::int16_t pointer_height;
// The pointer's tip as an offset from its top-left corner; poll_mouse adds it to every position.
extern std::int16_t pointer_hot_x;
extern std::int16_t pointer_hot_y;
// The installed shape as two images: the mask (colour 15 where the screen shows through, ANDed
// in) and the picture (ORed in after it).
extern std::array<unsigned char, pointer_image_bytes> pointer_mask_image;
extern std::array<unsigned char, pointer_image_bytes> pointer_picture_image;

// Called once at start-up: finds the driver, installs the arrow pointer, puts the pointer at
// (0, 0) and keeps its top-left corner within (0, 0)-(623, 383). 0 when set up, 1 without a
// driver (and then no other driver call has been made).
int open_mouse();

// Driver function 0. 1 when no driver answers (nothing changed); otherwise sets
// mouse_driver_kind and gives 0.
int reset_mouse();

// Moves the driver's pointer (top-left corner) to (x, y); a shown pointer is redrawn at once at
// the position the driver then reports.
void set_pointer_position(int x, int y);

// Keeps the pointer's top-left corner within the range, through the range functions of the
// driver kind that reset_mouse found (7 and 8, or 16 and 17).
void set_pointer_range(int x_min, int y_min, int x_max, int y_max);

// Installs a pointer shape (width at most 64, height, one mask plane, four picture planes) and its
// hot spot, for the drawn pointer and for the driver (function 9). Takes effect at the next
// drawing; the shape's images must fit pointer_image_bytes.
void set_pointer_shape(int hot_x, int hot_y, const unsigned char* shape);

// Installs the arrow pointer with its tip, (0, 0), as the hot spot.
void set_default_pointer_shape();

}  // namespace mouse
