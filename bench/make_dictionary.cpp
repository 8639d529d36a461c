// Writes the benchmarks' synthetic dictionary of a million entries (or as many as the second
// argument says) to the file named by the first, for bench/run's tool and game measurements; a
// third argument seeds another dictionary of the same kind (1 without it).
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "synthetic_dictionary.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_dictionary FILE [ENTRIES [SEED]]\n");
    return 2;
  }
  std::size_t entries = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
  std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u);
  std::string last;
  std::string text = bench::synthetic_dictionary(random, entries, last);
  std::FILE* file = std::fopen(argv[1], "wb");
  bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file != nullptr) ok = std::fclose(file) == 0 && ok;
  return ok ? 0 : 1;
}
