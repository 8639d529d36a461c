#pragma once
// The dictionary file named by dictionary_file_name: read whole into the word list when a
// player starts, created with five default entries when missing, and only ever appended to.
#include <array>

namespace words {

// The shared dictionary's name (12 bytes and the zero, Shift-JIS); only the /F option changes it.
extern std::array<char, 13> default_dictionary_file_name;
// The dictionary in use: set by the dictionary choice and the name entry.
extern std::array<char, 13> dictionary_file_name;

// Called by the player loop once the dictionary is chosen, with word_list empty. Removes what
// interrupted writes left beside the file, says message 4 (on the screen at once) and fills
// word_list with one entry per token of the file, read under its shared lock (waiting, the window
// served, while another window saves), in file order, saved_count their number; compounds kept
// for this file at a change of player follow, pending. Only a file that does not exist is created first
// (message 4 shows again); any other file that cannot be read (no permission, not a regular file, a link that
// is not the player's) is left untouched and ends the program with "ファイルが作成できません。", a line
// naming the reason, and exit code 1; so does a file that cannot be created.
void load_dictionary();

// Called only by load_dictionary: makes the 96-byte file of the five default entries whole or not
// at all (a temporary file renamed into place), or ends the program as above.
void create_dictionary();

// Called after every game, every compound taught from the menu and on もうやめる. Under the
// file's lock, writes every entry behind the first saved_count at the end mark the file has now
// (another window's entries stay in front of them), syncs it and counts them into saved_count.
// The lock is waited for with the window served; a damaged file (more behind its first end
// mark) is replaced whole, so that a kill leaves it as it was or as it is after.
// When the file cannot be written the file is left as it was, saved_count stays, and standard
// error and the window's bottom row say so until a later save, which writes them again,
// succeeds; with nothing pending nothing is said. A file removed since the load is made anew
// with the pending entries.
void save_new_entries();

// Called by the player loop when the quit dialog answered せんしゅのこうたい, before clear_list:
// entries still pending are saved once more, and what the file still cannot take is kept under
// its name for the rest of the run. The next load_dictionary of that name takes them back
// (pending, the warning standing), unless the file holds them by then; save_before_quit tries
// them again.
void keep_unsaved_entries();

// Called once when the game ends (ほんとうにやめちゃう, a closed window, a quit signal): saves what
// the word list holds pending, then what every other dictionary kept. True when every compound is
// in its file; otherwise standard error names each one not written, as the dictionary line that
// gives it back, under its file's name, and the game ends with exit code 1.
bool save_before_quit();

}  // namespace words
