// Preloaded into the one-save helper by the repair test: the process dies at its Nth change to
// the disk (KILL_AT_WRITE=N; a write, a sync, a length change or a rename), as a kill or a power
// cut could catch it at any step.
#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

namespace {

long changes = 0;

void count_change() {
  static const long kill_at = [] {
    const char* n = std::getenv("KILL_AT_WRITE");
    return n != nullptr ? std::atol(n) : 0;
  }();
  if (++changes == kill_at) ::kill(::getpid(), SIGKILL);
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t length) {
  count_change();
  return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, length);
}

ssize_t pwrite(int fd, const void* bytes, size_t length, off_t offset) {
  count_change();
  return real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, bytes, length, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t length, off_t offset) {
  count_change();
  return real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, bytes, length, offset);
}

int fsync(int fd) {
  count_change();
  return real<int (*)(int)>("fsync")(fd);
}

int ftruncate(int fd, off_t length) {
  count_change();
  return real<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int ftruncate64(int fd, off_t length) {
  count_change();
  return real<int (*)(int, off_t)>("ftruncate64")(fd, length);
}

int rename(const char* from, const char* to) {
  count_change();
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  count_change();
  return real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(from_folder, from,
                                                                                  to_folder, to, flags);
}
}
