#include "atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace dic {
namespace {

// As long as the game waits for another program's lock before it gives up a save.
constexpr auto lock_patience = std::chrono::seconds(5);

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The folder's own record of the new name reaches the disk too, or a crash could bring back the
// old file after all.
bool sync_folder(const std::string& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return false;
  bool ok = ::fsync(descriptor) == 0;
  return ::close(descriptor) == 0 && ok;
}

bool fail(const std::string& path, const char* what) {
  std::fprintf(stderr, "mojitsunagi-dic: cannot write %s: %s: %s\n", path.c_str(), what,
               std::strerror(errno));
  return false;
}

}  // namespace

OutputLock::~OutputLock() {
  if (descriptor >= 0) ::close(descriptor);
}

bool lock_output(const std::string& path, OutputLock& lock) {
  const auto deadline = std::chrono::steady_clock::now() + lock_patience;
  for (;;) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat opened;
    if (descriptor < 0 || ::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      // Nothing to lock: a new file, or one that replace_file will refuse or report.
      if (descriptor >= 0) ::close(descriptor);
      return true;
    }
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
      if (errno != EINTR && std::chrono::steady_clock::now() > deadline) {
        ::close(descriptor);
        std::fprintf(stderr,
                     "mojitsunagi-dic: %s stays locked by another program (a game saving?): try again\n",
                     path.c_str());
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Another program may have renamed a new file over the name while this one waited.
    struct stat named;
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      lock.descriptor = descriptor;
      return true;
    }
    ::close(descriptor);
  }
}

bool replace_file(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return fail(path, "the link leads nowhere");
    target = resolved;
  }
  std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);

  // Permissions: the old file's, or what a new file would get under the umask.
  mode_t mode;
  struct stat old_file;
  if (::stat(target.c_str(), &old_file) == 0) {
    mode = old_file.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::string temporary = target + ".XXXXXX";
  int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return fail(path, "cannot create a file beside it");
  bool ok = ::fchmod(descriptor, mode) == 0 && write_all(descriptor, bytes) && ::fsync(descriptor) == 0;
  ok = ::close(descriptor) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return fail(path, ok ? "cannot rename the new file over it" : "cannot write the new file");
  }
  if (!sync_folder(folder)) return fail(path, "written, but its folder could not be synced");
  return true;
}

}  // namespace dic
