// A console that starts a program as a player's console does (cmd.exe), for the tests under Wine:
// the program gets no standard handles of it (a GUI program gets none on Windows), so it reaches
// this console only by taking it. The console's Ctrl+C and Ctrl+Break go to the program; this
// one ignores them and waits. Prints the program's exit code on its own line and ends with it.
// Usage: console_parent PROGRAM [ARGUMENT...]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Handled here by doing nothing (a handler of its own: the ignoring that
// SetConsoleCtrlHandler(nullptr, TRUE) sets would pass to the program).
BOOL WINAPI stay(DWORD /*event*/) {
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: console_parent PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  std::wstring command;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command += L' ';
    command += L'"';
    command += argv[i];
    command += L'"';
  }
  ::SetConsoleCtrlHandler(stay, TRUE);
  // Started as Windows starts a GUI program: in no console and without standard handles, said
  // outright (Wine would otherwise put the program in this console with its handles).
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                        &start, &process)) {
    std::fprintf(stderr, "console_parent: cannot start the program (error %lu)\n", ::GetLastError());
    return 2;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  std::printf("exit code %lu\n", code);
  return static_cast<int>(code);
}
