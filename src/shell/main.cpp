#include "platform/dos/command_line.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::answer_help_or_version(argc, argv);
  shell::run(argc, argv);
}
