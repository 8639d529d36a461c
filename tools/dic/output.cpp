#include "output.h"

#include <cstdio>
#include <string>

#include "platform/text/encoding.h"

namespace dic {
namespace {

// What is waiting for standard output; written out whenever it passes a block's size, so that a
// million entries cost a few hundred writes.
std::string pending;

// The size of one write.
constexpr std::size_t block_bytes = 1 << 16;

// False once a write has failed; later writes are skipped and the command reports it.
bool output_ok = true;

void write_pending() {
  if (output_ok && !pending.empty()) {
    output_ok = std::fwrite(pending.data(), 1, pending.size(), stdout) == pending.size();
  }
  pending.clear();
}

}  // namespace

void put_sjis(std::string_view sjis) {
  pending += platform::sjis_to_utf8(sjis);
  if (pending.size() >= block_bytes) write_pending();
}

void put_text(std::string_view utf8) {
  pending += utf8;
  if (pending.size() >= block_bytes) write_pending();
}

void put_number(std::size_t value) {
  put_text(std::to_string(value));
}

bool flush_output() {
  write_pending();
  bool ok = output_ok && std::fflush(stdout) == 0;
  output_ok = true;
  return ok;
}

}  // namespace dic
