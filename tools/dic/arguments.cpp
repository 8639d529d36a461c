/*
 * Turns the command-line words of the dictionary tool into checked values: a length limit, file
 * names, a count and one kanji. Bad input gives a false result or a limit of 0, and only the kanji
 * check prints its own message.
 */
#include "arguments.h"

#include <cstdio>

#include "messages.h"
#include "platform/text/encoding.h"
#include "rules/characters.h"

namespace dic {

// Gives 0 for anything but one digit from 2 to 9: "5" gives 5, while "1", "10" and an empty text
// give 0.
int parse_max_chars(const std::string& text) {
  if (text.size() != 1 || text[0] < '2' || text[0] > '9') return 0;
  return text[0] - '0';
}

// True means the argument was the option, even with a bad value, which shows as max_chars 0. "/M3"
// carries its value; "/M" followed by "3" moves i onto the value, so the caller's loop does not
// take it for a file.
bool take_length_option(const Arguments& arguments, std::size_t& i, int& max_chars) {
  const std::string& argument = arguments[i];
  // A longer argument is a file name (/Music/words.dic), not an option.
  if ((!argument.starts_with("/M") && !argument.starts_with("/m")) || argument.size() > 3) return false;
  if (argument.size() > 2) {
    max_chars = parse_max_chars(argument.substr(2));
  } else {
    max_chars = i + 1 < arguments.size() ? parse_max_chars(arguments[++i]) : 0;
  }
  return true;
}

bool take_length_and_files(const Arguments& arguments, std::size_t wanted, int& max_chars,
                           std::vector<std::string>& positional) {
  max_chars = 2;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!take_length_option(arguments, i, max_chars)) positional.push_back(arguments[i]);
    if (max_chars == 0) return false;
  }
  return positional.size() == wanted;
}

bool parse_count(const std::string& text, std::size_t& count) {
  // Nine digits at most keep the value to 999999999, so stoul cannot overflow.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  count = std::stoul(text);
  return true;
}

bool parse_kanji(const std::string& text, std::uint16_t& code) {
  // Characters of the UTF-8 text: every byte that does not continue a sequence starts one.
  std::size_t characters = 0;
  // "学" is the bytes E5 AD A6; only E5 counts, which makes one character.
  for (char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  if (characters != 1) {
    say("mojitsunagi-dic: give one kanji, not \"%s\" (%zu characters)\n", text.c_str(), characters);
    return false;
  }
  const std::string sjis = platform::utf8_to_sjis(text);
  if (sjis.size() != 2 || !rules::is_kanji(rules::character_code(sjis.c_str()))) {
    say("mojitsunagi-dic: \"%s\" is not a kanji that the game takes in a compound\n", text.c_str());
    return false;
  }
  code = rules::character_code(sjis.c_str());
  return true;
}

}  // namespace dic
