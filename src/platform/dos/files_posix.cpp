#include "platform/dos/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/text/encoding.h"

namespace platform {
namespace {

// How long a save (or a utility's replacement) waits for another program's save to give the
// lock up: a save takes milliseconds, so a lock held longer belongs to a program that will not
// give it up soon.
constexpr auto lock_patience = std::chrono::seconds(5);
// How long a program that is ending still waits for a lock: long enough for another window's
// save, short enough that a quit is not held up.
constexpr auto quit_patience = std::chrono::seconds(1);
// How old a temporary file must be before it can be a leftover: a writer locks its own at once,
// and this covers the moment between making it and locking it.
constexpr std::time_t leftover_age_seconds = 10;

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

bool sleep_a_moment(bool ended) {
  if (ended) return true;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

LockWaitPass lock_wait_pass = sleep_a_moment;

// Waits for the advisory lock (LOCK_EX or LOCK_SH). A file system without locks is used
// unlocked, as before.
bool try_lock(int fd, int operation, LockWait wait, bool& passed) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    const auto waited = std::chrono::steady_clock::now() - start;
    if (wait == LockWait::one_try || waited > lock_patience) return false;
    passed = true;
    if (!lock_wait_pass(false) && waited > quit_patience) return false;
  }
}

bool lock(int fd, int operation, LockWait wait) {
  bool passed = false;
  const bool locked = try_lock(fd, operation, wait, passed);
  if (passed) lock_wait_pass(true);
  return locked;
}

// The folder's own record of a new name reaches the disk too, or a crash could bring back the old
// file after all.
bool sync_directory(const std::string& directory) {
  int fd = open_retrying(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// The folder a host name is in, with its slash ("." for a bare name).
std::string folder_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "." : name.substr(0, slash + 1);
}

// A finished temporary file beside a name, still open and locked so that no clean-up takes it for
// a leftover until it has its name; the caller renames it, then closes it.
struct Temporary {
  std::string name;
  int descriptor = -1;
};

// Gives the temporary file up once it has its name (or was removed).
void close_temporary(Temporary& temporary) {
  if (temporary.descriptor >= 0) ::close(temporary.descriptor);
  temporary.descriptor = -1;
}

// Bytes written into a temporary file before their writing back to the disk is started, so that
// the disk works while the rest is made and the final sync has little left to wait for.
constexpr std::int64_t early_writeback_bytes = 8 << 20;

// A finished temporary file beside name: hidden, .NAME.XXXXXX, holding all the bytes of pieces
// with mode, synced. Empty when it could not be made; nothing is then left behind, and errno says
// why (ECANCELED when pieces gave up without a failed write).
Temporary write_temporary(const std::string& name, const ReplacementPieces& pieces, mode_t mode) {
  const std::size_t slash = name.rfind('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string pattern = (slash == std::string::npos ? "" : folder_of(name)) + "." + base + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  // mkostemp creates with O_EXCL, so no link standing under the temporary name is followed.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return {};
  ::flock(fd, LOCK_EX | LOCK_NB);
  std::int64_t offset = 0;
  std::int64_t written_back = 0;
  int error = 0;
  auto put = [&](std::string_view piece) {
    if (!write_all(fd, piece.data(), piece.size(), offset)) {
      error = errno;
      return false;
    }
    offset += static_cast<std::int64_t>(piece.size());
    if (offset - written_back >= early_writeback_bytes) {
      // Only a start: a file system that cannot is synced all at once by the fsync below.
      ::sync_file_range(fd, written_back, offset - written_back, SYNC_FILE_RANGE_WRITE);
      written_back = offset;
    }
    return true;
  };
  if (::fchmod(fd, mode) != 0) {
    error = errno;
  } else if (!pieces(put)) {
    if (error == 0) error = ECANCELED;  // pieces gave up of its own accord
  } else if (::fsync(fd) != 0) {
    error = errno;
  } else {
    return {temporary.data(), fd};
  }
  ::unlink(temporary.data());
  ::close(fd);
  errno = error;
  return {};
}

Temporary write_temporary(const std::string& name, std::string_view bytes, mode_t mode) {
  return write_temporary(
      name, [bytes](const PiecePut& put) { return put(bytes); }, mode);
}

// The leftovers of this service's interrupted writes beside one host name: its temporary files,
// when they are regular files of the player's, old enough, and not locked by a writer.
void remove_leftovers_named(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string prefix = "." + (slash == std::string::npos ? name : name.substr(slash + 1)) + ".";
  DIR* folder = ::opendir(folder_of(name).c_str());
  if (folder == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view found = entry->d_name;
    if (found.size() != prefix.size() + 6 || !found.starts_with(prefix)) continue;
    const std::string_view suffix = found.substr(prefix.size());
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    int fd =
        ::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        now - opened.st_mtim.tv_sec >= leftover_age_seconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(::dirfd(folder), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(opened, named)) {
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

// The same beside a name and, when it is a link, beside the file it leads to, where a replacement
// writes.
void remove_leftovers_beside(const std::string& name) {
  remove_leftovers_named(name);
  struct stat named {};
  char resolved[PATH_MAX];
  if (::lstat(name.c_str(), &named) == 0 && S_ISLNK(named.st_mode) &&
      ::realpath(name.c_str(), resolved) != nullptr)
    remove_leftovers_named(resolved);
}

// What a new file gets: read and write for all, less the umask.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

bool usable_file_name(const char*) {
  return true;
}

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

void set_lock_wait_pass(LockWaitPass pass) {
  lock_wait_pass = pass;
}

namespace {

FileProblem open_with_lock(File& file, const char* sjis_name, bool writing, int operation, LockWait wait) {
  const std::string name = sjis_to_utf8(sjis_name);
  // A file renamed over the name while this one waited for the lock is opened anew.
  for (int attempt = 0; attempt < 8; ++attempt) {
    FileProblem problem = open_existing(file, sjis_name, writing);
    if (problem != FileProblem::none) return problem;
    if (!lock(file.descriptor, operation, wait)) {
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

}  // namespace

FileProblem open_locked(File& file, const char* sjis_name, LockWait wait) {
  return open_with_lock(file, sjis_name, true, LOCK_EX, wait);
}

FileProblem open_shared(File& file, const char* sjis_name) {
  return open_with_lock(file, sjis_name, false, LOCK_SH, LockWait::patient);
}

FileProblem replace_locked(File& file, const char* sjis_name, std::string_view bytes) {
  std::string target = sjis_to_utf8(sjis_name);
  struct stat old_file {};
  if (::fstat(file.descriptor, &old_file) != 0) return problem_of(errno);
  // Someone else's file the player may write keeps its owner: it is not replaced.
  if (old_file.st_uid != ::geteuid()) return FileProblem::not_permitted;
  struct stat named {};
  if (::lstat(target.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr) return FileProblem::untrusted_link;
    target = resolved;
  }
  Temporary temporary = write_temporary(target, bytes, old_file.st_mode & 07777);
  if (temporary.name.empty()) {
    FileProblem problem = problem_of(errno);
    return problem == FileProblem::not_permitted ? FileProblem::folder_locked : problem;
  }
  FileProblem problem = FileProblem::none;
  if (::rename(temporary.name.c_str(), target.c_str()) != 0) {
    problem = problem_of(errno);
    ::unlink(temporary.name.c_str());
  }
  close_temporary(temporary);
  if (problem == FileProblem::none) sync_directory(folder_of(target));
  return problem;
}

void remove_leftovers(const char* sjis_name) {
  remove_leftovers_beside(sjis_to_utf8(sjis_name));
}

FileProblem create_whole(const char* sjis_name, const std::string& bytes) {
  const std::string name = sjis_to_utf8(sjis_name);
  // The /F option may name a file in another folder: the temporary file goes beside it.
  Temporary temporary = write_temporary(name, bytes, new_file_mode());
  if (temporary.name.empty()) {
    // The file is not there yet: a refusal is the folder's.
    FileProblem problem = problem_of(errno);
    return problem == FileProblem::not_permitted ? FileProblem::folder_locked : problem;
  }
  FileProblem problem = give_name(temporary.name.c_str(), name.c_str());
  ::unlink(temporary.name.c_str());
  close_temporary(temporary);
  if (problem == FileProblem::none) sync_directory(folder_of(name));
  return problem;
}

FileIdentity identify(File& file) {
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0) return {};
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), info.st_size,
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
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

namespace {

FileFailure failure(FileProblem problem, const std::string& what, int error) {
  return {problem, what.empty() ? std::string(std::strerror(error)) : what + ": " + std::strerror(error)};
}

// The refusal of something that is not a regular file, in words that say what it is.
FileFailure not_a_file(mode_t mode) {
  if (S_ISDIR(mode)) return failure(FileProblem::not_a_file, "", EISDIR);
  const char* kind = S_ISFIFO(mode)                   ? "a FIFO"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "something";
  return {FileProblem::not_a_file, std::string(kind) + ", not a regular file"};
}

// Opens a regular file at a host path for reading; opened gets what it was when opened.
FileFailure open_regular(File& file, const std::string& path, struct stat& opened) {
  // Opened without blocking, so a FIFO with no writer is looked at rather than waited for.
  file.descriptor = open_retrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
  if (file.descriptor < 0) return failure(problem_of(errno), "", errno);
  FileFailure result;
  if (::fstat(file.descriptor, &opened) != 0) {
    result = failure(problem_of(errno), "", errno);
  } else if (!S_ISREG(opened.st_mode)) {
    result = not_a_file(opened.st_mode);
  }
  if (result.problem != FileProblem::none) close_file(file);
  return result;
}

}  // namespace

FileFailure open_input(File& file, const std::string& path, std::int64_t& length) {
  struct stat opened {};
  FileFailure result = open_regular(file, path, opened);
  length = opened.st_size;
  return result;
}

std::int64_t read_at(File& file, std::int64_t offset, void* data, std::size_t length) {
  for (;;) {
    ssize_t n = ::pread(file.descriptor, data, length, offset);
    if (n >= 0 || errno != EINTR) return n;
  }
}

FileFailure read_whole(const std::string& path, std::string& out) {
  File file;
  struct stat opened {};
  FileFailure result = open_regular(file, path, opened);
  if (result.problem != FileProblem::none) return result;
  const std::size_t start = out.size();
  if (!read_file(file, out)) {
    result = failure(FileProblem::failed, "", errno);
  } else if (static_cast<std::int64_t>(out.size() - start) != opened.st_size ||
             identify(file).length != opened.st_size) {
    result = {FileProblem::changed, "it changed while it was read (another program writing it?): try again"};
  }
  close_file(file);
  return result;
}

FileFailure lock_for_replacement(File& lock_file, const std::string& path) {
  lock_file.descriptor = -1;
  // A file renamed over the name while this one waited for the lock is opened anew.
  for (int attempt = 0; attempt < 8; ++attempt) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return {};  // a new file, or a link leading nowhere
    if (!S_ISREG(named.st_mode)) return not_a_file(named.st_mode);
    int fd = open_retrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) return {};  // nothing the game could save to either; replace_whole reports it
    File opened_file{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      close_file(opened_file);
      continue;
    }
    if (!lock(fd, LOCK_EX, LockWait::patient)) {
      close_file(opened_file);
      return {FileProblem::busy, "locked by another program"};
    }
    if (::stat(path.c_str(), &named) == 0 && same_file(opened, named)) {
      lock_file = opened_file;
      return {};
    }
    close_file(opened_file);
  }
  return {FileProblem::busy, "locked by another program"};
}

FileFailure replace_whole(const std::string& path, std::string_view bytes) {
  return replace_whole(path, [bytes](const PiecePut& put) { return put(bytes); });
}

FileFailure replace_whole(const std::string& path, const ReplacementPieces& pieces) {
  remove_leftovers_beside(path);
  std::string target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
      return failure(FileProblem::untrusted_link, "the link leads nowhere", errno);
    target = resolved;
  }
  struct stat old_file {};
  mode_t mode;
  if (::stat(target.c_str(), &old_file) == 0) {
    if (!S_ISREG(old_file.st_mode)) return not_a_file(old_file.st_mode);
    mode = old_file.st_mode & 07777;
  } else {
    mode = new_file_mode();
  }
  Temporary temporary = write_temporary(target, pieces, mode);
  if (temporary.name.empty()) return failure(problem_of(errno), "cannot write the new file beside it", errno);
  if (::rename(temporary.name.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.name.c_str());
    close_temporary(temporary);
    return failure(problem_of(error), "cannot rename the new file over it", error);
  }
  close_temporary(temporary);
  if (!sync_directory(folder_of(target)))
    return failure(FileProblem::failed, "written, but its folder could not be synced", errno);
  return {};
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && same_file(first, second);
}

}  // namespace platform
