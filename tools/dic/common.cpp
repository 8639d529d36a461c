/*
 * Holds the usage message, a whole-file read and the parsing of a length limit; their failures
 * come back as 2, false and 0.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dic.h"

namespace dic {

int usage() {
  std::fputs(
      "usage: mojitsunagi-dic list FILE\n"
      "       mojitsunagi-dic check FILE [/M n]\n"
      "       mojitsunagi-dic import [--max N] [-o FILE] SOURCE...\n"
      "SOURCE: compound<TAB>reading lines in UTF-8, or an SKK dictionary (EUC-JP or UTF-8).\n"
      "n, N: the longest compound in kanji, 2 to 9 (the game's /M option; 2 without it).\n",
      stderr);
  return 2;
}

// Appends to bytes what the file holds; after a failed read, the part already read stays there.
bool read_host_file(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  bool ok = file != nullptr;
  if (ok) {
    // One read of the file's size; the loop below only takes what a growing file added since.
    if (std::fseek(file, 0, SEEK_END) == 0) {
      long size = std::ftell(file);
      std::rewind(file);
      // With an unknown size (-1) or 0, the loop below reads everything.
      if (size > 0) {
        std::size_t start = bytes.size();
        bytes.resize(start + static_cast<std::size_t>(size));
        // The second resize cuts off what a short read left unfilled.
        bytes.resize(start + std::fread(bytes.data() + start, 1, static_cast<std::size_t>(size), file));
      }
    }
    char chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
    // A short read ends the loop at the file's end and on an error alike; only ferror tells them
    // apart.
    ok = !std::ferror(file);
  }
  // Printed before the close, which could change errno.
  if (!ok) std::fprintf(stderr, "mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
  if (file != nullptr) std::fclose(file);
  return ok;
}

int parse_max_chars(const std::string& text) {
  if (text.size() != 1 || text[0] < '2' || text[0] > '9') return 0;
  return text[0] - '0';
}

}  // namespace dic
