#include "widgets/save_warning.h"

#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "widgets/speech.h"

namespace widgets {
namespace {

// The bottom row, which the play screen keeps free once the function-key line is hidden.
constexpr int warning_row = 25;

// True while the warning stands on the screen, so that a save that succeeds clears it only then.
bool shown = false;

}  // namespace

void show_save_warning(bool failed) {
  if (!failed && !shown) return;
  clear_rows(warning_row, warning_row);
  shown = failed;
  if (!failed) return;
  platform::set_text_position(1, warning_row);
  platform::set_text_colour(platform::text_red);
  platform::write_text("ファイルに書き込めなかったよ。新しいことばは覚えていて、次にまた書き込むね。"_sj);
  platform::set_text_colour(platform::text_white);
}

void forget_save_warning() {
  shown = false;
}

}  // namespace widgets
