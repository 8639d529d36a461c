#pragma once
// The PC-98 screen operations that the game draws with: a 640x400 16-colour graphics screen
// with the 80x25 text screen shown over it. Coordinates are the machine's own: pixels 0-639 x
// 0-399, text cells 1-80 x 1-25. Colours are palette numbers 0-15 for graphics; text colours
// follow the text screen's own numbering (1 blue, 2 red, 4 green, 6 yellow, 7 white).
#include <cstdint>

namespace platform {

// The graphics screen in pixels and the text screen in cells, for every drawing that must stay on
// them.
inline constexpr int screen_width = 640;
inline constexpr int screen_height = 400;
inline constexpr int text_columns = 80;
inline constexpr int text_rows = 25;

// The codes the display operations take, by the names the game uses for them.
enum GraphicsMode : int {
  default_screen_mode = -1,  // set_graphics_mode: back to the text screen
  graphics_640x400 = 85,     // set_graphics_mode: the 640x400 16-colour screen
};
enum ClearFlags : int {
  clear_text = 1,      // clear_screen bit 0: blank the text screen
  clear_graphics = 2,  // clear_screen bit 1: graphics to colour 0
};
enum ImageAction : int {
  put_or = 0,    // put_image: each plane ORed in
  put_and = 1,   // put_image: each plane ANDed in
  put_copy = 3,  // put_image: copied over what was there
};
enum BoxKind : int {
  box_line = 0,       // draw_box with box_solid: a line including both end points
  box_rectangle = 2,  // draw_box with box_filled: outlined in colour, filled with fill
};
enum BoxMode : int {
  box_solid = 0,
  box_filled = 1,
};

// Start-up and exit: take and release the graphics services.
void open_graphics();
void close_graphics();

// 85 opens the 640x400 16-colour screen (the window) and answers 1, or 0 when it cannot be had;
// -1 goes back to the default screen. Called once at start-up and at shut-down.
int set_graphics_mode(int mode);

// open_console saves the text-screen settings that close_console gives back (function-key line,
// cursor, colours).
void open_console();
void close_console();

// 0 hides, 1 shows the function-key line on row 25 (through the console's ESC "[>1h" / ESC "[>1l").
void set_function_key_line(int on);

// Bit 0 blanks the text screen, bit 1 clears the graphics to colour 0.
void clear_screen(int flags);

// 1 shows the blinking text cursor at the text position, 0 hides it.
void set_text_cursor(int on);

// Moves the position at which write_text, console output and line input continue. Clamped to
// columns 1-80 and rows 1-25 (1-24 while the function-key line is shown); column 0 is column 1.
void set_text_position(int column, int row);

// Colour of write_text output (text colour numbers, see above).
void set_text_colour(int colour);

// Writes Shift-JIS text at the text position in the text colour; a double-byte character takes
// two cells and never straddles the right edge; wraps after column 80.
void write_text(const char* text);

// Colour of console output and of the line-input echo: 5 magenta, 6 yellow, 7 white.
void set_console_colour(int colour);

// Copies the inclusive rectangle into buffer in the planar image format (16-bit width and height,
// then per row four bit-plane rows). Does nothing unless the whole rectangle is on the screen.
void get_image(int x1, int y1, int x2, int y2, unsigned char* buffer);

// Puts an image with its top-left corner at (x, y): action 3 copies, 1 ANDs each plane in, 0 ORs
// it in. Does nothing unless the whole image lies on the screen.
void put_image(int x, int y, const unsigned char* image, int action);

// kind 0 (mode 0): a solid line including both end points. kind 2, mode 1: a rectangle outlined
// in colour and filled with fill.
void draw_box(int x1, int y1, int x2, int y2, int colour, int kind, int mode, int fill, int unused1,
              int unused2);

// Floods the 4-connected region around (x, y) with fill, up to pixels of colour border.
void paint_region(int x, int y, int fill, int border);

// Like paint_region, with an 8x8 tile of 4 bytes a row (colour bits 0-3, high bit leftmost),
// aligned to the screen's 8-pixel grid; length is the tile's byte count.
void paint_tiled(int x, int y, int length, const unsigned char* tile, int border);

// Whole ellipse centred at (x, y) with radii rx across and ry down, outlined in colour and filled
// with fill (the LIO argument list, of which the rest is unused here).
void draw_ellipse(int x, int y, int rx, int ry, int colour, int arc_flags, int unused1, int unused2,
                  int unused3, int unused4, int fill, int unused5, int unused6);

// Shows the screen as it is drawn now, at once. Otherwise a picture reaches the window only inside
// the game's waits; called before a step that can take longer than a frame (reading the
// dictionary, preparing a game, the computer's search), so that the message put up for the step
// is on the screen while it runs. Does nothing when nothing changed.
void show_screen_now();

// A 16x16 glyph by JIS X 0208 code with its top-left corner at (x, y): glyph pixels fg, the rest
// of the cell bg (mode 0). A code without a glyph draws a visible placeholder.
void draw_kanji(int x, int y, int code, int mode, int size, int fg, int bg);

// A single-byte character's 8x16 glyph with its top-left corner at (x, y): glyph pixels fg, the
// rest bg.
void draw_half_width(int x, int y, std::uint8_t byte, int fg, int bg);

}  // namespace platform
