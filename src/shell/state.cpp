#include "shell/state.h"

#include "platform/text/sjis_literal.h"

namespace shell {

std::array<char, 13> default_dictionary_file_name = platform::sjis::field<13, "wordlink.dic">();
std::array<char, 13> dictionary_file_name = platform::sjis::field<13, "wordlink.dic">();
std::array<char, 9> default_player_name = platform::sjis::field<9, "あなた　">();
std::array<char, 9> player_name = platform::sjis::field<9, "あなた　">();
std::int16_t max_compound_chars = 2;
std::array<widgets::Rect, 3> menu_buttons = {};

}  // namespace shell
