#pragma once
// Writing a dictionary as a whole without ever leaving it half-written: the new text goes to a
// file of its own in the same folder, reaches the disk, and only then takes the old one's name.
// A game that has the old file open goes on reading the whole old file.
#include <string>
#include <string_view>

namespace dic {

// The advisory lock that the game takes on a dictionary while it saves, held on an output from
// before the command reads its inputs until the new file has the name: a game saving meanwhile
// either finishes first (and its compounds are read) or waits and then appends to the new file.
struct OutputLock {
  int descriptor = -1;  // the locked file, or -1 when there was none to lock
  ~OutputLock();
};

// Called by import -o and merge -o before they read anything. Locks the existing regular file at
// path (nothing when there is none), waiting five seconds at most for a game to finish its save;
// false after a message on standard error when the lock could not be had.
bool lock_output(const std::string& path, OutputLock& lock);

// Replaces the file at path (or creates it) with bytes, keeping an existing file's permissions
// and writing through a symbolic link to its target. Called by import -o and merge -o once their
// text is complete. False after a message on standard error; path is then as it was, and no
// other file is left behind.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace dic
