/*
 * Drops the program's name and copies the remaining arguments unchanged.
 */
#include "command_line.h"

namespace dic {

Arguments command_line(int argc, char** argv) {
  return Arguments(argv + 1, argv + argc);
}

}  // namespace dic
