#include "output.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console_text.h"
#include "platform/text/encoding.h"

namespace dic {
namespace {

// The size of one write, and the room behind it for the longest field converted in one piece.
constexpr std::size_t block_bytes = 1 << 20;
constexpr std::size_t field_room = 3 * 256;

// Lines not yet written, and whether a write has failed (the rest are then not attempted).
std::unique_ptr<char[]> block;
std::size_t used = 0;
bool write_failed = false;

void write_block() {
  if (!write_failed && used > 0) write_failed = !write_text(stdout, std::string_view(block.get(), used));
  used = 0;
}

// Room for bytes more, after writing the block out once it holds a megabyte.
char* room(std::size_t bytes) {
  if (!block) block.reset(new char[block_bytes + field_room]);
  if (used + bytes > block_bytes) write_block();
  return block.get() + used;
}

void append(std::string_view bytes) {
  if (bytes.size() > field_room) {
    write_block();
    if (!write_failed) write_failed = !write_text(stdout, bytes);
    return;
  }
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  used += bytes.size();
}

}  // namespace

bool finish_output() {
  write_block();
  bool ok = std::fflush(stdout) == 0 && !write_failed;
  write_failed = false;
  return ok;
}

void put_sjis(std::string_view sjis) {
  // A field converts straight into the block, with no string of its own for each.
  if (sjis.size() <= 256) {
    char* start = room(3 * sjis.size());
    used += static_cast<std::size_t>(platform::write_sjis_as_utf8(start, sjis) - start);
  } else {
    append(platform::sjis_to_utf8(sjis));
  }
}

void put_entry(std::string_view compound, std::string_view reading) {
  // Long pieces go as long fields do; the usual line converts straight into the block at once.
  if (compound.size() + reading.size() > 256) {
    put_sjis(compound.substr(0, std::strlen(compound.data())));
    put_text("\t");
    put_sjis(reading.substr(0, std::strlen(reading.data())));
    put_text("\n");
    return;
  }
  char* start = room(3 * (compound.size() + reading.size()) + 2);
  char* end = platform::write_sjis_string_as_utf8(start, compound.data());
  *end++ = '\t';
  end = platform::write_sjis_string_as_utf8(end, reading.data());
  *end++ = '\n';
  used += static_cast<std::size_t>(end - start);
}

void put_text(std::string_view utf8) {
  append(utf8);
}

void put_number(std::size_t value) {
  put_text(std::to_string(value));
}

}  // namespace dic
