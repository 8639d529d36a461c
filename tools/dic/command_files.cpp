#include "command_files.h"

#include <cstdio>

namespace dic {

bool read_input(const std::string& path, std::string& bytes) {
  platform::FileFailure failure = platform::read_whole(path, bytes);
  if (failure.problem == platform::FileProblem::none) return true;
  std::fprintf(stderr, "mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), failure.reason.c_str());
  return false;
}

OutputLock::~OutputLock() {
  platform::close_file(file);
}

bool lock_output(const std::string& path, OutputLock& lock) {
  platform::FileFailure failure = platform::lock_for_replacement(lock.file, path);
  if (failure.problem == platform::FileProblem::none) return true;
  if (failure.problem == platform::FileProblem::busy) {
    std::fprintf(stderr, "mojitsunagi-dic: %s stays locked by another program (a game saving?): try again\n",
                 path.c_str());
  } else {
    std::fprintf(stderr, "mojitsunagi-dic: cannot write %s: %s\n", path.c_str(), failure.reason.c_str());
  }
  return false;
}

bool replace_output(const std::string& path, std::string_view bytes) {
  platform::FileFailure failure = platform::replace_whole(path, bytes);
  if (failure.problem == platform::FileProblem::none) return true;
  std::fprintf(stderr, "mojitsunagi-dic: cannot write %s: %s\n", path.c_str(), failure.reason.c_str());
  return false;
}

}  // namespace dic
