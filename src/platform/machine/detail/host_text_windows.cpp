#include <windows.h>

#include <algorithm>

#include "platform/machine/detail/host_text.h"
#include "platform/text/wide_text.h"

namespace platform {

bool write_host_text(std::FILE* stream, const std::string& utf8) {
  HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(handle, &mode)) {
    const bool written = std::fputs(utf8.c_str(), stream) >= 0;
    return std::fflush(stream) == 0 && written;
  }
  // What the stream holds goes first.
  std::fflush(stream);
  const std::wstring wide = to_wide(utf8, NarrowText::utf8);
  for (std::size_t done = 0; done < wide.size();) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
    DWORD count = 0;
    if (!::WriteConsoleW(handle, wide.data() + done, chunk, &count, nullptr) || count == 0) return false;
    done += count;
  }
  return true;
}

}  // namespace platform
