#include "shell/play_screen.h"

#include <cstdint>

#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "shell/dictionary_choice.h"
#include "shell/state.h"
#include "widgets/images.h"
#include "widgets/label.h"
#include "widgets/masked_image.h"
#include "widgets/panel.h"

namespace shell {
namespace {

// A panel drawn once and never hit-tested; the drawing routines take a Rect they may write.
void panel(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom) {
  widgets::Rect r = {left, right, top, bottom, nullptr};
  widgets::draw_panel(r, "UP");
}

// A sunken field with the blue face that the compounds and readings are written on.
void field(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom) {
  widgets::Rect r = {left, right, top, bottom, nullptr};
  widgets::draw_pressed_panel(r, "DOWN", platform::palette_blue);
}

// One of the two boxes, from its top: the box, the compound field, the reading field and the
// name column.
void draw_entry_box(std::int16_t top) {
  panel(100, 400, top, static_cast<std::int16_t>(top + 105));
  field(200, 390, static_cast<std::int16_t>(top + 10), static_cast<std::int16_t>(top + 48));
  field(200, 390, static_cast<std::int16_t>(top + 60), static_cast<std::int16_t>(top + 95));
  panel(40, 72, top, static_cast<std::int16_t>(top + 105));
}

void draw_menu_buttons() {
  std::int16_t left = 96;
  for (widgets::Rect& button : menu_buttons) {
    button = {left, static_cast<std::int16_t>(left + 96), 329, 359, nullptr};
    left = static_cast<std::int16_t>(button.right + 32);
    widgets::draw_panel(button, "UP");
  }
  widgets::draw_label(15, 22, "はじめる"_sj, platform::palette_red, platform::palette_light_grey);
  widgets::draw_label(30, 22, "もうやめる"_sj, platform::palette_red, platform::palette_light_grey);
  widgets::draw_label(47, 22, "おしえる"_sj, platform::palette_red, platform::palette_light_grey);
}

}  // namespace

void draw_play_screen() {
  platform::set_function_key_line(0);
  platform::clear_screen(platform::clear_text | platform::clear_graphics);
  // The cleared screen holds no white, so the flood tiles all of it.
  platform::paint_tiled(151, 101, static_cast<int>(widgets::brick_tile.size()), widgets::brick_tile.data(),
                        platform::palette_white);
  panel(8, 631, 4, 44);
  platform::set_text_position(4, 2);
  platform::set_text_colour(platform::text_blue);
  platform::write_text("ミライカイ 【モジツナギ】Ver.1.00"_sj);
  widgets::draw_masked_image(500, 200, widgets::opponent_upper.data());
  widgets::draw_masked_image(500, 280, widgets::opponent_lower.data());
  platform::draw_ellipse({.x = 520,
                          .y = 120,
                          .rx = 105,
                          .ry = 70,
                          .colour = platform::palette_green,
                          .fill = platform::palette_white});
  choose_dictionary();
  // The computer's box, then the player's.
  draw_entry_box(73);
  draw_entry_box(201);
  widgets::draw_label(16, 7, "じゅくご"_sj, platform::palette_blue, platform::palette_light_grey);
  widgets::draw_label(16, 10, "よみがな"_sj, platform::palette_blue, platform::palette_light_grey);
  widgets::draw_label(16, 15, "じゅくご"_sj, platform::palette_blue, platform::palette_light_grey);
  widgets::draw_label(16, 18, "よみがな"_sj, platform::palette_blue, platform::palette_light_grey);
  widgets::draw_text(7, 7, "パソコン"_sj, platform::palette_magenta, platform::palette_light_grey, 0, "TEXT",
                     "TATE");
  widgets::draw_text(7, 15, player_name.data(), platform::palette_magenta, platform::palette_light_grey, 0,
                     "TEXT", "TATE");
  draw_menu_buttons();
}

}  // namespace shell
