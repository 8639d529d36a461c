#include "support/scenario.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/dos/program.h"
#include "platform/headless/snapshot_format.h"
#include "platform/machine/detail/font.h"
#include "platform/machine/display.h"
#include "platform/text/encoding.h"

namespace scenario {
namespace {

using Kind = platform::headless::Action::Kind;

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool read_screen(const std::string& path, Screen& screen) {
  std::string bytes = read_whole(path);
  constexpr std::size_t pixel_count = 640 * 400;
  constexpr std::size_t cell_bytes = 80 * 25 * sizeof(platform::TextCell);
  platform::headless::SnapshotHeader header;
  if (bytes.size() != sizeof header + 2 * pixel_count + cell_bytes) return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.magic != platform::headless::snapshot_magic) return false;
  const char* at = bytes.data() + sizeof header;
  screen.pixels.assign(at, at + pixel_count);
  screen.frame.assign(at + pixel_count, at + 2 * pixel_count);
  screen.cells.resize(80 * 25);
  std::memcpy(screen.cells.data(), at + 2 * pixel_count, cell_bytes);
  screen.text_column = header.text_column;
  screen.text_row = header.text_row;
  screen.cursor_on = header.cursor_on;
  screen.function_key_line = header.function_key_line;
  screen.conversion_on = header.conversion_on;
  return true;
}

std::string make_directory() {
  std::string base = ::testing::TempDir();
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pattern = base + "mojitsunagi-scenario-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) return {};
  return name.data();
}

std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Where the child's reports go: set in the child, right after the fork.
std::string reports_path;

// The reports file: for each report its name, the value's length and the value, each on a line of
// its own, so that values may hold any bytes.
std::map<std::string, std::string> read_reports(const std::string& path) {
  std::map<std::string, std::string> reports;
  std::string bytes = read_whole(path);
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t name_end = bytes.find('\n', at);
    std::size_t length_end = bytes.find('\n', name_end + 1);
    if (name_end == std::string::npos || length_end == std::string::npos) break;
    std::size_t length = std::stoul(bytes.substr(name_end + 1, length_end - name_end - 1));
    reports[bytes.substr(at, name_end - at)] = bytes.substr(length_end + 1, length);
    at = length_end + 1 + length + 1;
  }
  return reports;
}

Story& add(Story& story, platform::headless::Action action) {
  story.script.actions.push_back(std::move(action));
  return story;
}

}  // namespace

std::string Screen::text(int column, int row, int count) const {
  std::string bytes;
  for (int c = column; c < column + count && c <= 80; ++c) {
    const platform::TextCell& cl = cell(c, row);
    if (cl.half == 2) continue;
    bytes += static_cast<char>(cl.byte);
    if (cl.half == 1) bytes += static_cast<char>(cl.trail);
  }
  return platform::sjis_to_utf8(bytes);
}

std::string Screen::row(int r) const {
  return trim_right(text(1, r, 80));
}

std::vector<std::string> Screen::speech() const {
  std::vector<std::string> lines;
  for (int r = 6; r <= 10; ++r) lines.push_back(trim_right(text(56, r, 22)));
  return lines;
}

std::string Outcome::file(const std::string& name) const {
  return read_whole(directory + "/work/" + name);
}

bool Outcome::has_file(const std::string& name) const {
  struct stat info {};
  return ::stat((directory + "/work/" + name).c_str(), &info) == 0;
}

Story& Story::driver(platform::MouseDriverKind kind) {
  script.driver = kind;
  return *this;
}
Story& Story::no_display() {
  script.display = false;
  return *this;
}
Story& Story::file(const std::string& name, const std::string& bytes) {
  files[name] = bytes;
  return *this;
}
Story& Story::move(int x, int y) {
  return add(*this, {Kind::move, x, y, 0, {}});
}
Story& Story::press(int buttons) {
  return add(*this, {Kind::press, 0, 0, buttons, {}});
}
Story& Story::release(int buttons) {
  return add(*this, {Kind::release, 0, 0, buttons, {}});
}
Story& Story::tap(int buttons) {
  return add(*this, {Kind::tap, 0, 0, buttons, {}});
}
Story& Story::idle(int reads) {
  for (int i = 0; i < reads; ++i) add(*this, {Kind::idle, 0, 0, 0, {}});
  return *this;
}
Story& Story::click(int x, int y) {
  return move(x, y).press(1).release(1);
}
Story& Story::type(const std::string& utf8) {
  return add(*this, {Kind::type, 0, 0, 0, utf8});
}
Story& Story::key(int code) {
  return add(*this, {Kind::key, code, 0, 0, {}});
}
Story& Story::line(const std::string& utf8) {
  if (!utf8.empty()) type(utf8);
  return key(platform::enter_key);
}
Story& Story::compose(const std::string& utf8, int cursor, int selected) {
  return add(*this, {Kind::compose, cursor, selected, 0, utf8});
}
Story& Story::close_window() {
  return add(*this, {Kind::close_window, 0, 0, 0, {}});
}
Story& Story::snapshot(const std::string& name) {
  return add(*this, {Kind::snapshot, 0, 0, 0, name});
}
Story& Story::signal(int number) {
  return add(*this, {Kind::signal, number, 0, 0, {}});
}
Story& Story::stop() {
  return add(*this, {Kind::stop, 0, 0, 0, {}});
}

std::string Outcome::reported(const std::string& name) const {
  auto found = reports.find(name);
  return found == reports.end() ? "(not reported)" : found->second;
}

bool Outcome::stopped() const {
  return exit_code == platform::headless::story_stopped_exit_code;
}

void report(const std::string& name, const std::string& value) {
  std::ofstream out(reports_path, std::ios::binary | std::ios::app);
  out << name << '\n' << value.size() << '\n' << value << '\n';
}

void report(const std::string& name, long long value) {
  report(name, std::to_string(value));
}

void open_screen() {
  platform::open_console();
  platform::open_graphics();
  platform::set_graphics_mode(platform::graphics_640x400);
  platform::clear_screen(platform::clear_text | platform::clear_graphics);
}

std::string sjis(const std::string& utf8) {
  return platform::utf8_to_sjis(utf8);
}

Outcome run(const Story& story, const std::function<void()>& body, int timeout_seconds) {
  Outcome outcome;
  outcome.directory = make_directory();
  if (outcome.directory.empty()) {
    ADD_FAILURE() << "cannot make a scenario directory";
    return outcome;
  }
  std::string work = outcome.directory + "/work";
  ::mkdir(work.c_str(), 0755);
  for (const auto& [name, bytes] : story.files) {
    std::ofstream out(work + "/" + name, std::ios::binary);
    out << bytes;
  }
  // Parsed once here, so that every child starts with the character generator already filled.
  platform::load_font();
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(work.c_str()) != 0) ::_exit(96);
    int out = ::open((outcome.directory + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open((outcome.directory + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    reports_path = outcome.directory + "/reports";
    platform::headless::Script script = story.script;
    script.output_directory = outcome.directory;
    platform::headless::install(script);
    body();
    platform::exit_program(0);
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "scenario did not end within " << timeout_seconds << " s";
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  outcome.error_output = read_whole(outcome.directory + "/stderr");
  outcome.standard_output = read_whole(outcome.directory + "/stdout");
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "scenario crashed with signal " << WTERMSIG(status) << "\n" << outcome.error_output;
    return outcome;
  }
  outcome.exit_code = WEXITSTATUS(status);
  if (outcome.exit_code == platform::headless::script_failure_exit_code) {
    ADD_FAILURE() << "the story could not go on: " << outcome.error_output;
  }
  outcome.reports = read_reports(outcome.directory + "/reports");
  read_screen(outcome.directory + "/exit.screen", outcome.screen);
  if (DIR* dir = ::opendir(outcome.directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      const std::string suffix = ".screen";
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 && name != "exit.screen") {
        Screen screen;
        if (read_screen(outcome.directory + "/" + name, screen)) {
          outcome.snapshots[name.substr(0, name.size() - suffix.size())] = std::move(screen);
        }
      }
    }
    ::closedir(dir);
  }
  return outcome;
}

}  // namespace scenario
