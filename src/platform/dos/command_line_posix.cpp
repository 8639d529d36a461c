/*
 * Skips argv[0] and converts the rest in order, so argument i ends up at index i - 1.
 */
#include "platform/dos/command_line.h"

#include "platform/text/encoding.h"

namespace platform {

std::vector<std::string> game_arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(utf8_to_sjis(argv[i], lacking_in_argument));
  return arguments;
}

}  // namespace platform
