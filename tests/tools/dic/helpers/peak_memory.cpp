// Runs a program and writes the most memory it held at once (its peak resident set, in
// kilobytes) into a file: peak_memory OUT PROGRAM ARGUMENT... The hostile-input table measures the
// utility through here, since a child forked by the (much larger, perhaps sanitized) test process
// would count the test's own memory from before its exec. Ends as the program ended; an alarm
// pending from the caller kills the program.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The program under measure, for the alarm's handler.
pid_t child = -1;

void kill_child(int) {
  if (child > 0) ::kill(child, SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 127;
  // The caller's alarm stays with this process; it ends the program if it hangs.
  ::signal(SIGALRM, kill_child);
  child = ::fork();
  if (child == 0) {
    ::alarm(0);
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
  }
  if (std::FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
  }
  if (WIFSIGNALED(status)) {
    ::signal(WTERMSIG(status), SIG_DFL);
    ::raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
