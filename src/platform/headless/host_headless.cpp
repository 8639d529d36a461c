// The host side for tests: no window; the player is a script.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/detail/host.h"
#include "platform/dos/program.h"
#include "platform/headless/script.h"
#include "platform/headless/snapshot_format.h"
#include "platform/machine/detail/frame.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/detail/typing.h"
#include "platform/machine/line_input.h"

namespace platform {
namespace {

// The story being played, and how far it has got.
headless::Script script;
std::size_t next_action = 0;
long stalled_reads = 0;
// The host's clock: it moves only when the script says that time passes, so runs are repeatable.
std::uint64_t clock_ms = 0;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "scenario: %s\n", why.c_str());
  exit_program(headless::script_failure_exit_code);
}

bool is_typing(const headless::Action& action) {
  using Kind = headless::Action::Kind;
  return action.kind == Kind::type || action.kind == Kind::key || action.kind == Kind::compose;
}

void apply(const headless::Action& action) {
  using Kind = headless::Action::Kind;
  Machine& m = machine();
  switch (action.kind) {
    case Kind::move:
      m.mouse.host_x = action.x;
      m.mouse.host_y = action.y;
      break;
    case Kind::press:
      m.mouse.buttons |= action.buttons;
      m.mouse.pressed_latch |= action.buttons;
      break;
    case Kind::release:
      m.mouse.buttons &= ~action.buttons;
      break;
    case Kind::tap:
      m.mouse.pressed_latch |= action.buttons;
      break;
    case Kind::idle:
      break;
    case Kind::wait:
      clock_ms += static_cast<std::uint64_t>(action.x);
      break;
    case Kind::type: {
      if (!m.conversion_on)
        fail("the script types \"" + action.text + "\" while the game has the input method off");
      receive_text(action.text);
      break;
    }
    case Kind::key:
      // Enter and Backspace come as the window delivers them; any other code is a raw byte.
      if (action.x == enter_key) {
        receive_edit_key(EditKey::enter);
      } else if (action.x == backspace_key) {
        receive_edit_key(EditKey::backspace);
      } else {
        m.keyboard.push_back(static_cast<std::uint8_t>(action.x));
      }
      break;
    case Kind::compose:
      receive_composition(action.text, action.x, action.y);
      break;
    case Kind::close_window:
      m.quit_requested = true;
      break;
    case Kind::snapshot:
      headless::write_snapshot(action.text);
      break;
    case Kind::signal:
      ::raise(action.x);
      break;
    case Kind::stop:  // poll ends the program before a stop step is applied
      break;
  }
  ++m.input_changes;
}

std::string describe(const headless::Action& action) {
  using Kind = headless::Action::Kind;
  switch (action.kind) {
    case Kind::type:
      return "type \"" + action.text + "\"";
    case Kind::key:
      return "press key " + std::to_string(action.x);
    default:
      return "compose \"" + action.text + "\"";
  }
}

}  // namespace

namespace headless {

void install(const Script& new_script) {
  script = new_script;
  next_action = 0;
  stalled_reads = 0;
  clock_ms = 0;
}

void write_snapshot(const std::string& name) {
  const Machine& m = machine();
  std::string path = script.output_directory + "/" + name + ".screen";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  SnapshotHeader header;
  header.text_column = m.text_column;
  header.text_row = m.text_row;
  header.cursor_on = m.cursor_on;
  header.function_key_line = m.function_key_line;
  header.conversion_on = m.conversion_on;
  std::vector<std::uint8_t> frame(m.pixels.size());
  compose_frame(frame.data(), true);
  std::fwrite(&header, sizeof header, 1, file);
  std::fwrite(m.pixels.data(), 1, m.pixels.size(), file);
  std::fwrite(frame.data(), 1, frame.size(), file);
  std::fwrite(m.text.data(), sizeof(TextCell), m.text.size(), file);
  std::fclose(file);
}

}  // namespace headless

namespace host {

bool open_display() {
  return script.display;
}

void close_display() {}

void poll(Waiting waiting, int timeout_ms) {
  if (waiting == Waiting::nothing) return;
  // Another program is waited for in real time; the story waits with the game.
  if (waiting == Waiting::busy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return;
  }
  if (next_action >= script.actions.size()) {
    fail(waiting == Waiting::mouse ? "the script ran out while the game waits for the mouse"
                                   : "the script ran out while the game waits for a typed line");
  }
  const headless::Action& action = script.actions[next_action];
  if (action.kind == headless::Action::Kind::stop) exit_program(headless::story_stopped_exit_code);
  if (waiting == Waiting::mouse && is_typing(action)) {
    if (++stalled_reads > script.stall_limit) {
      fail("the game keeps reading the mouse while the script wants to " + describe(action));
    }
    return;
  }
  stalled_reads = 0;
  ++next_action;
  apply(action);
}

// The script's poll never sleeps, so there is no wait to end.
void interrupt_wait() {}

void present() {}

void set_text_input(bool /*on*/) {}

void set_text_input_cell(int /*column*/, int /*row*/) {}

void warp_pointer(int x, int y) {
  machine().mouse.host_x = x;
  machine().mouse.host_y = y;
}

std::uint64_t ticks_ms() {
  return clock_ms;
}

MouseDriverKind mouse_driver_kind() {
  return script.driver;
}

// The tests read the message where the game wrote it.
void report_fatal(const char* /*sjis_message*/) {}

void on_exit(int /*code*/) {
  if (!script.output_directory.empty()) headless::write_snapshot("exit");
}

}  // namespace host
}  // namespace platform
