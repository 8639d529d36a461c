/*
 * Holds the names and buttons the shell shares; nine bytes fit four double-byte characters and the
 * closing zero.
 */
#include "shell/state.h"

#include "platform/text/sjis_literal.h"

namespace shell {

std::array<char, 9> default_player_name = platform::sjis::field<9, "あなた　">();
std::array<char, 9> player_name = platform::sjis::field<9, "あなた　">();
std::array<widgets::Rect, 3> menu_buttons = {};

}  // namespace shell
