// The glyphs ship beside the program as a data file of their own, under their own licence.
#include <windows.h>

#include <string>

#include "platform/machine/detail/font.h"
#include "platform/text/wide_text.h"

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
  static const std::string path = to_utf8(font_file_wide().c_str());
  return path.c_str();
}

std::FILE* open_font_file() {
  return ::_wfopen(font_file_wide().c_str(), L"rb");
}

}  // namespace platform
