#include "rules/game.h"

#include <array>

#include "mouse/pointer.h"
#include "rules/computer_answer.h"
#include "rules/teaching.h"
#include "rules/word_entry.h"
#include "widgets/speech.h"
#include "words/dictionary_file.h"

namespace rules {
namespace {

// The game's four texts, zero-filled when it begins.
struct GameTexts {
  std::array<char, text_buffer_bytes> computer_compound{};
  std::array<char, text_buffer_bytes> computer_reading{};
  std::array<char, text_buffer_bytes> player_compound{};
  std::array<char, text_buffer_bytes> player_reading{};
};

// The turns from the computer's opening on; answers the result that ended them.
TurnResult play_turns(GameTexts& t) {
  for (;;) {
    show_computer_compound(t.computer_compound.data(), t.computer_reading.data());
    enter_word(t.player_compound.data(), t.player_reading.data());
    TurnResult code = check_player_compound(t.player_compound.data(), t.computer_compound.data());
    if (code != play_goes_on) return code;
    code = computer_answer(t.player_compound.data(), t.player_reading.data(), t.computer_compound.data(),
                           t.computer_reading.data());
    if (code != play_goes_on) return code;
  }
}

}  // namespace

void play_game() {
  GameTexts texts;
  prepare_game();
  if (choose_opening(texts.computer_compound.data(), texts.computer_reading.data()) == no_answer) {
    // An empty dictionary has no opening: the computer gives up at once. No compound of the
    // player's stands to be continued, so teaching is left to おしえる.
    widgets::say(widgets::message(7), 5);
    mouse::wait_click();
  } else {
    TurnResult code = play_turns(texts);
    if (code == no_answer) {
      teach_after_loss(texts.player_compound.data(), texts.player_reading.data());
    } else {
      show_result(code);
    }
  }
  words::save_new_entries();
}

void show_result(TurnResult code) {
  widgets::say(widgets::message(code == chain_broken ? 8 : 9), 5);
  mouse::wait_click();
}

}  // namespace rules
