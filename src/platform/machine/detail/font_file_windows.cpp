// The glyphs ship beside the program as a data file of their own, under their own licence.
#include <windows.h>

#include <string>

#include "platform/machine/detail/font.h"

namespace platform {
namespace {

constexpr wchar_t font_file_name[] = L"unifont_jp.hex";

std::wstring font_file_wide() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return font_file_name;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1) + font_file_name;
}

}  // namespace

const char* font_file_path() {
  static const std::string path = [] {
    std::wstring wide = font_file_wide();
    int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
  }();
  return path.c_str();
}

std::FILE* open_font_file() {
  return ::_wfopen(font_file_wide().c_str(), L"rb");
}

}  // namespace platform
