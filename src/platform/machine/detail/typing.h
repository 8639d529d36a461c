#pragma once
// What a host delivers from the keyboard and the input method, put into the machine the same way
// by the window and by the scripted backend.
#include <string_view>

namespace platform {

// Called by a host when the input method's composition changes: its UTF-8 text, the characters
// before the editing position and the characters of the segment being converted from there (the
// editing event's start and length; negative when the input method gives none). "" ends it.
void receive_composition(std::string_view utf8, int cursor, int selected);

// Called by a host when the input method commits text: its Shift-JIS bytes join the keyboard
// buffer and the composition ends.
void receive_text(std::string_view utf8);

// The keys of the line editor that are not text.
enum class EditKey { enter, backspace };

// Called by a host for a press of Enter or Backspace: the byte joins the keyboard buffer, unless a
// composition is open, whose keys the input method keeps.
void receive_edit_key(EditKey key);

}  // namespace platform
