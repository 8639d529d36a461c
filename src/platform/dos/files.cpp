#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/encoding.h"

namespace platform {

bool open_file(File& file, const char* sjis_name, FileMode mode) {
  // The game's names are Shift-JIS; the host's file system speaks UTF-8.
  std::string host_name = sjis_to_utf8(sjis_name);
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::read:
      flags |= O_RDONLY;
      break;
    case FileMode::create:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case FileMode::append_read:
      flags |= O_RDWR | O_CREAT;
      break;
  }
  int fd;
  do {
    fd = ::open(host_name.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  file.descriptor = fd;
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A directory or a device under the dictionary's name is no dictionary.
    ::close(fd);
    file.descriptor = -1;
    return false;
  }
  return true;
}

std::int64_t file_length(File& file) {
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0) return -1;
  return info.st_size;
}

bool read_file(File& file, std::string& out) {
  char chunk[1 << 16];
  std::int64_t offset = 0;
  for (;;) {
    ssize_t n = ::pread(file.descriptor, chunk, sizeof chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(chunk, static_cast<std::size_t>(n));
    offset += n;
  }
}

int read_byte_at(File& file, std::int64_t offset) {
  unsigned char byte = 0;
  ssize_t n;
  do {
    n = ::pread(file.descriptor, &byte, 1, offset);
  } while (n < 0 && errno == EINTR);
  return n == 1 ? byte : -1;
}

bool write_at(File& file, std::int64_t offset, const void* data, std::size_t length) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = ::pwrite(file.descriptor, bytes, length, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

bool truncate_file(File& file, std::int64_t length) {
  int result;
  do {
    result = ::ftruncate(file.descriptor, length);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool sync_file(File& file) {
  return ::fsync(file.descriptor) == 0;
}

bool close_file(File& file) {
  if (file.descriptor < 0) return true;
  int result = ::close(file.descriptor);
  file.descriptor = -1;
  return result == 0;
}

}  // namespace platform
