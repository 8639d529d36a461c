#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/png/png_file.h"
#include "platform/text/wide_text.h"

namespace platform::png {
namespace {

std::wstring wide(const std::string& utf8) {
  return to_wide(utf8, NarrowText::utf8);
}

}  // namespace

std::FILE* open_png_file(const std::string& path, bool keep_existing) {
  // The system's C library has no "x" mode: _O_EXCL creates only when nothing is there.
  int flags = _O_WRONLY | _O_CREAT | _O_BINARY | (keep_existing ? _O_EXCL : _O_TRUNC);
  int descriptor = ::_wopen(wide(path).c_str(), flags, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = ::_fdopen(descriptor, "wb");
  if (!file) ::_close(descriptor);
  return file;
}

void remove_png_file(const std::string& path) {
  ::DeleteFileW(wide(path).c_str());
}

}  // namespace platform::png
