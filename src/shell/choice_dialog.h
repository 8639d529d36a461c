#pragma once
// The two-option dialog that the dictionary choice and the quit question share: a raised frame
// with a title and two option buttons, and the loop that waits for a click on an option.
#include <array>

#include "widgets/panel.h"

namespace shell {

// One dialog: its frame and options (the index is the selection code) and their captions.
struct ChoiceDialog {
  std::array<widgets::Rect, 3> rects;  // 0 the frame, 1 and 2 the options
  std::array<const char*, 3> labels;   // the title, then the options' captions
};

// Called by choose_dictionary and ask_quit with the pointer hidden: a dialog in the one geometry
// both use, with these captions. Saves the screen under the frame, draws the frame, the title and
// both options up, and shows the pointer. The caller closes it with close_panel on rects[0].
ChoiceDialog open_choice_dialog(const char* title, const char* first_option, const char* second_option);

// Polls until a left press lands while the selection code is an option, saying message
// first_message + code on every pass. The code starts at 0 and keeps its value while the pointer
// is outside the dialog. Leaves the pointer hidden and the chosen option drawn pressed; answers 1
// or 2.
int wait_for_option(ChoiceDialog& dialog, int first_message);

// Draws option 1 or 2 up again with its caption, as after the dialog opened.
void draw_option_up(ChoiceDialog& dialog, int option);

}  // namespace shell
