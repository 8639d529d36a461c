/*
 * Converts between narrow code pages and UTF-16 by asking Windows for the length first, then
 * filling a string of that size. Console output takes the same conversion and is written as UTF-16
 * in chunks; for a stream that is no console nothing is written, and the caller is told so.
 */
#include <windows.h>

#include <algorithm>

#include "platform/text/wide_text.h"

namespace platform {

std::wstring to_wide(const std::string& text, NarrowText code_page, bool strict) {
  const UINT page = code_page == NarrowText::system ? CP_ACP : static_cast<UINT>(code_page);
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  int length = ::MultiByteToWideChar(page, flags, text.c_str(), -1, nullptr, 0);
  // The length counts the terminating zero: 1 means empty text, 0 a failed call, such as invalid
  // bytes under strict.
  if (length <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(page, flags, text.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

std::string to_utf8(const wchar_t* text) {
  int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(length - 1));
  return bytes;
}

ConsoleWrite write_to_console(std::FILE* stream, const std::string& utf8) {
  HANDLE handle = ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(handle, &mode)) return ConsoleWrite::not_console;
  // What the stream holds goes first.
  std::fflush(stream);
  const std::wstring wide = to_wide(utf8, NarrowText::utf8);
  for (std::size_t done = 0; done < wide.size();) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
    DWORD count = 0;
    if (!::WriteConsoleW(handle, wide.data() + done, chunk, &count, nullptr) || count == 0)
      return ConsoleWrite::failed;
    // Moves on by what was really written: 20000 units go as 16384 and then 3616 when each call
    // writes its whole chunk.
    done += count;
  }
  return ConsoleWrite::written;
}

}  // namespace platform
