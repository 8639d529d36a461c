/*
 * Builds a two-option dialog, draws it and turns the pointer's position into a choice. One index,
 * 0 for the frame and 1 or 2 for an option, selects the rectangle, the caption, its place and the
 * message alike, so these must stay in the same order.
 */
#include "shell/choice_dialog.h"

#include <cstddef>
#include <cstdint>

#include "mouse/pointer.h"
#include "platform/machine/display.h"
#include "widgets/label.h"
#include "widgets/speech.h"

namespace shell {
namespace {

struct LabelPlace {
  int column;
  int row;
  int colour;
};

// Where the captions of the frame and the two options stand, and their colour on the light grey face.
constexpr std::array<LabelPlace, 3> label_places = {
    {{20, 8, platform::palette_red}, {21, 10, platform::palette_blue}, {21, 13, platform::palette_blue}}};

// The colours are parameters because a pressed option is drawn red on green instead of in its
// usual colours.
void draw_caption(const ChoiceDialog& dialog, int index, int colour, int background) {
  const LabelPlace& place = label_places[static_cast<std::size_t>(index)];
  widgets::draw_label(place.column, place.row, dialog.labels[static_cast<std::size_t>(index)], colour,
                      background);
}

// Turns a corner and a size into the edges that Rect holds, in the order left, right, top, bottom.
widgets::Rect rect(int left, int top, int width, int height) {
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(left + width),
          static_cast<std::int16_t>(top), static_cast<std::int16_t>(top + height), nullptr};
}

}  // namespace

ChoiceDialog open_choice_dialog(const char* title, const char* first_option, const char* second_option) {
  constexpr int frame_left = 120;
  constexpr int frame_top = 88;
  widgets::Rect frame = rect(frame_left, frame_top, 240, 146);
  // Options stand 30 in from the frame's left and 26 from its right, 48 and 96 below its top.
  int option_width = (frame.right - 26) - (frame_left + 30);
  // The frame spans 120 to 360 across and 88 to 234 down. Both options span 150 to 334, a width of
  // 184; their tops are at 136 and 184.
  ChoiceDialog dialog = {{frame, rect(frame_left + 30, frame_top + 48, option_width, 32),
                          rect(frame_left + 30, frame_top + 96, option_width, 32)},
                         {title, first_option, second_option}};
  // Opens the copy inside dialog, not the local frame, as callers later close that one.
  widgets::open_panel(dialog.rects[0], "UP");
  draw_caption(dialog, 0, label_places[0].colour, platform::palette_light_grey);
  for (int option = 1; option <= 2; ++option) draw_option_up(dialog, option);
  mouse::show_pointer();
  return dialog;
}

void draw_option_up(ChoiceDialog& dialog, int option) {
  widgets::draw_panel(dialog.rects[static_cast<std::size_t>(option)], "UP");
  draw_caption(dialog, option, label_places[static_cast<std::size_t>(option)].colour,
               platform::palette_light_grey);
}

int wait_for_option(ChoiceDialog& dialog, int first_message) {
  int code = 0;
  for (;;) {
    mouse::MousePoll poll = mouse::poll_once();
    // The frame holds both options, so an option found later wins; outside, the code stays.
    code = widgets::hit_test(dialog.rects.data(), 3, poll.x, poll.y, code);
    // With a first message of 21, the bare frame says 21 and the options say 22 and 23.
    widgets::say(widgets::message(first_message + code), 5);
    // A press on the bare frame has code 0 and is ignored. If the pointer was last seen on option
    // 2 and is now outside the frame, a press still picks 2.
    if (poll.left && code != 0) {
      mouse::hide_pointer();
      widgets::draw_pressed_panel(dialog.rects[static_cast<std::size_t>(code)], "DOWN",
                                  platform::palette_green);
      draw_caption(dialog, code, platform::palette_red, platform::palette_green);
      return code;
    }
  }
}

}  // namespace shell
