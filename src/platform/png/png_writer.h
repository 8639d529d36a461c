#pragma once
// The project's one PNG writer: pictures in 8-bit RGB or RGBA, for the window's screenshots, the
// icons rendered at build time and the tests' golden images. Knows nothing of the game.
#include <cstdint>
#include <string>

namespace platform::png {

// Rows from the top, `channels` bytes a pixel (3 red, green, blue; 4 with alpha after them).
struct Picture {
  const std::uint8_t* bytes = nullptr;
  int width = 0;
  int height = 0;
  int channels = 3;
};

// What to do when the file is there already.
enum class Existing {
  replace,  // golden images and build outputs are rewritten
  keep,     // a screenshot never overwrites a picture the player has
};

// Called by whoever saves a picture; writes it whole to path and answers true, or answers false
// (and leaves no half-written file behind) when it cannot be written or, with Existing::keep,
// when the path is taken.
bool write_png(const std::string& path, const Picture& picture, Existing existing = Existing::replace);

}  // namespace platform::png
