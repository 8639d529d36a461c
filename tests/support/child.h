#pragma once
// A scenario's own process, one implementation per system: a fork on Linux (child_posix.cpp); on
// Windows, which has none, the test binary started again on the same test, told which of the
// test's scenarios is its own (child_windows.cpp).
#include <functional>
#include <string>

namespace scenario {

struct ChildEnd {
  enum class Kind { exited, crashed, timed_out } kind = Kind::exited;
  int code = 0;  // the exit code, or what crashed it (a signal, an exception code)
};

// Called by run: makes a new folder into directory, calls prepare (which fills it), then runs play
// in a process of its own inside directory/work, with its standard output and error written to
// directory/stdout and directory/stderr. play ends the process itself (exit_program). Returns how
// the process ended, having waited at most timeout_seconds before killing it. identity tells the
// scenario from the test's others (its story and body).
ChildEnd run_in_child(std::string& directory, const std::string& identity,
                      const std::function<void()>& prepare, const std::function<void()>& play,
                      int timeout_seconds);

}  // namespace scenario
