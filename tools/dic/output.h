#pragma once
// The utility's standard output, gathered into blocks of about a megabyte: a dictionary of a
// million lines costs a few dozen writes instead of a million.
#include <cstddef>

namespace dic {

// Called by a command before it writes a line: room for at least bytes more at the returned
// place (the block is written out first when it would not hold them).
char* output_room(std::size_t bytes);

// Called after writing at the place output_room gave: the block now ends at end.
void output_written(char* end);

// Called once at the end of a command: writes what is left; false when any write failed.
bool finish_output();

}  // namespace dic
