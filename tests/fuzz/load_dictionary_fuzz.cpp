// Arbitrary bytes as the dictionary file: the loader must stay in bounds, count exactly the
// entries it linked in, give only entries that a written line could hold, and a save with nothing
// new must leave a file that loads the same entries again.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "words/dictionary_file.h"
#include "words/word_list.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

void write_dictionary(const std::uint8_t* data, std::size_t size) {
  const std::string name = words::dictionary_file_name.data();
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
    if (holds_delimiter(entry->compound) || holds_delimiter(entry->reading)) std::abort();
    if (entry->used != 0) std::abort();
    entries.emplace_back(entry->compound, entry->reading);
  }
  if (entries.size() != words::saved_count) std::abort();
  words::clear_list(&words::word_list);
  return entries;
}

// The working directory of the run: the dictionary's name has no directory part. In memory when
// the host has /dev/shm, where the save's fsync costs nothing.
std::string directory;

void remove_directory() {
  ::unlink(words::dictionary_file_name.data());
  ::rmdir(directory.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  directory = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  directory += "/mojitsunagi-fuzz-XXXXXX";
  if (::mkdtemp(directory.data()) == nullptr || ::chdir(directory.c_str()) != 0) std::abort();
  std::atexit(remove_directory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  write_dictionary(data, size);
  Entries first = load_and_check();
  words::load_dictionary();
  words::save_new_entries();
  words::clear_list(&words::word_list);
  if (load_and_check() != first) std::abort();

  // A learned entry comes back on the next load whenever the file ended in a line end (or held
  // nothing) and had no end mark but its last byte: the cases where nothing can swallow it.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t end_mark = bytes.find('\x1A');
  const std::size_t append_at = !bytes.empty() && bytes.back() == '\x1A' ? size - 1 : size;
  const bool clean_end = (end_mark == std::string::npos || end_mark == append_at) &&
                         (append_at == 0 || std::string_view(" \t\n\r\v\f").find(bytes[append_at - 1]) !=
                                                std::string_view::npos);
  words::load_dictionary();
  words::WordEntry* last = &words::word_list;
  while (last->next != nullptr) last = last->next;
  words::insert_after(last, "learned", "entry");
  words::save_new_entries();
  words::clear_list(&words::word_list);
  Entries second = load_and_check();
  if (clean_end) {
    first.emplace_back("learned", "entry");
    if (second != first) std::abort();
  }
  return 0;
}
