#include "shell/options.h"

#include <algorithm>

#include "platform/dos/command_line.h"
#include "rules/word_entry.h"
#include "words/dictionary_file.h"

namespace shell {
namespace {

bool has_letter(const std::string& argument, char letter) {
  return argument.size() >= 2 && argument[0] == '/' &&
         (argument[1] == letter || argument[1] == letter + ('a' - 'A'));
}

}  // namespace

void read_options(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (has_letter(argument, 'F')) {
      std::string name = argument.substr(2);
      // Only a name of 1 to 12 bytes fits the 8.3 name buffer. A name with a character that
      // Shift-JIS lacks cannot be used either: as "?" it would be another name, the same for
      // every such character.
      if (!name.empty() && name.size() <= 12 &&
          name.find(platform::lacking_in_argument) == std::string::npos) {
        words::default_dictionary_file_name.fill(0);
        std::copy(name.begin(), name.end(), words::default_dictionary_file_name.begin());
      }
    } else if (has_letter(argument, 'M')) {
      // Only the first character after the letter counts, so "/M23" sets 2.
      if (argument.size() >= 3 && argument[2] >= '2' && argument[2] <= '9') {
        rules::max_compound_chars = static_cast<std::int16_t>(argument[2] - '0');
      }
    }
  }
}

}  // namespace shell
