#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/text/encoding.h"

namespace platform {
namespace {

// How long a save waits for another window's save to give the lock up: a save takes
// milliseconds, so a lock held longer belongs to a program that will not give it up soon.
constexpr auto lock_patience = std::chrono::seconds(5);

FileProblem problem_of(int error) {
  switch (error) {
    case ENOENT:
      return FileProblem::missing;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileProblem::not_permitted;
    case EISDIR:
    case ENXIO:
    case ENODEV:
      return FileProblem::not_a_file;
    case ELOOP:
      return FileProblem::untrusted_link;
    case ENOSPC:
    case EDQUOT:
      return FileProblem::no_space;
    default:
      return FileProblem::failed;
  }
}

int open_retrying(const char* name, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(name, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool write_all(int fd, const char* bytes, std::size_t length, std::int64_t offset) {
  while (length > 0) {
    ssize_t n = ::pwrite(fd, bytes, length, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

// Waits for the advisory lock. A file system without locks is written unlocked, as before.
bool lock(int fd) {
  auto deadline = std::chrono::steady_clock::now() + lock_patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void sync_directory(const std::string& directory) {
  int fd = open_retrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Gives the finished temporary file the name, unless something has taken the name meanwhile.
FileProblem give_name(const char* temporary, const char* name) {
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, name, RENAME_NOREPLACE) == 0) return FileProblem::none;
  if (errno == EEXIST) return FileProblem::taken;
  if (errno != EINVAL && errno != ENOSYS) return problem_of(errno);
  // A file system without the no-replace rename: a hard link fails just the same on a taken name.
  if (::link(temporary, name) == 0) return FileProblem::none;
  return errno == EEXIST ? FileProblem::taken : problem_of(errno);
}

}  // namespace

FileProblem open_existing(File& file, const char* sjis_name, bool writing) {
  file.descriptor = -1;
  // The game's names are Shift-JIS; the host's file system speaks UTF-8.
  const std::string name = sjis_to_utf8(sjis_name);
  struct stat named {};
  if (::lstat(name.c_str(), &named) != 0) return problem_of(errno);
  // Never blocks: a FIFO or a device under the name is refused by its kind before it is opened.
  int flags = (writing ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  struct stat target = named;
  if (S_ISLNK(named.st_mode)) {
    // A link someone else put there could send the game's writes into any file of the player's.
    if (named.st_uid != ::geteuid()) return FileProblem::untrusted_link;
    if (::stat(name.c_str(), &target) != 0) {
      return errno == ENOENT ? FileProblem::untrusted_link : problem_of(errno);
    }
    if (!S_ISREG(target.st_mode)) return FileProblem::not_a_file;
    if (target.st_uid != ::geteuid()) return FileProblem::untrusted_link;
  } else {
    if (!S_ISREG(named.st_mode)) return FileProblem::not_a_file;
    flags |= O_NOFOLLOW;
  }
  int fd = open_retrying(name.c_str(), flags, 0);
  if (fd < 0) return problem_of(errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !same_file(opened, target)) {
    // Changed between the look and the open: whatever stands there now was not looked at.
    ::close(fd);
    return FileProblem::failed;
  }
  file.descriptor = fd;
  return FileProblem::none;
}

FileProblem open_locked(File& file, const char* sjis_name) {
  const std::string name = sjis_to_utf8(sjis_name);
  // A file renamed over the name while this one waited for the lock is opened anew.
  for (int attempt = 0; attempt < 8; ++attempt) {
    FileProblem problem = open_existing(file, sjis_name, true);
    if (problem != FileProblem::none) return problem;
    if (!lock(file.descriptor)) {
      close_file(file);
      return FileProblem::busy;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(file.descriptor, &opened) == 0 && ::stat(name.c_str(), &named) == 0 &&
        same_file(opened, named)) {
      return FileProblem::none;
    }
    close_file(file);
  }
  return FileProblem::busy;
}

FileProblem create_whole(const char* sjis_name, const std::string& bytes) {
  const std::string name = sjis_to_utf8(sjis_name);
  // The /F option may name a file in another folder: the temporary file goes beside it.
  const std::size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string pattern = (slash == std::string::npos ? "" : directory) + "." + base + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  // mkostemp creates with O_EXCL, so no link standing under the temporary name is followed.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    // The file is not there yet: what refuses is the folder.
    FileProblem problem = problem_of(errno);
    return problem == FileProblem::not_permitted ? FileProblem::folder_locked : problem;
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  bool written =
      ::fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, bytes.data(), bytes.size(), 0) && ::fsync(fd) == 0;
  int error = errno;
  written = ::close(fd) == 0 && written;
  FileProblem problem = written ? give_name(temporary.data(), name.c_str()) : problem_of(error);
  ::unlink(temporary.data());
  if (problem == FileProblem::none) sync_directory(directory);
  return problem;
}

FileIdentity identify(File& file) {
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0) return {};
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), info.st_size};
}

bool read_file(File& file, std::string& out) {
  // Straight into the string, in one read of the file's size.
  std::int64_t size = identify(file).length;
  std::int64_t offset = 0;
  if (size > 0) {
    std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(size));
    while (offset < size) {
      ssize_t n = ::pread(file.descriptor, out.data() + start + offset,
                          static_cast<std::size_t>(size - offset), offset);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      offset += n;
    }
    out.resize(start + static_cast<std::size_t>(offset));
  }
  // Whatever a file that grew meanwhile holds beyond that, a piece at a time.
  char chunk[1 << 16];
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
  return write_all(file.descriptor, static_cast<const char*>(data), length, offset);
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
