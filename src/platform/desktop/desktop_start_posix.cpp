#include "platform/desktop/desktop_start.h"

namespace platform {

// A Linux program writes to the terminal it was started from as it is.
void take_starting_terminal() {}

// The desktop menu's launcher (mojitsunagi-launch) changes into the data folder.
int enter_data_folder(int /*argc*/, char** /*argv*/) {
  return -1;
}

DesktopUsage desktop_usage(bool japanese) {
  if (japanese)
    return {"", "デスクトップのメニューから起動すると ~/.local/share/mojitsunagi で始まります。\n"};
  return {"", "From the desktop menu it starts in ~/.local/share/mojitsunagi.\n"};
}

}  // namespace platform
