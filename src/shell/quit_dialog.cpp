#include "shell/quit_dialog.h"

#include "mouse/pointer.h"
#include "platform/text/sjis_literal.h"
#include "shell/choice_dialog.h"
#include "widgets/speech.h"

namespace shell {

QuitAnswer ask_quit() {
  ChoiceDialog dialog =
      open_choice_dialog("ほんとうにやめちゃうの？"_sj, "せんしゅのこうたい"_sj, "ほんとうにやめちゃう"_sj);
  // The boxes' compounds and the speech lie over the dialog on the text screen.
  widgets::clear_rows(7, 16);
  int option = wait_for_option(dialog, 25);
  widgets::close_panel(dialog.rects[0]);
  return option == 1 ? change_player : quit_game;
}

}  // namespace shell
