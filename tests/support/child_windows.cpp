// Windows has no fork: the test binary is started again on the same test, told the folder of the
// scenario that is its own and those of the scenarios the test ran before it. The second process
// replays those from their folders (each keeps its scenario's identity and exit code), so that the
// test reaches its scenario in the same state; there it plays and ends. A scenario the first
// process did not run for this test (one kept in a static from an earlier test) is run afresh.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "support/child.h"

namespace scenario {
namespace {

constexpr char own_variable[] = "MOJITSUNAGI_SCENARIO_OWN";
constexpr char own_identity_variable[] = "MOJITSUNAGI_SCENARIO_IDENTITY";
constexpr char earlier_variable[] = "MOJITSUNAGI_SCENARIO_EARLIER";
constexpr DWORD exit_timed_out = 0x7FFFFFFE;

// The scenarios this process ran or replayed for the current test, and the test they belong to.
std::string current_test;
std::vector<std::string> earlier;

// What the first process told this one, read before this one starts any process of its own.
struct Told {
  std::string own;
  std::string own_identity;
  std::vector<std::string> before;
  std::size_t replayed = 0;
};

std::string test_name() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts;
}

std::string new_directory() {
  std::random_device seed;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("mojitsunagi-scenario-" + std::to_string(seed()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) return candidate.generic_string();
  }
  return {};
}

std::string kept(const std::string& directory, const char* what) {
  std::ifstream in(directory + "/" + what);
  std::string value;
  std::getline(in, value);
  return value;
}

Told& told() {
  static Told told{variable(own_variable), variable(own_identity_variable),
                   split(variable(earlier_variable))};
  return told;
}

ChildEnd ending_of(DWORD code) {
  if (code == exit_timed_out) return {ChildEnd::Kind::timed_out, 0};
  // An unhandled exception ends a process with its NTSTATUS, 0xC0000005 and the like.
  if (code >= 0xC0000000) return {ChildEnd::Kind::crashed, static_cast<int>(code)};
  return {ChildEnd::Kind::exited, static_cast<int>(code)};
}

DWORD start_and_wait(const std::string& own, const std::string& identity, int timeout_seconds) {
  wchar_t program[MAX_PATH];
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::string filter = "--gtest_filter=" + current_test;
  std::wstring command = L"\"" + std::wstring(program) + L"\" " + std::wstring(filter.begin(), filter.end());
  std::string joined;
  for (const std::string& directory : earlier) joined += (joined.empty() ? "" : "|") + directory;
  ::SetEnvironmentVariableA(own_variable, own.c_str());
  ::SetEnvironmentVariableA(own_identity_variable, identity.c_str());
  ::SetEnvironmentVariableA(earlier_variable, joined.c_str());
  // GoogleTest's own lines of the second process go nowhere; the scenario's go to its files.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nothing;
  PROCESS_INFORMATION process{};
  BOOL started = ::CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
  ::SetEnvironmentVariableA(own_variable, nullptr);
  ::SetEnvironmentVariableA(own_identity_variable, nullptr);
  ::SetEnvironmentVariableA(earlier_variable, nullptr);
  ::CloseHandle(nothing);
  if (!started) return 0xC0000001;
  DWORD code = 0;
  if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout_seconds) * 1000) == WAIT_TIMEOUT) {
    ::TerminateProcess(process.hProcess, exit_timed_out);
    ::WaitForSingleObject(process.hProcess, INFINITE);
  }
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return code;
}

}  // namespace

ChildEnd run_in_child(std::string& directory, const std::string& identity,
                      const std::function<void()>& prepare, const std::function<void()>& play,
                      int timeout_seconds) {
  Told& first = told();
  if (current_test != test_name()) {
    current_test = test_name();
    earlier.clear();
  }
  if (!first.own.empty()) {
    if (first.replayed < first.before.size() && kept(first.before[first.replayed], "identity") == identity) {
      directory = first.before[first.replayed++];
      earlier.push_back(directory);
      return ending_of(static_cast<DWORD>(std::stoul(kept(directory, "exit_code"))));
    }
    if (first.replayed == first.before.size() && identity == first.own_identity) {
      directory = first.own;
      std::filesystem::current_path(directory + "/work");
      std::freopen((directory + "/stdout").c_str(), "wb", stdout);
      std::freopen((directory + "/stderr").c_str(), "wb", stderr);
      play();
    }
  }
  directory = new_directory();
  if (directory.empty()) return {ChildEnd::Kind::crashed, 0};
  prepare();
  std::ofstream(directory + "/identity") << identity << '\n';
  std::fflush(stdout);
  std::fflush(stderr);
  DWORD code = start_and_wait(directory, identity, timeout_seconds);
  std::ofstream(directory + "/exit_code") << code << '\n';
  earlier.push_back(directory);
  return ending_of(code);
}

}  // namespace scenario
