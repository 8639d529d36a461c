#include "shell/menu_loop.h"

#include <algorithm>
#include <cstdint>

#include "mouse/pointer.h"
#include "platform/dos/clock.h"
#include "platform/dos/random.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "rules/game.h"
#include "rules/teaching.h"
#include "shell/state.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/speech.h"
#include "words/dictionary_file.h"

namespace shell {
namespace {

// The menu's hover codes: the index into menu_buttons, or none.
enum MenuButton : int { start_button = 0, quit_button = 1, teach_button = 2, no_button = 3 };

struct ButtonLabel {
  int column;
  int row;
  const char* text;
};

// The captions of menu_buttons, in the same order.
const ButtonLabel button_labels[3] = {
    {15, 22, "はじめる"_sj},
    {30, 22, "もうやめる"_sj},
    {47, 22, "おしえる"_sj},
};

// An hour of passes at 60 a second.
constexpr std::uint64_t most_draws_a_pass = 60 * 60 * 60;

void run_action(int button) {
  switch (button) {
    case start_button:
      rules::play_game();
      break;
    case quit_button:
      words::save_new_entries();
      break;
    case teach_button:
      rules::teach_from_menu();
      break;
  }
}

}  // namespace

void run_menu_loop() {
  bool done = false;
  std::uint64_t last_pass = platform::sixtieths_elapsed();
  while (!done) {
    mouse::MousePoll poll = mouse::poll_once();
    platform::set_text_position(66, 24);
    // The generator is never seeded; time spent in the menu is what varies the games. The poll
    // sleeps until the mouse moves, so the pass draws once for every sixtieth of a second it
    // slept: as many numbers as a loop polling at 60 passes a second would have drawn.
    // A pass that slept longer than an hour (a machine left alone, or suspended) draws an hour's
    // worth: more would only keep the menu from answering.
    std::uint64_t now = platform::sixtieths_elapsed();
    for (std::uint64_t draws = std::clamp<std::uint64_t>(now - last_pass, 1, most_draws_a_pass); draws > 0;
         --draws)
      platform::random_draw();
    last_pass = now;
    // A pointer on a button's edge is on no button.
    int hover = widgets::hit_test(menu_buttons.data(), 3, poll.x, poll.y, no_button);
    widgets::say(widgets::message(hover), 5);
    if (poll.left && hover < no_button) {
      widgets::Rect& button = menu_buttons[static_cast<std::size_t>(hover)];
      const ButtonLabel& label = button_labels[hover];
      mouse::hide_pointer();
      widgets::draw_pressed_panel(button, "DOWN", platform::palette_green);
      widgets::draw_label(label.column, label.row, label.text, platform::palette_red,
                          platform::palette_green);
      run_action(hover);
      widgets::draw_panel(button, "UP");
      widgets::draw_label(label.column, label.row, label.text, platform::palette_red,
                          platform::palette_light_grey);
      if (hover == quit_button) done = true;
      mouse::show_pointer();
      // The time the action took was not spent in the menu.
      last_pass = platform::sixtieths_elapsed();
    }
  }
}

}  // namespace shell
