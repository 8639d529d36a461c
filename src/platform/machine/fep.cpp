#include "platform/machine/fep.h"

#include "platform/detail/host.h"
#include "platform/machine/detail/machine.h"

namespace platform {
namespace {

// The kind fep_open reports: the desktop's input method, reached through the window's text input.
constexpr int desktop_input_method = 1;

int switch_conversion(bool on) {
  Machine& m = machine();
  if (!m.fep_open) return 0;
  int before = m.conversion_on ? 1 : 0;
  m.conversion_on = on;
  if (!on) m.preedit = {};
  host::set_text_input(on);
  if (on) host::set_text_input_cell(m.text_column, m.text_row);
  touch_screen();
  return before;
}

}  // namespace

int fep_open() {
  Machine& m = machine();
  m.fep_open = true;
  m.fep_start_state = m.conversion_on;
  // The window starts with text input on; the game wants conversion off outside its fields.
  m.conversion_on = true;
  switch_conversion(false);
  return desktop_input_method;
}

int fep_on() {
  return switch_conversion(true);
}

int fep_off() {
  return switch_conversion(false);
}

void fep_close() {
  Machine& m = machine();
  if (!m.fep_open) return;
  switch_conversion(m.fep_start_state);
  m.fep_open = false;
}

}  // namespace platform
