#pragma once
// What the window system may report about the game's window after the game let it go.

namespace platform::sdl {

// Called by open_display before SDL's video starts, once a run. On X11: SDL wakes its own wait by
// sending an event to the window over a second connection; when the window is destroyed before the
// server handles that event, the server answers BadWindow, and SDL reports it on closing that
// connection through Xlib's default handler, which ends the program with exit code 1 after a save
// that succeeded. That one answer is ignored; every other error goes to the handler that was
// there before. Does nothing where there is no X server.
void ignore_wakeups_to_gone_windows();

}  // namespace platform::sdl
