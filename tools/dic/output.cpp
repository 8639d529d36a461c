#include "output.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace dic {
namespace {

constexpr std::size_t block_bytes = 1 << 20;

// Lines not yet written (the first `used` bytes of the block), and whether a write has failed
// (the rest are then not attempted).
std::vector<char> block;
std::size_t used = 0;
bool write_failed = false;

void write_block() {
  if (!write_failed && used > 0) write_failed = std::fwrite(block.data(), 1, used, stdout) != used;
  used = 0;
}

}  // namespace

char* output_room(std::size_t bytes) {
  if (used + bytes > block.size()) write_block();
  if (bytes > block.size()) block.resize(std::max(bytes, block_bytes));
  return block.data() + used;
}

void output_written(char* end) {
  used = static_cast<std::size_t>(end - block.data());
}

bool finish_output() {
  write_block();
  return std::fflush(stdout) == 0 && !write_failed;
}

}  // namespace dic
