#pragma once
// mojitsunagi-dic: the game's dictionary format for players on a UTF-8 desktop. Each subcommand
// takes its own arguments (those after its name) and returns the program's exit code: 0 done or
// clean, 1 something was reported, 2 bad arguments or an unreadable file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dic {

using Arguments = std::vector<std::string>;

// list FILE: every entry as the game loads it, compound TAB reading in UTF-8, in list order.
int list_command(const Arguments& arguments);

// check FILE [/M n]: what the game would read differently from what a player meant, by line.
int check_command(const Arguments& arguments);

// next KANJI FILE [/M n]: the compounds the computer could answer with to a compound ending with
// KANJI, in file order, each with the number of compounds that can follow it in turn. 1 when
// there is none: the computer would concede.
int next_command(const Arguments& arguments);

// stats FILE [/M n] [--top K] [--tsv]: the entries the game loads and plays, and the kanji the
// chain meets, dead ends first; for a terminal, or as tab-separated tables.
int stats_command(const Arguments& arguments);

// import [--max N] [--from FORMAT] [-o FILE] SOURCE...: a dictionary in the game's format from
// word lists, SKK and EDICT dictionaries and JMdict, keeping only pairs that the game's entry
// checks accept; FILE is replaced as a whole.
int import_command(const Arguments& arguments);

// merge FILE... -o OUT: the entries of the files in order, each compound where it first stands;
// OUT (which may be one of the files) is replaced as a whole.
int merge_command(const Arguments& arguments);

// The usage text on standard error; returns 2 for the caller to exit with.
int usage();

// Called by main first: when an argument is exactly --help (or --version), prints the usage in the
// terminal's language, as the game's --help chooses it (or the version), on standard output and
// returns 0 (1 when standard output failed); -1 otherwise.
int answer_help_or_version(const Arguments& arguments);

// The value of a length limit, "2" to "9" as the game's /M option takes it; 0 when it is none.
int parse_max_chars(const std::string& text);

// The game's length option at arguments[i]: "/M n" or "/Mn", M in either case. When it is one,
// sets max_chars (0 for a bad value), moves i to its last argument and returns true.
bool take_length_option(const Arguments& arguments, std::size_t& i, int& max_chars);

// The arguments of a command that takes only the length option beside its files: sets max_chars
// (2 when not given) and positional to the other arguments in order. False for a bad length or a
// number of other arguments other than wanted.
bool take_length_and_files(const Arguments& arguments, std::size_t wanted, int& max_chars,
                           std::vector<std::string>& positional);

// A count given on the command line (digits only); false when text is none.
bool parse_count(const std::string& text, std::size_t& count);

// One kanji typed on the command line in UTF-8, as its Shift-JIS code; false after a message on
// standard error when text is not exactly one character or that character is not a kanji.
bool parse_kanji(const std::string& text, std::uint16_t& code);

}  // namespace dic
