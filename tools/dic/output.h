#pragma once
// The utility's standard output, gathered into blocks of about a megabyte: a dictionary of a
// million lines costs a few dozen writes instead of a million.
#include <string>

namespace dic {

// The block that commands append their lines to.
std::string& output_block();

// Called by a command after each line: writes the block out once it holds a megabyte.
void flush_output_if_full();

// Called once at the end of a command: writes what is left; false when any write failed.
bool finish_output();

}  // namespace dic
