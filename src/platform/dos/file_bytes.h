#pragma once
// A whole open file in memory of its own, for a reader that keeps the bytes (the dictionary's
// entries point into them): read once, never zero-filled before the read, through read_at of the
// file service (platform/dos/files.h), so that it is the same on every host.
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "platform/dos/files.h"

namespace platform {

// Releases memory that came from std::malloc, so that a keeper can take it over with release().
struct FreeMemory {
  void operator()(char* bytes) const { std::free(bytes); }
};

// size bytes of a file at data, and behind them one more byte, a zero, that a reader may write.
struct FileBytes {
  std::unique_ptr<char[], FreeMemory> data;
  std::size_t size = 0;
};

enum class FileBytesRead {
  whole,       // every byte up to the file's end as it was at the last read
  read_error,  // bytes holds what was read before the error
  no_memory,   // no memory for the bytes: bytes is empty (data null)
};

// Called with an open file: replaces bytes with the whole file from offset 0, in one read of its
// current length, and whatever a file that grew meanwhile holds behind that.
FileBytesRead read_file_bytes(File& file, FileBytes& bytes);

}  // namespace platform
