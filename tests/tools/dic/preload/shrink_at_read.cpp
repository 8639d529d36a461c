// Preloaded into mojitsunagi-dic by the hostile-input table: the first read of a file named
// shrinking.dic finds it cut to half its length, as another program rewriting it meanwhile would
// leave it, between the moment its length was taken and the read.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

bool shrunk = false;

void shrink_if_named(int descriptor) {
  if (shrunk) return;
  char path[4096];
  ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path - 1);
  if (length <= 0) return;
  path[length] = '\0';
  const std::string name = path;
  if (!name.ends_with("/shrinking.dic")) return;
  struct stat status {};
  if (::stat(path, &status) != 0) return;
  shrunk = ::truncate(path, status.st_size / 2) == 0;
}

template <typename Read>
Read next(const char* name) {
  return reinterpret_cast<Read>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t pread(int descriptor, void* buffer, size_t count, off_t offset) {
  shrink_if_named(descriptor);
  static auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  return real(descriptor, buffer, count, offset);
}

extern "C" ssize_t pread64(int descriptor, void* buffer, size_t count, off64_t offset) {
  shrink_if_named(descriptor);
  static auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
  return real(descriptor, buffer, count, offset);
}
