#pragma once
// mojitsunagi-dic: the game's dictionary format for players on a UTF-8 desktop. Each subcommand
// takes its own arguments (those after its name) and returns the program's exit code: 0 done or
// clean, 1 something was reported, 2 bad arguments or an unreadable file.
#include <string>
#include <vector>

#include "arguments.h"

namespace dic {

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

// import [--max N] [--names] [--from FORMAT] [-o FILE] SOURCE...: a dictionary in the game's
// format from word lists, SKK and EDICT dictionaries and JMdict, keeping only pairs that the
// game's entry checks accept and (without --names) that are no proper names; FILE is replaced as
// a whole, and not at all when a source is no well-formed XML or mostly in no encoding it could
// be in.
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

}  // namespace dic
