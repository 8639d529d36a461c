#include <windows.h>

#include "platform/text/wide_text.h"

namespace platform {

std::wstring to_wide(const std::string& text, NarrowText code_page, bool strict) {
  const UINT page = code_page == NarrowText::system ? CP_ACP : static_cast<UINT>(code_page);
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  int length = ::MultiByteToWideChar(page, flags, text.c_str(), -1, nullptr, 0);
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

}  // namespace platform
