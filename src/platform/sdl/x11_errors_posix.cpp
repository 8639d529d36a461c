#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {
namespace {

// Xlib's handler before ours (its default prints the error and exits), for every other error.
XErrorHandler earlier_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return earlier_handler != nullptr ? earlier_handler(display, error) : 0;
}

}  // namespace

void ignore_wakeups_to_gone_windows() {
  if (earlier_handler != nullptr) return;
  // SDL keeps the handler it finds at its start and puts it back before it closes its
  // connections, so ours stays in force to the end.
  earlier_handler = XSetErrorHandler(on_x_error);
}

}  // namespace platform::sdl
