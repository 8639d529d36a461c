#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "dic.h"
#include "output.h"
#include "words/dictionary_reader.h"

namespace dic {
namespace {

// The file is read and listed a block at a time, so that the text stays in the cache from the
// read to the output and a large dictionary never lies in memory whole.
constexpr std::size_t block_bytes = 1 << 20;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void put_token(const words::Token& token) {
  // Up to the first zero byte, as zero-terminated strings: what insert_after copies into the list.
  put_sjis(token.compound.substr(0, std::strlen(token.compound.data())));
  put_text("\t");
  put_sjis(token.reading.substr(0, std::strlen(token.reading.data())));
  put_text("\n");
}

}  // namespace

int list_command(const Arguments& arguments) {
  if (arguments.size() != 1) return usage();
  const std::string& path = arguments[0];
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return 2;
  }
  // Each block is cut behind its last white space: the reader ends a token only there, so the
  // tokens of the blocks are those of the whole text. What follows the cut begins the next block.
  std::string text;
  std::string rest;
  bool at_end = false;
  bool failed = false;
  while (!at_end) {
    std::size_t kept = rest.size();
    text.swap(rest);
    text.resize(kept + block_bytes);
    ssize_t got = ::read(fd, text.data() + kept, block_bytes);
    if (got < 0 && errno == EINTR) {
      rest.assign(text, 0, kept);
      continue;
    }
    if (got < 0) {
      std::fprintf(stderr, "mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
      failed = true;
      break;
    }
    text.resize(kept + static_cast<std::size_t>(got));
    at_end = got == 0 || text.find(words::end_mark, kept) != std::string::npos;
    std::size_t cut = text.size();
    if (!at_end) {
      while (cut > 0 && !is_space(text[cut - 1])) --cut;
    }
    rest.assign(text, cut);
    text.resize(cut);
    words::read_entries(text, [](const words::Token& token) {
      put_token(token);
      return true;
    });
  }
  ::close(fd);
  bool written = finish_output();
  return failed || !written ? 2 : 0;
}

}  // namespace dic
