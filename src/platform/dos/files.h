#pragma once
// Files in the current directory, named by Shift-JIS names (opened under their UTF-8 form on the
// host, so a personal dictionary たろう.dic shows under that name in a file manager).
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct File {
  int descriptor = -1;
};

enum class FileMode {
  read,         // existing file, reading only
  create,       // created or emptied, writing only
  append_read,  // created when missing, reading and writing, nothing emptied
};

// False when the file cannot be opened in that mode.
bool open_file(File& file, const char* sjis_name, FileMode mode);

// Current length in bytes, or -1 on error.
std::int64_t file_length(File& file);

// Appends the whole file from offset 0 to out; false on a read error.
bool read_file(File& file, std::string& out);

// Reads one byte at offset; -1 when there is none or on error.
int read_byte_at(File& file, std::int64_t offset);

// Writes all of data at offset (retrying short writes); false if any of it could not be written.
bool write_at(File& file, std::int64_t offset, const void* data, std::size_t length);

// Cuts or extends the file to length bytes.
bool truncate_file(File& file, std::int64_t length);

// Flushes the file's data to stable storage.
bool sync_file(File& file);

// Closes the file; false when the close reported an error.
bool close_file(File& file);

}  // namespace platform
