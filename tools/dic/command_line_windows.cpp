#include <windows.h>
// After windows.h, whose definitions it needs.
#include <shellapi.h>

#include "command_line.h"
#include "platform/text/wide_text.h"

namespace dic {

Arguments command_line(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // Without the wide command line, the narrow one is all there is.
  if (wide == nullptr) return Arguments(argv + 1, argv + argc);
  Arguments arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(platform::to_utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace dic
