/*
 * Runs the command that the first argument names on the arguments after it, and returns its result
 * as the exit status.
 */
#include <string>

#include "command_line.h"
#include "dic.h"

int main(int argc, char** argv) {
  const dic::Arguments all = dic::command_line(argc, argv);
  // Zero or more is an exit status already; a negative value lets the command run.
  if (int answered = dic::answer_help_or_version(all); answered >= 0) return answered;
  // Has to come before all[0], which an empty list lacks.
  if (all.empty()) return dic::usage();
  const std::string& command = all[0];
  const dic::Arguments arguments(all.begin() + 1, all.end());
  if (command == "list") return dic::list_command(arguments);
  if (command == "check") return dic::check_command(arguments);
  if (command == "next") return dic::next_command(arguments);
  if (command == "stats") return dic::stats_command(arguments);
  if (command == "import") return dic::import_command(arguments);
  if (command == "merge") return dic::merge_command(arguments);
  return dic::usage();
}
