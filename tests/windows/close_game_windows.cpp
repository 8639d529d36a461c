// Tells every game window of this Wine session to close at the same moment, with the message the
// window's close box sends (WM_SYSCOMMAND SC_CLOSE), and prints how many it told ("told 2"). Alt+F4
// pressed in one window and then the other may not reach the first: without a window manager Wine
// sends keys to its own foreground window, which the X focus given just before may not yet move.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

BOOL CALLBACK gather(HWND window, LPARAM found) {
  wchar_t name[32];
  if (::IsWindowVisible(window) && ::GetClassNameW(window, name, 32) > 0 &&
      std::wcscmp(name, L"SDL_app") == 0)
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

}  // namespace

int main() {
  std::vector<HWND> windows;
  ::EnumWindows(gather, reinterpret_cast<LPARAM>(&windows));
  // Gathered first, then posted back to back: both messages are queued before either game runs.
  int told = 0;
  for (HWND window : windows) told += ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 1 : 0;
  std::printf("told %d\n", told);
  return told == static_cast<int>(windows.size()) ? 0 : 1;
}
