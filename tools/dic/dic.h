#pragma once
// mojitsunagi-dic: the game's dictionary format for players on a UTF-8 desktop. Each subcommand
// takes its own arguments (those after its name) and returns the program's exit code: 0 done or
// clean, 1 something was reported, 2 bad arguments or an unreadable file.
#include <string>
#include <vector>

namespace dic {

using Arguments = std::vector<std::string>;

// list FILE: every entry as the game loads it, compound TAB reading in UTF-8, in list order.
int list_command(const Arguments& arguments);

// check FILE [/M n]: what the game would read differently from what a player meant, by line.
int check_command(const Arguments& arguments);

// import [--max N] [-o FILE] SOURCE...: a dictionary in the game's format from UTF-8 word lists
// and SKK dictionaries, keeping only pairs that the game's entry checks accept.
int import_command(const Arguments& arguments);

// The usage text on standard error; returns 2 for the caller to exit with.
int usage();

// Reads a whole host file; false (after a message on standard error) when it cannot be read.
bool read_host_file(const std::string& path, std::string& bytes);

// The value of a length limit, "2" to "9" as the game's /M option takes it; 0 when it is none.
int parse_max_chars(const std::string& text);

}  // namespace dic
