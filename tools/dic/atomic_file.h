#pragma once
// Writing a dictionary as a whole without ever leaving it half-written: the new text goes to a
// file of its own in the same folder, reaches the disk, and only then takes the old one's name.
// A game that has the old file open goes on reading the whole old file.
#include <string>
#include <string_view>

namespace dic {

// Replaces the file at path (or creates it) with bytes, keeping an existing file's permissions
// and writing through a symbolic link to its target. Called by import -o and merge -o once their
// text is complete. False after a message on standard error; path is then as it was, and no
// other file is left behind.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace dic
