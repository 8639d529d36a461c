#include "platform/sdl/sdl_title.h"

namespace platform::sdl {

// SDL sets the title through the wide API, which every reader on Windows reads rightly: there is
// no older title to write.
void set_old_style_title(SDL_Window*) {}

}  // namespace platform::sdl
