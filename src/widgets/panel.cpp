#include "widgets/panel.h"

#include <cstdlib>
#include <cstring>

#include "platform/dos/program.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"

namespace widgets {
namespace {

// The bevel's width in pixels.
constexpr int bevel = 5;

// Edge and face colours of every panel the game draws.
enum PanelColour : int {
  light_edge = platform::palette_white,
  dark_edge = platform::palette_grey,
  default_face = platform::palette_light_grey,
};

// The four edges of a Rect as the bevel's arithmetic names them.
struct Edges {
  int L, R, T, B;
};

Edges edges(const Rect& r) {
  return {r.left, r.right, r.top, r.bottom};
}

void line(int x1, int y1, int x2, int y2, int colour) {
  platform::draw_box({x1, y1, x2, y2, colour, platform::box_line, platform::box_solid, 0});
}

// One bevel: the outline of its band from the corner (x, y), which is (L, T) or (R, B), along its
// long edge to (R, T), down the split and across the face to (L, B), and back to the corner;
// then flooded from the pixel just inside that corner.
void draw_band(const Rect& r, int x, int y, int colour) {
  auto [L, R, T, B] = edges(r);
  line(x, y, R, T, colour);
  line(R, T, R - bevel, T + bevel, colour);
  line(R - bevel, T + bevel, L + bevel, B - bevel, colour);
  line(L + bevel, B - bevel, L, B, colour);
  line(L, B, x, y, colour);
  platform::paint_region(x == L ? L + 1 : R - 1, y == T ? T + 1 : B - 1, colour, colour);
}

void save_background(Rect& r) {
  std::size_t size = background_bytes(r);
  // Zeroed: the header of an empty rectangle stays 0 x 0, and a rectangle off the screen, which
  // get_image leaves alone, later puts back nothing rather than stray bytes.
  r.saved_background = static_cast<unsigned char*>(std::calloc(size, 1));
  if (r.saved_background == nullptr) {
    // No line feed: the message stands as the text screen comes back.
    platform::fatal(platform::FatalEnding::standard_error_then_text_mode, 1, "%s",
                    "メモリ不足です。熟語の数を減らして下さい。"_sj);
  }
  int width = r.right - r.left + 1;
  int height = r.bottom - r.top + 1;
  if (width <= 0 || height <= 0) return;
  r.saved_background[0] = static_cast<unsigned char>(width & 0xFF);
  r.saved_background[1] = static_cast<unsigned char>(width >> 8);
  r.saved_background[2] = static_cast<unsigned char>(height & 0xFF);
  r.saved_background[3] = static_cast<unsigned char>(height >> 8);
  platform::get_image(r.left, r.top, r.right, r.bottom, r.saved_background);
}

}  // namespace

bool inside(const Rect& r, int x, int y) {
  return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

int hit_test(const Rect* rects, int count, int x, int y, int none) {
  int hit = none;
  for (int i = 0; i < count; ++i) {
    if (inside(rects[i], x, y)) hit = i;
  }
  return hit;
}

std::size_t background_bytes(const Rect& r) {
  // Computed in full width: in 16 bits a rectangle of more than 64 KB would get a short buffer.
  long width = r.right - r.left + 1;
  long height = r.bottom - r.top + 1;
  if (width <= 0 || height <= 0) return 4;
  return static_cast<std::size_t>((width + 7) / 8 * height * 4 + 4);
}

void draw_framed_panel(Rect& r, const char* style, int light, int dark, int face, const char* save) {
  if (std::strcmp(save, "YES") == 0) save_background(r);
  auto [L, R, T, B] = edges(r);
  platform::draw_box({L, T, R, B, platform::palette_black, platform::box_rectangle, platform::box_filled,
                      platform::palette_black});
  bool raised = std::strcmp(style, "UP") == 0;
  int upper = raised ? light : dark;
  int lower = raised ? dark : light;
  draw_band(r, L, T, upper);
  // Drawn second, so the two 45-degree split lines take the lower band's colour.
  draw_band(r, R, B, lower);
  platform::draw_box({L + bevel, T + bevel, R - bevel, B - bevel, face, platform::box_rectangle,
                      platform::box_filled, face});
}

void open_panel(Rect& r, const char* style) {
  draw_framed_panel(r, style, light_edge, dark_edge, default_face, "YES");
}

void draw_panel(Rect& r, const char* style) {
  draw_framed_panel(r, style, light_edge, dark_edge, default_face, "NO");
}

void draw_pressed_panel(Rect& r, const char* style, int face) {
  draw_framed_panel(r, style, light_edge, dark_edge, face, "NO");
}

void close_panel(Rect& r) {
  // A second close of the same Rect finds nothing to put back instead of a released buffer.
  if (r.saved_background == nullptr) return;
  platform::put_image(r.left, r.top, r.saved_background, platform::put_copy);
  std::free(r.saved_background);
  r.saved_background = nullptr;
}

}  // namespace widgets
