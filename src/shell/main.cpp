/*
 * Runs the start-up steps, then the game; a step answering zero or more ends the program with that
 * code.
 */
#include "platform/desktop/desktop_start.h"
#include "platform/desktop/help_and_version.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::take_starting_terminal();
  if (int code = platform::answer_help_or_version(argc, argv); code >= 0) return code;
  if (int code = platform::enter_data_folder(argc, argv); code >= 0) return code;
  shell::run(argc, argv);
}
