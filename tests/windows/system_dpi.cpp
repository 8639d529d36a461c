// Prints the system's DPI as a program sees it ("dpi 192"), for the tests under Wine: so that a
// test knows the LogPixels it set is in force.
#include <windows.h>

#include <cstdio>

int main() {
  std::printf("dpi %u\n", ::GetDpiForSystem());
  return 0;
}
