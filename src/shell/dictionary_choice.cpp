/*
 * Asks which dictionary to play with and sets the file name and the player name that go with it.
 */
#include "shell/dictionary_choice.h"

#include "platform/text/sjis_literal.h"
#include "shell/choice_dialog.h"
#include "shell/name_entry.h"
#include "shell/state.h"
#include "widgets/panel.h"
#include "words/dictionary_file.h"

namespace shell {
namespace {

constexpr int shared_option = 1;

}  // namespace

void choose_dictionary() {
  ChoiceDialog dialog =
      open_choice_dialog("どのデータで勝負する？"_sj, "みんなのデータを使う"_sj, "自分用のデータを使う"_sj);
  int option = wait_for_option(dialog, 21);
  if (option == shared_option) {
    // Both names are set back because an earlier player may have left personal ones in them.
    words::dictionary_file_name = words::default_dictionary_file_name;
    player_name = default_player_name;
  } else {
    enter_player_name();
    draw_option_up(dialog, option);
  }
  widgets::close_panel(dialog.rects[0]);
}

}  // namespace shell
