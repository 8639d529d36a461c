#pragma once
// Scenario tests: a player's story (mouse steps and typed lines) runs against the game in a
// child process through the headless backend, so every scenario starts from a fresh machine and
// the game's statics. What comes back is the screen, the files and the exit code.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/line_input.h"

namespace scenario {

// The emulated screen as a test sees it.
struct Screen {
  std::vector<std::uint8_t> pixels;       // graphics colour numbers, 640 x 400
  std::vector<std::uint8_t> frame;        // what the monitor shows: text over graphics, cursor, pre-edit
  std::vector<platform::TextCell> cells;  // 80 x 25
  int text_column = 0;
  int text_row = 0;
  bool cursor_on = false;
  bool function_key_line = false;
  bool conversion_on = false;

  int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * 640 + x)]; }
  int frame_pixel(int x, int y) const { return frame[static_cast<std::size_t>(y * 640 + x)]; }
  const platform::TextCell& cell(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * 80 + (column - 1))];
  }
  // UTF-8 text of `count` cells from (column, row); a double-byte character counts two cells.
  std::string text(int column, int row, int count) const;
  // UTF-8 text of a whole row, trailing blanks removed.
  std::string row(int r) const;
  // The five lines of the speech panel (rows 6-10 from column 56), trailing blanks removed.
  std::vector<std::string> speech() const;
};

struct Outcome {
  int exit_code = -1;
  std::string error_output;     // the host's standard error, UTF-8
  std::string standard_output;  // the host's standard output, UTF-8
  Screen screen;                // at exit
  std::map<std::string, Screen> snapshots;
  std::map<std::string, std::string> reports;  // what the child handed back with report(), by name
  std::string directory;                       // the scenario's working directory, still there for inspection

  // Bytes of a file in the working directory (UTF-8 host name); empty when missing.
  std::string file(const std::string& name) const;
  bool has_file(const std::string& name) const;
  // The value the child reported under name, or "(not reported)": compared with EXPECT_EQ, a
  // failure names the report that differed.
  std::string reported(const std::string& name) const;
  // True when the game was ended by the story's stop step.
  bool stopped() const;
};

// A scenario under construction. Each step adds one action to the script.
struct Story {
  platform::headless::Script script;
  std::map<std::string, std::string> files;  // files laid into the working directory first

  Story& driver(platform::MouseDriverKind kind);
  Story& no_display();
  Story& file(const std::string& name, const std::string& bytes);
  Story& move(int x, int y);
  Story& press(int buttons = 1);
  Story& release(int buttons = 1);
  Story& tap(int buttons = 1);
  Story& idle(int reads = 1);
  Story& wait(int milliseconds);  // one read, while the host's clock moves on
  Story& click(int x, int y);     // move, press, release: three reads
  Story& type(const std::string& utf8);
  Story& key(int code);
  Story& line(const std::string& utf8);  // type the text, then Enter
  // The input method's pre-edit: `cursor` characters before its editing position (-1: after
  // the text), and `selected` characters from there being converted (0: none).
  Story& compose(const std::string& utf8, int cursor = -1, int selected = 0);
  Story& close_window();
  Story& snapshot(const std::string& name);
  Story& signal(int number);
  // The story ends here, wherever the game is: it is stopped at its next wait (Outcome::stopped),
  // with its exit snapshot taken, instead of running on without a script.
  Story& stop();
};

// Runs body in a child process with the story's script installed and its files laid out; the
// child ends through exit_program (with 0 when body returns). Fails the calling test when the
// child crashes, runs longer than timeout_seconds, or runs out of script before its stop step.
Outcome run(const Story& story, const std::function<void()>& body, int timeout_seconds = 60);

// Called by the test main after each test: the folders of the test's scenarios are removed when
// it passed, and kept for inspection (their paths in the outcomes) when it failed.
void end_of_test(bool passed);

// A folder the running test made itself (outside a scenario), removed with the test's scenario
// folders when it passes.
void remove_when_passed(const std::string& folder);

// Runs the whole program with these command-line arguments.
Outcome run_game(const Story& story, const std::vector<std::string>& arguments = {},
                 int timeout_seconds = 60);

// In a scenario's child: hands a result back to the parent under a name (Outcome::reports); a
// later report under the same name replaces it. Numbers are reported as decimal text.
void report(const std::string& name, const std::string& value);
void report(const std::string& name, long long value);

// In a scenario's child: the console taken over, the 640x400 screen open and both screens
// cleared, as the game has them after start-up.
void open_screen();

// Bytes as a C++ string, for fixtures written in UTF-8 that the game reads as Shift-JIS.
std::string sjis(const std::string& utf8);

}  // namespace scenario
