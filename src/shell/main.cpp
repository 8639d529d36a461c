#include "platform/desktop/help_and_version.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  if (int code = platform::answer_help_or_version(argc, argv); code >= 0) return code;
  shell::run(argc, argv);
}
