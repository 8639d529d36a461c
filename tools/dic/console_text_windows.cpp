#include <windows.h>

#include <algorithm>
#include <string>

#include "console_text.h"
#include "platform/text/wide_text.h"

namespace dic {

bool write_text(std::FILE* stream, std::string_view utf8) {
  HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(handle, &mode))
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
  // What the stream holds goes first.
  std::fflush(stream);
  const std::wstring wide = platform::to_wide(std::string(utf8), platform::NarrowText::utf8);
  for (std::size_t done = 0; done < wide.size();) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
    DWORD count = 0;
    if (!::WriteConsoleW(handle, wide.data() + done, chunk, &count, nullptr) || count == 0) return false;
    done += count;
  }
  return true;
}

}  // namespace dic
