// A fatal message on Windows, where the player who started the game from its Start-menu entry sees
// no console: a message box in Japanese and English, and the message kept in mojitsunagi.log in
// the game's folder, as the Linux launcher keeps it.
#include <SDL.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/detail/host.h"
#include "platform/text/encoding.h"

namespace platform::host {

void report_fatal(const char* sjis_message) {
  const std::string text = sjis_to_utf8(sjis_message);
  if (std::FILE* log = ::_wfopen(L"mojitsunagi.log", L"ab")) {
    std::fprintf(log, "%s\n", text.c_str());
    std::fclose(log);
  }
  const std::string shown = text + "\n\nモジツナギはエラーで終わりました。\nモジツナギ ended with an error.";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "モジツナギ", shown.c_str(), nullptr);
}

}  // namespace platform::host
