#pragma once
// The utility's real binary in a folder of its own, for the tests that need a process: a kill at
// a given moment, a terminal, a memory limit, a file that is no regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dic.h"
#include "support/scenario.h"

namespace dic_binary {

inline std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_whole(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A new empty folder under the test's temporary directory, removed when the test passes; empty
// when it cannot be made.
inline std::string make_folder(const std::string& prefix = "dic") {
  std::string folder = ::testing::TempDir() + prefix + "-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return "";
  scenario::remove_when_passed(folder);
  return folder;
}

// In a child: the working folder and the arguments; never returns.
[[noreturn]] inline void exec_dic(const std::string& folder, const dic::Arguments& arguments) {
  if (::chdir(folder.c_str()) != 0) ::_exit(127);
  std::vector<char*> argv = {const_cast<char*>(MOJITSUNAGI_DIC)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(MOJITSUNAGI_DIC, argv.data());
  ::_exit(127);
}

// How a run of the binary ended.
struct Run {
  int status = 0;           // as waitpid gives it
  long peak_kilobytes = 0;  // the most memory it held at once (resident)
  std::string output;       // standard output
  std::string errors;       // standard error
};

// Runs the binary to its end through the peak_memory runner, with its output in files of the
// folder, killed by an alarm should it hang (a pipe that never ends, a read that never returns),
// its address space limited to address_limit bytes (0: no limit; a sanitized build reserves
// terabytes and takes none), with the library preload (a path; none when empty) loaded before
// all others.
inline Run run_limited(const std::string& folder, const dic::Arguments& arguments, rlim_t address_limit,
                       const std::string& preload = "", unsigned alarm_seconds = 60) {
  pid_t child = ::fork();
  if (child == 0) {
    if (!preload.empty()) {
      ::setenv("LD_PRELOAD", preload.c_str(), 1);
      // A sanitized build wants its runtime first; the preloaded library comes before it here.
      ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    }
    int out = ::open((folder + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open((folder + "/.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (address_limit > 0) {
      rlimit limit{address_limit, address_limit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    const std::string peak = folder + "/.peak";
    std::vector<char*> argv = {const_cast<char*>(PEAK_MEMORY), const_cast<char*>(peak.c_str()),
                               const_cast<char*>(MOJITSUNAGI_DIC)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::alarm(alarm_seconds);
    ::execv(PEAK_MEMORY, argv.data());
    ::_exit(127);
  }
  Run run;
  ::waitpid(child, &run.status, 0);
  run.peak_kilobytes = std::atol(read_whole(folder + "/.peak").c_str());
  run.output = read_whole(folder + "/.stdout");
  run.errors = read_whole(folder + "/.stderr");
  return run;
}

}  // namespace dic_binary
