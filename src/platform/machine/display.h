#pragma once
// The PC-98 screen operations that the game draws with: a 640x400 16-colour graphics screen
// with the 80x25 text screen shown over it. Coordinates are the machine's own: pixels 0-639 x
// 0-399, text cells 1-80 x 1-25. Colours are palette numbers 0-15 for graphics; text and console
// colours follow their own numberings. Each is named once below.
#include <cstdint>

namespace platform {

// The graphics screen in pixels and the text screen in cells, for every drawing that must stay on
// them.
inline constexpr int screen_width = 640;
inline constexpr int screen_height = 400;
inline constexpr int text_columns = 80;
inline constexpr int text_rows = 25;

// The sixteen palette numbers of the graphics screen, by the colour the monitor shows for each.
enum PaletteNumber : int {
  palette_black = 0,
  palette_blue = 1,
  palette_green = 2,
  palette_cyan = 3,
  palette_red = 4,
  palette_magenta = 5,
  palette_yellow = 6,
  palette_white = 7,
  palette_grey = 8,
  palette_dark_blue = 9,
  palette_dark_green = 10,
  palette_dark_cyan = 11,
  palette_dark_red = 12,
  palette_dark_magenta = 13,
  palette_dark_yellow = 14,
  palette_light_grey = 15,
};

// The text screen's colour numbers (set_text_colour), which the text attributes number their own way.
enum TextColour : int {
  text_blue = 1,
  text_red = 2,
  text_magenta = 3,
  text_green = 4,
  text_cyan = 5,
  text_yellow = 6,
  text_white = 7,
};

// The console's colour numbers (set_console_colour), as its escape codes number them.
enum ConsoleColour : int {
  console_blue = 1,
  console_red = 2,
  console_cyan = 3,
  console_green = 4,
  console_magenta = 5,
  console_yellow = 6,
  console_white = 7,
};

// The colour the monitor shows for a palette number, as 8-bit red, green, blue (levels 0-15
// scaled by 17): for a window, a screenshot or an icon of what the screen shows.
struct Rgb {
  std::uint8_t r, g, b;
};
Rgb palette_colour(int number);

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

// Colour of write_text output (a TextColour).
void set_text_colour(int colour);

// Writes Shift-JIS text at the text position in the text colour; a double-byte character takes
// two cells and never straddles the right edge; wraps after column 80.
void write_text(const char* text);

// Colour of console output and of the line-input echo (a ConsoleColour: the game uses magenta,
// yellow and white).
void set_console_colour(int colour);

// Copies the inclusive rectangle into buffer in the planar image format (16-bit width and height,
// then per row four bit-plane rows). Does nothing unless the whole rectangle is on the screen.
void get_image(int x1, int y1, int x2, int y2, unsigned char* buffer);

// Puts an image with its top-left corner at (x, y): action 3 copies, 1 ANDs each plane in, 0 ORs
// it in. Does nothing unless the whole image lies on the screen.
void put_image(int x, int y, const unsigned char* image, int action);

// What draw_box takes: the slots of the call that the game fills (its last two it leaves 0).
struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the line's end points, or two opposite corners
  int colour = 0;                      // the line's, or the rectangle's outline
  int kind = box_line;                 // a BoxKind
  int mode = box_solid;                // a BoxMode: box_solid for a line, box_filled for a rectangle
  int fill = 0;                        // the rectangle's inside
};

// kind box_line (mode box_solid): a solid line including both end points. kind box_rectangle,
// mode box_filled: a rectangle outlined in colour and filled with fill.
void draw_box(const Box& box);

// Floods the 4-connected region around (x, y) with fill, up to pixels of colour border.
void paint_region(int x, int y, int fill, int border);

// Like paint_region, with an 8x8 tile of 4 bytes a row (colour bits 0-3, high bit leftmost),
// aligned to the screen's 8-pixel grid; length is the tile's byte count.
void paint_tiled(int x, int y, int length, const unsigned char* tile, int border);

// What draw_ellipse takes: the slots of the call that the game fills. The rest ask for the whole
// ellipse (its arc flags 32, its arc's ends 0), the only one the game draws.
struct Ellipse {
  int x = 0, y = 0;    // the centre
  int rx = 0, ry = 0;  // the radii across and down
  int colour = 0;      // the outline
  int fill = 0;        // the inside
};

// The whole ellipse centred at (x, y) with radii rx across and ry down, outlined in colour and
// filled with fill.
void draw_ellipse(const Ellipse& ellipse);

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
