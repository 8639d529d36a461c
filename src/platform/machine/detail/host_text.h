#pragma once
// The host's own text on standard output and standard error: the console's messages, the usage,
// the window's complaints. Implemented once per operating system (host_text_posix.cpp,
// host_text_windows.cpp).
#include <cstdio>
#include <string>

namespace platform {

// Writes UTF-8 text to stream (stdout or stderr) and flushes it; false when it could not be
// written. A Windows console takes it through the wide API, so that it reads rightly on every
// code page (as bytes it would be read in the console's code page, 932 on a Japanese system), and
// a console that a GUI program took at its start (desktop/desktop_start.h) is reached although
// the C library's streams were made without one. Files, pipes and Linux's terminals get the
// bytes as they are.
bool write_host_text(std::FILE* stream, const std::string& utf8);

}  // namespace platform
