// Preloaded into mojitsunagi-dic by the atomic-write test: the process dies at the moment it would
// rename its finished new file over the old one, as a kill or a power cut could catch it there.
#include <signal.h>
#include <unistd.h>

extern "C" int rename(const char*, const char*) {
  ::kill(::getpid(), SIGKILL);
  return -1;
}
