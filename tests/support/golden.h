#pragma once
// Golden images: reference pictures under tests/golden, looked at by a person before they are
// committed. The widgets engineer fills in the comparison; main sets update_mode.

namespace golden {

// True when the test binary was started with --update-golden: references are rewritten.
extern bool update_mode;

}  // namespace golden
