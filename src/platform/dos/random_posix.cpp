#include "platform/dos/random.h"

#include <cstdlib>

namespace platform {

// The C library's generator, whose RAND_MAX is 2,147,483,647 on the systems we build for.
static_assert(RAND_MAX == 2147483647);

int random_draw() {
  return std::rand();
}

void random_seed(unsigned seed) {
  std::srand(seed);
}

}  // namespace platform
