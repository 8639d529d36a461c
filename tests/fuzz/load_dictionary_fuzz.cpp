// Arbitrary bytes as the dictionary file: the loader must stay in bounds, count exactly the
// entries it linked in, give only entries that a written line could hold, and a save with nothing
// new must leave a file that loads the same entries again.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "shell/state.h"
#include "words/dictionary_file.h"
#include "words/word_list.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

void write_dictionary(const std::uint8_t* data, std::size_t size) {
  const std::string name = shell::dictionary_file_name.data();
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) || ::close(fd) != 0) std::abort();
}

bool holds_delimiter(const char* field) {
  return std::strpbrk(field, " \t\n\r\v\f\",") != nullptr;
}

Entries load_and_check() {
  words::load_dictionary();
  Entries entries;
  for (const words::WordEntry* entry = words::word_list.next; entry != nullptr; entry = entry->next) {
    if (entry->compound[0] == 0 || holds_delimiter(entry->compound) || holds_delimiter(entry->reading))
      std::abort();
    if (entry->used != 0) std::abort();
    entries.emplace_back(entry->compound, entry->reading);
  }
  if (entries.size() != words::saved_count) std::abort();
  words::clear_list(&words::word_list);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char directory[] = "/tmp/mojitsunagi-fuzz-XXXXXX";
  if (::mkdtemp(directory) == nullptr || ::chdir(directory) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  write_dictionary(data, size);
  Entries first = load_and_check();
  words::load_dictionary();
  words::save_new_entries();
  words::clear_list(&words::word_list);
  if (load_and_check() != first) std::abort();
  return 0;
}
