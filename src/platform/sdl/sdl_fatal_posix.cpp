#include "platform/detail/host.h"

namespace platform::host {

// On Linux the desktop's launcher (mojitsunagi-launch) shows standard error in a dialog and keeps
// it in mojitsunagi.log; a terminal shows it as it is.
void report_fatal(const char* /*sjis_message*/) {}

}  // namespace platform::host
