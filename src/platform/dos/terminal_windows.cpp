/*
 * Tests standard error with GetConsoleMode, which fails for files and pipes.
 */
#include <io.h>
#include <windows.h>

#include "platform/dos/terminal.h"

namespace platform {

bool standard_error_is_terminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace platform
