#pragma once
// The dictionary file named by shell::dictionary_file_name: read whole into the word list when a
// player starts, created with five default entries when missing, and only ever appended to.
namespace words {

// Called by the player loop once the dictionary is chosen, with word_list empty. Says message 4
// and fills word_list with one entry per token of the file, in file order, saved_count their
// number. A missing file is created first (message 4 shows again); a file that still cannot be
// read, or cannot be created, ends the program with "ファイルが作成できません。" and exit code 1.
void load_dictionary();

// Called only by load_dictionary: writes the 96-byte file of the five default entries, synced to
// disk, or ends the program as above (leaving an empty file when the write itself failed).
void create_dictionary();

// Called after every game, every compound taught from the menu, and on もうやめる. Appends every
// entry behind the first saved_count to the file before its end mark, in one write, syncs it and
// counts them into saved_count. When the write or the sync fails the file is put back exactly as
// it was, saved_count stays, and one line on standard error says so: the next save tries again.
// A file that cannot be opened ends the program as above.
void save_new_entries();

}  // namespace words
