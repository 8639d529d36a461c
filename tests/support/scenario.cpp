/*
 * Builds a scenario's script, plays it in a child process and gathers what the child left behind.
 * The Story steps append actions to a script; run hands run_in_child one function that lays out
 * the files and one that installs the script and calls the body. Results come back through files
 * in the scenario's folder: the output streams, the reports and the screens, which run reads into
 * an Outcome. The folder's path stays listed until end_of_test removes the folder or leaves it for
 * inspection.
 */
#include "support/scenario.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos/program.h"
#include "platform/headless/snapshot_format.h"
#include "platform/machine/detail/font.h"
#include "platform/machine/display.h"
#include "platform/text/encoding.h"
#include "support/child.h"

namespace scenario {
namespace {

using Kind = platform::headless::Action::Kind;

// The folders the running test's scenarios made, for end_of_test.
std::vector<std::string> folders_of_this_test;

// A UTF-8 path as the file system's own: on Windows the narrow one would be the system's code page.
std::filesystem::path host_path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A file that cannot be opened reads as an empty string, just like an empty file;
// Outcome::has_file tells the two apart.
std::string read_whole(const std::string& path) {
  std::ifstream in(host_path(path), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool read_screen(const std::string& path, Screen& screen) {
  std::string bytes = read_whole(path);
  constexpr std::size_t pixel_count = 640 * 400;
  constexpr std::size_t cell_bytes = 80 * 25 * sizeof(platform::TextCell);
  platform::headless::SnapshotHeader header;
  // The layout is the header, 256000 bytes of graphics, 256000 bytes of the shown frame, then the
  // 2000 text cells. Only the exact size is accepted, so a missing file (read as empty) or one cut
  // short returns false before screen is touched.
  if (bytes.size() != sizeof header + 2 * pixel_count + cell_bytes) return false;
  // Copied rather than cast, as the string's bytes need not be aligned for the header.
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

// Only the ASCII space is cut. A full-width blank is three other bytes in UTF-8 and stays.
std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Where the child's reports go: set in the child, as it starts to play.
std::string reports_path;

// The reports file: for each report its name, the value's length and the value, each on a line of
// its own, so that values may hold any bytes.
std::map<std::string, std::string> read_reports(const std::string& path) {
  std::map<std::string, std::string> reports;
  std::string bytes = read_whole(path);
  // The value "a\nb" under the name "x" is stored as "x\n3\na\nb\n": name_end is 1, length_end 3,
  // the value starts at 4 and the next report at 3 + 1 + 3 + 1 = 8. The newline inside the value
  // is stepped over by the length and never searched.
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t name_end = bytes.find('\n', at);
    std::size_t length_end = bytes.find('\n', name_end + 1);
    // Both ends must be tested: with name_end at npos, name_end + 1 wraps to 0 and the second
    // search may still find a newline near the start.
    if (name_end == std::string::npos || length_end == std::string::npos) break;
    std::size_t length = std::stoul(bytes.substr(name_end + 1, length_end - name_end - 1));
    reports[bytes.substr(at, name_end - at)] = bytes.substr(length_end + 1, length);
    at = length_end + 1 + length + 1;
  }
  return reports;
}

// What tells a scenario from the others of a test: its story and the body's type (each lambda has
// one of its own), for a system that runs the scenario by starting the test again.
std::string identity(const Story& story, const std::function<void()>& body) {
  std::ostringstream out;
  out << body.target_type().name() << '|' << static_cast<int>(story.script.driver) << story.script.display;
  for (const auto& action : story.script.actions) {
    // The separators keep neighbouring numbers apart: without them x 1, y 23 and x 12, y 3 would
    // give the same text.
    out << '|' << static_cast<int>(action.kind) << ',' << action.x << ',' << action.y << ',' << action.buttons
        << ',' << action.text;
  }
  for (const auto& [name, bytes] : story.files) out << '|' << name << '=' << bytes;
  return std::to_string(std::hash<std::string>{}(out.str()));
}

// Returns the same story, not a copy, so that the steps can be chained.
Story& add(Story& story, platform::headless::Action action) {
  story.script.actions.push_back(std::move(action));
  return story;
}

}  // namespace

std::string Screen::text(int column, int row, int count) const {
  std::string bytes;
  // Columns count from 1 and the loop ends at column 80, so a count reaching past the right edge
  // gives a shorter text. The row is not limited here and must be 1 to 25.
  for (int c = column; c < column + count && c <= 80; ++c) {
    const platform::TextCell& cl = cell(c, row);
    // The right half of a double-byte character adds nothing, because its left half has already
    // given both bytes. A range that starts on a right half therefore loses that character, while
    // one that ends on a left half has it whole.
    if (cl.half == 2) continue;
    bytes += static_cast<char>(cl.byte);
    if (cl.half == 1) bytes += static_cast<char>(cl.trail);
  }
  // Converted once at the end, when both bytes of each pair stand together.
  return platform::sjis_to_utf8(bytes);
}

std::string Screen::row(int r) const {
  return trim_right(text(1, r, 80));
}

std::vector<std::string> Screen::speech() const {
  std::vector<std::string> lines;
  // Twenty-two cells from column 56 are columns 56 to 77.
  for (int r = 6; r <= 10; ++r) lines.push_back(trim_right(text(56, r, 22)));
  return lines;
}

std::string Outcome::file(const std::string& name) const {
  return read_whole(directory + "/work/" + name);
}

bool Outcome::has_file(const std::string& name) const {
  std::error_code error;
  // The overload with an error code is used so that a failed lookup gives false instead of an
  // exception.
  return std::filesystem::exists(host_path(directory + "/work/" + name), error);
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
Story& Story::wait(int milliseconds) {
  // The duration travels in the action's x field. key and signal put their numbers there too, and
  // compose uses x for cursor and y for selected.
  return add(*this, {Kind::wait, milliseconds, 0, 0, {}});
}
Story& Story::idle(int reads) {
  // One action for each read, so zero or fewer reads add nothing.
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
  // An empty line is the Enter key alone, without an empty type action before it.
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

// After a timeout or a crash run returns before it stores an exit code, so exit_code is still -1
// here.
bool Outcome::stopped() const {
  return exit_code == platform::headless::story_stopped_exit_code;
}

void report(const std::string& name, const std::string& value) {
  // Opened for appending and closed again on each call: earlier reports stay, and this one has
  // left the stream's buffer before the body goes on. The size written is in bytes, as
  // read_reports counts.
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

void end_of_test(bool passed) {
  for (const std::string& folder : folders_of_this_test) {
    if (!passed) continue;
    std::error_code error;
    // A scenario may have taken the write permission from its folders; give it back first.
    std::filesystem::path root = host_path(folder);
    // The loop is written out because a range-based for would advance with the throwing operator++
    // instead of increment(error).
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      // The rights are added while the iterator stands on the folder, before the increment tries
      // to descend into it. remove_all then needs them to delete the folder's contents.
      if (it->is_directory(error))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(root, error);
  }
  // Emptied after a failed test too: its folders stay on the disk, but a later passing test must
  // not remove them.
  folders_of_this_test.clear();
}

void remove_when_passed(const std::string& folder) {
  folders_of_this_test.push_back(folder);
}

Outcome run(const Story& story, const std::function<void()>& body, int timeout_seconds) {
  Outcome outcome;
  // outcome is captured by reference because its directory is still empty here; run_in_child has
  // to fill it in before it calls prepare or play.
  auto prepare = [&] {
    std::string work = outcome.directory + "/work";
    std::filesystem::create_directory(work);
    for (const auto& [name, bytes] : story.files) {
      std::ofstream out(host_path(work + "/" + name), std::ios::binary);
      out << bytes;
    }
    // Parsed once here, so that every child starts with the character generator already filled.
    platform::load_font();
  };
  auto play = [&] {
    reports_path = outcome.directory + "/reports";
    // A copy, since the story is const and the output folder belongs to this run alone.
    platform::headless::Script script = story.script;
    script.output_directory = outcome.directory;
    platform::headless::install(script);
    body();
    platform::exit_program(0);
  };
  ChildEnd end = run_in_child(outcome.directory, identity(story, body), prepare, play, timeout_seconds);
  if (outcome.directory.empty()) {
    ADD_FAILURE() << "cannot make a scenario directory";
    return outcome;
  }
  // Listed before the child's end is looked at, so the folder of a crashed or timed-out scenario
  // is known to end_of_test as well.
  folders_of_this_test.push_back(outcome.directory);
  if (end.kind == ChildEnd::Kind::timed_out) {
    ADD_FAILURE() << "scenario did not end within " << timeout_seconds << " s";
    return outcome;
  }
  // Read before the crash is reported, so that the failure message can quote the child's standard
  // error.
  outcome.error_output = read_whole(outcome.directory + "/stderr");
  outcome.standard_output = read_whole(outcome.directory + "/stdout");
  if (end.kind == ChildEnd::Kind::crashed) {
    ADD_FAILURE() << "scenario crashed (" << end.code << ")\n" << outcome.error_output;
    return outcome;
  }
  outcome.exit_code = end.code;
  // Fails the test but does not return: the reports and screens gathered up to that point are
  // still collected.
  if (outcome.exit_code == platform::headless::script_failure_exit_code) {
    ADD_FAILURE() << "the story could not go on: " << outcome.error_output;
  }
  outcome.reports = read_reports(outcome.directory + "/reports");
  // Without a valid exit.screen the screen keeps its empty vectors, which pixel and cell must not
  // index.
  read_screen(outcome.directory + "/exit.screen", outcome.screen);
  if (DIR* dir = ::opendir(outcome.directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      const std::string suffix = ".screen";
      // "title.screen" has 12 characters, 7 of them the suffix, so it is kept as
      // snapshots["title"]. A file named just ".screen" has no name left and is passed over, and
      // exit.screen is already in outcome.screen.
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
