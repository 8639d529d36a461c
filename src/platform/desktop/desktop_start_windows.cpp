// The start of a GUI-subsystem program on Windows: the console of whoever started it from one,
// and the player's data folder for the Start-menu entry, which the game makes itself, so that the
// entry still plays after the player deleted the folder.
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/desktop/desktop_start.h"
#include "platform/machine/detail/host_text.h"
#include "platform/text/wide_text.h"

namespace platform {
namespace {

// A standard handle that leads somewhere: a file, a pipe or a console given by the parent.
bool has_stream(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Points a standard handle that the console's attachment left empty at the console. The C
// library's streams stay without it: the game's text reaches a console through the wide API
// (dos/terminal.h).
void write_to_console(DWORD which) {
  if (has_stream(which)) return;
  HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (console != INVALID_HANDLE_VALUE) ::SetStdHandle(which, console);
}

// The cause of a failed folder call, in Japanese and English; the causes a player can mend have
// words of their own, the rest Windows' number.
struct Cause {
  std::string japanese;
  std::string english;
};

Cause cause_of(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return {"アクセスが許可されていません", "access is denied"};
    case ERROR_DIRECTORY:
    case ERROR_ALREADY_EXISTS:
      return {"同じ名前のファイルがあります", "a file has its name"};
    case ERROR_PATH_NOT_FOUND:
      return {"途中のフォルダーがありません", "a folder on its path is missing"};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {"ディスクに空きがありません", "the disk is full"};
    case ERROR_WRITE_PROTECT:
      return {"書き込みが禁止されています", "the disk is write-protected"};
    default:
      return {"Windows のエラー " + std::to_string(error), "Windows error " + std::to_string(error)};
  }
}

// Names what kept the game from its folder, as the Linux launcher does: the failure in Japanese
// and English, then the folder on a line of its own; on standard error and in a message box.
int give_up(const char* japanese, const char* english, const Cause& cause, const std::wstring& folder) {
  std::string text = std::string(japanese) + " (" + cause.japanese + ")。\n" + english + ": " +
                     cause.english + ".\nフォルダー / Folder: " + to_utf8(folder.c_str());
  write_host_text(stderr, text + "\n");
  ::MessageBoxW(nullptr, to_wide(text, NarrowText::utf8).c_str(), L"モジツナギ", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

void take_starting_terminal() {
  // Attached even when both streams were redirected, so that the console's Ctrl+C, Ctrl+Break
  // and close still reach the game. Started from the Start menu or Explorer there is no console
  // to take, and none is made.
  // A program in a console already (Wine puts a console's GUI children in it) takes it as it is.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) return;
  write_to_console(STD_OUTPUT_HANDLE);
  write_to_console(STD_ERROR_HANDLE);
}

int enter_data_folder(int argc, char** argv) {
  bool wanted = false;
  for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], "--data-folder") == 0;
  if (!wanted) return -1;
  PWSTR roaming = nullptr;
  HRESULT found = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming);
  std::wstring folder = found == S_OK ? std::wstring(roaming) + L"\\mojitsunagi" : L"%APPDATA%\\mojitsunagi";
  ::CoTaskMemFree(roaming);
  if (found != S_OK) {
    return give_up("モジツナギのフォルダーの場所がわかりません", "There is no place for the game's folder",
                   cause_of(static_cast<DWORD>(HRESULT_CODE(found))), folder);
  }
  if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_ALREADY_EXISTS)
      return give_up("モジツナギのフォルダーを作れません", "The game's folder cannot be created",
                     cause_of(error), folder);
  }
  if (!::SetCurrentDirectoryW(folder.c_str())) {
    return give_up("モジツナギのフォルダーを開けません", "The game's folder cannot be opened",
                   cause_of(::GetLastError()), folder);
  }
  return -1;
}

DesktopUsage desktop_usage(bool japanese) {
  if (japanese) {
    return {R"(  --data-folder
                %APPDATA%\mojitsunagi (なければ作ります) で遊びます
                (スタートメニューの項目がこうして起動します)
)",
            "スタートメニューから起動すると %APPDATA%\\mojitsunagi で始まります。\n"};
  }
  return {R"(  --data-folder
              play in %APPDATA%\mojitsunagi (created when missing), as the
              Start-menu entry does
)",
          "From the Start menu it starts in %APPDATA%\\mojitsunagi.\n"};
}

}  // namespace platform
