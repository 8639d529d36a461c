// The window's input: mouse, keys, committed text and the input method's composition.
#include "platform/detail/host.h"
#include "platform/machine/detail/machine.h"
#include "platform/machine/detail/typing.h"
#include "platform/sdl/sdl_scaling.h"
#include "platform/sdl/sdl_screenshot.h"
#include "platform/sdl/sdl_state.h"

namespace platform::host {
namespace {

int button_bit(std::uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

void handle_key(const SDL_KeyboardEvent& key) {
  SDL_Keycode code = key.keysym.sym;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && alt)) {
    if (!key.repeat) sdl::toggle_full_screen();
    return;
  }
  if (code == SDLK_F12 || code == SDLK_PRINTSCREEN) {
    if (!key.repeat) sdl::save_screenshot();
    return;
  }
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) receive_edit_key(EditKey::enter);
  if (code == SDLK_BACKSPACE) receive_edit_key(EditKey::backspace);
}

void handle(const SDL_Event& event) {
  Machine& m = machine();
  switch (event.type) {
    case SDL_QUIT:
      m.quit_requested = true;
      break;
    case SDL_MOUSEMOTION:
      sdl::window_point_to_screen(event.motion.x, event.motion.y, m.mouse.host_x, m.mouse.host_y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      sdl::window_point_to_screen(event.button.x, event.button.y, m.mouse.host_x, m.mouse.host_y);
      m.mouse.buttons |= button_bit(event.button.button);
      m.mouse.pressed_latch |= button_bit(event.button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      m.mouse.buttons &= ~button_bit(event.button.button);
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_TEXTINPUT:
      receive_text(event.text.text);
      break;
    case SDL_TEXTEDITING:
      receive_composition(event.edit.text, event.edit.start, event.edit.length);
      break;
    case SDL_TEXTEDITING_EXT:
      // A composition too long for the short event comes whole in this one, its text ours to free.
      receive_composition(event.editExt.text ? event.editExt.text : "", event.editExt.start,
                          event.editExt.length);
      SDL_free(event.editExt.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        sdl::WindowState& s = sdl::window_state();
        s.has_focus = true;
        // The start-up placement on はじめる is asked for before the desktop gives the window focus.
        if (s.warp_pending) warp_pointer(s.warp_x, s.warp_y);
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sdl::window_state().has_focus = false;
      sdl::window_state().must_present = true;
      touch_screen();
      break;
    default:
      return;
  }
  ++m.input_changes;
}

}  // namespace

namespace {

void take_events(int timeout_ms) {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    handle(event);
    any = true;
  }
  if (any || timeout_ms == 0) return;
  bool woken =
      timeout_ms == until_event ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, timeout_ms) != 0;
  if (woken) {
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
}

}  // namespace

void poll(Waiting /*waiting*/, int timeout_ms) {
  // A session's end may answer a quit request in here (session_end.h). The answer's own waits
  // nest, and a wait nested under one that is still taking messages still is.
  bool& polling = sdl::window_state().polling;
  const bool outer = polling;
  polling = true;
  take_events(timeout_ms);
  polling = outer;
}

void interrupt_wait() {
  // An event of no kind the game handles: it only ends SDL's wait.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void set_text_input(bool on) {
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void set_text_input_cell(int column, int row) {
  sdl::WindowState& s = sdl::window_state();
  if (!s.window) return;
  int x = 0, y = 0, right = 0, bottom = 0;
  sdl::screen_point_to_window((column - 1) * 8, (row - 1) * 16, x, y);
  sdl::screen_point_to_window(column * 8, row * 16, right, bottom);
  SDL_Rect rect{x, y, right - x, bottom - y};
  SDL_SetTextInputRect(&rect);
}

void warp_pointer(int x, int y) {
  sdl::WindowState& s = sdl::window_state();
  if (!s.window) return;
  s.warp_pending = !s.has_focus;
  s.warp_x = x;
  s.warp_y = y;
  if (s.warp_pending) return;
  int wx = 0;
  int wy = 0;
  sdl::screen_point_to_window(x, y, wx, wy);
  SDL_WarpMouseInWindow(s.window, wx, wy);
}

// The window's mouse answers as a Microsoft-style driver.
MouseDriverKind mouse_driver_kind() {
  return microsoft_mouse_driver;
}

}  // namespace platform::host
