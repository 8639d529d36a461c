/*
 * Answers the screenshot's questions through the Windows shell and file attributes, with paths
 * widened from UTF-8 for each call.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>

#include "platform/sdl/screenshot_host.h"
#include "platform/text/wide_text.h"

namespace platform::sdl {
namespace {

std::wstring wide(const std::string& utf8) {
  return to_wide(utf8, NarrowText::utf8);
}

}  // namespace

std::string pictures_folder() {
  PWSTR path = nullptr;
  std::string folder;
  // KF_FLAG_CREATE makes a missing folder; the shell allocates path, so it is freed after the copy
  // to UTF-8.
  if (::SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &path) == S_OK)
    folder = to_utf8(path);
  ::CoTaskMemFree(path);
  // An empty name counts as invalid attributes, so a failed lookup ends in "." as well.
  DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(wide(folder).c_str());
  bool is_folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return is_folder ? folder : ".";
}

std::string time_stamp() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  char stamp[32];
  // Zero padding keeps names in time order: 5 March 2024, 07:08:09 gives 20240305-070809.
  std::snprintf(stamp, sizeof stamp, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return stamp;
}

bool path_taken(const std::string& path) {
  return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace platform::sdl
