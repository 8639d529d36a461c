// The C library's own argv is in the system's code page (1252 on a Western system, 932 on a
// Japanese one), which may lack what the player typed and turns it into "?": the program's own
// arguments are taken from the wide command line instead, as the shell gave them. An argv that a
// caller made (a test) is UTF-8, as on Linux.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <stdlib.h>

#include <cstring>

#include "platform/dos/command_line.h"
#include "platform/text/encoding.h"
#include "platform/text/wide_text.h"

namespace platform {
namespace {

// Whether argv holds the C library's own arguments (main gets a copy of them).
bool programs_own(int argc, char** argv) {
  if (argc != __argc) return false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], __argv[i]) != 0) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> game_arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = programs_own(argc, argv) ? ::CommandLineToArgvW(::GetCommandLineW(), &count) : nullptr;
  if (wide == nullptr) {
    for (int i = 1; i < argc; ++i) arguments.push_back(utf8_to_sjis(argv[i], lacking_in_argument));
    return arguments;
  }
  for (int i = 1; i < count; ++i) arguments.push_back(utf8_to_sjis(to_utf8(wide[i]), lacking_in_argument));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace platform
