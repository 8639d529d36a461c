#include "platform/dos/random.h"

#include <cstdint>

namespace platform {
namespace {

// Windows' rand draws only 15 bits, which would leave every entry past the 32,768th of a large
// dictionary out of the computer's reach. This is the additive feedback generator of the GNU C
// library's rand (31 words of state, taps 31 and 3), so that a seed draws the same numbers here
// as on Linux.
constexpr int state_words = 31;
constexpr int tap_distance = 3;

struct Generator {
  std::uint32_t state[state_words];
  int front;  // the word that takes the sum
  int rear;   // the word added to it
};

// Fills the state from seed by the minimal standard generator (16807 modulo 2^31 - 1, by
// Schrage's method so that no product overflows) and discards the first 310 sums, as glibc does.
Generator seeded(unsigned seed) {
  Generator generator{};
  std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
  generator.state[0] = static_cast<std::uint32_t>(word);
  for (int i = 1; i < state_words; ++i) {
    std::int32_t high = word / 127773;
    std::int32_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    if (word < 0) word += 2147483647;
    generator.state[i] = static_cast<std::uint32_t>(word);
  }
  generator.front = tap_distance;
  generator.rear = 0;
  return generator;
}

int next(Generator& generator) {
  generator.state[generator.front] += generator.state[generator.rear];
  int result = static_cast<int>(generator.state[generator.front] >> 1);
  generator.front = (generator.front + 1) % state_words;
  generator.rear = (generator.rear + 1) % state_words;
  return result;
}

Generator start(unsigned seed) {
  Generator generator = seeded(seed);
  for (int i = 0; i < 10 * state_words; ++i) next(generator);
  return generator;
}

Generator generator = start(1);

}  // namespace

int random_draw() {
  return next(generator);
}

void random_seed(unsigned seed) {
  generator = start(seed);
}

}  // namespace platform
