/*
 * Loads an open file into one malloc block in two passes: first the length identify gives, then a
 * loop that appends until read_at answers 0 or less.
 */
#include "platform/dos/file_bytes.h"

#include <cstdint>
#include <cstring>

namespace platform {

FileBytesRead read_file_bytes(File& file, FileBytes& bytes) {
  bytes = {};
  const std::int64_t length = identify(file).length;
  const std::size_t expected = length > 0 ? static_cast<std::size_t>(length) : 0;
  bytes.data.reset(static_cast<char*>(std::malloc(expected + 1)));
  if (bytes.data == nullptr) return FileBytesRead::no_memory;
  std::size_t size = 0;
  // Starting at 1 lets a file with expected 0 skip the first loop and still enter the second.
  std::int64_t n = 1;
  while (size < expected && n > 0) {
    n = read_at(file, static_cast<std::int64_t>(size), bytes.data.get() + size, expected - size);
    if (n > 0) size += static_cast<std::size_t>(n);
  }
  // Whatever a file that grew meanwhile holds beyond its length, a piece at a time.
  char piece[1 << 16];
  while (n > 0) {
    n = read_at(file, static_cast<std::int64_t>(size), piece, sizeof piece);
    if (n <= 0) break;
    void* grown = std::realloc(bytes.data.get(), size + static_cast<std::size_t>(n) + 1);
    if (grown == nullptr) {
      bytes = {};
      return FileBytesRead::no_memory;
    }
    // realloc has already freed or moved the old block, so its pointer is dropped without a free
    // before the new one is stored.
    static_cast<void>(bytes.data.release());
    bytes.data.reset(static_cast<char*>(grown));
    std::memcpy(bytes.data.get() + size, piece, static_cast<std::size_t>(n));
    size += static_cast<std::size_t>(n);
  }
  bytes.size = size;
  bytes.data[size] = 0;
  return n < 0 ? FileBytesRead::read_error : FileBytesRead::whole;
}

}  // namespace platform
