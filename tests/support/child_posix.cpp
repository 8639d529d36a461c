/*
 * Runs a scenario in a forked copy of the test process, inside a new temporary folder, and turns
 * its wait status into a ChildEnd. The parent fills the folder before the fork, then polls until
 * the child ends or the deadline passes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "support/child.h"

namespace scenario {

// Each scenario is a fork of its own: nothing needs to tell them apart.
ChildEnd run_in_child(std::string& directory, const std::string& /*identity*/,
                      const std::function<void()>& prepare, const std::function<void()>& play,
                      int timeout_seconds) {
  std::string base = ::testing::TempDir();
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pattern = base + "mojitsunagi-scenario-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    directory.clear();
    return {ChildEnd::Kind::crashed, 0};
  }
  directory = name.data();
  prepare();
  // Text still buffered at the fork would be copied into the child and could be written a second
  // time from there.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = ::fork();
  if (child == 0) {
    // _exit leaves without running the exit handlers or flushing the buffers inherited from the
    // parent.
    if (::chdir((directory + "/work").c_str()) != 0) ::_exit(96);
    int out = ::open((directory + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open((directory + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    play();
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  // With WNOHANG, waitpid gives 0 while the child still runs; after a kill, the blocking wait
  // collects it.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return {ChildEnd::Kind::timed_out, 0};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFSIGNALED(status)) return {ChildEnd::Kind::crashed, WTERMSIG(status)};
  return {ChildEnd::Kind::exited, WEXITSTATUS(status)};
}

}  // namespace scenario
