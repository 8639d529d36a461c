#include "output.h"

#include <cstdio>

#include "platform/text/encoding.h"

namespace dic {
namespace {

// The size of one write.
constexpr std::size_t block_bytes = 1 << 20;

// Lines not yet written, and whether a write has failed (the rest are then not attempted).
std::string block;
bool write_failed = false;

void write_block() {
  if (!write_failed && !block.empty())
    write_failed = std::fwrite(block.data(), 1, block.size(), stdout) != block.size();
  block.clear();
}

}  // namespace

std::string& output_block() {
  if (block.capacity() < block_bytes) block.reserve(block_bytes + 4096);
  return block;
}

void flush_output_if_full() {
  if (block.size() >= block_bytes) write_block();
}

bool finish_output() {
  write_block();
  bool ok = std::fflush(stdout) == 0 && !write_failed;
  write_failed = false;
  return ok;
}

void put_sjis(std::string_view sjis) {
  // A field converts through a buffer on the stack, with no string of its own for each.
  char utf8[3 * 256];
  if (sjis.size() <= 256) {
    output_block().append(utf8, static_cast<std::size_t>(platform::write_sjis_as_utf8(utf8, sjis) - utf8));
  } else {
    output_block() += platform::sjis_to_utf8(sjis);
  }
  flush_output_if_full();
}

void put_text(std::string_view utf8) {
  output_block() += utf8;
  flush_output_if_full();
}

void put_number(std::size_t value) {
  put_text(std::to_string(value));
}

}  // namespace dic
