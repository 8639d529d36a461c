#pragma once
// The two start-up options: /F names the shared dictionary, /M sets the longest compound.
#include <string>
#include <vector>

namespace shell {

// Called once at start-up with the Shift-JIS arguments, in command-line order (a later option of
// the same letter wins). Anything that is not a valid /F or /M is ignored without a message.
void read_options(const std::vector<std::string>& arguments);

}  // namespace shell
