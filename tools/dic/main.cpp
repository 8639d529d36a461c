#include <string>

#include "dic.h"

int main(int argc, char** argv) {
  const dic::Arguments all(argv + 1, argv + argc);
  if (int answered = dic::answer_help_or_version(all); answered >= 0) return answered;
  if (argc < 2) return dic::usage();
  const std::string command = argv[1];
  const dic::Arguments arguments(argv + 2, argv + argc);
  if (command == "list") return dic::list_command(arguments);
  if (command == "check") return dic::check_command(arguments);
  if (command == "next") return dic::next_command(arguments);
  if (command == "stats") return dic::stats_command(arguments);
  if (command == "import") return dic::import_command(arguments);
  if (command == "merge") return dic::merge_command(arguments);
  return dic::usage();
}
