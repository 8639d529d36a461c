#include "platform/desktop/terminal_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

// As the C library would choose messages: LC_ALL, then LC_MESSAGES, then LANG, the first that is
// set and not empty.
bool terminal_is_japanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value)
      return std::strncmp(value, "ja", 2) == 0 && (value[2] == '_' || value[2] == '.' || !value[2]);
  }
  return false;
}

}  // namespace platform
