#include <windows.h>

#include "platform/desktop/terminal_language.h"

namespace platform {

// A console speaks Japanese when it shows code page 932, as a Japanese Windows's consoles do.
bool terminal_is_japanese() {
  return ::GetConsoleOutputCP() == 932 || (::GetConsoleOutputCP() == 0 && ::GetACP() == 932);
}

}  // namespace platform
