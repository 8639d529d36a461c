#include "command_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "messages.h"
#include "words/dictionary_reader.h"

namespace dic {

bool read_input(const std::string& path, std::string& bytes) {
  platform::FileFailure failure = platform::read_whole(path, bytes);
  if (failure.problem == platform::FileProblem::none) return true;
  say("mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), failure.reason.c_str());
  return false;
}

namespace {

// The size of a block read_input_in_blocks reads: the text stays in the cache from the read to
// the output, and a large dictionary never lies in memory whole.
constexpr std::size_t block_bytes = 1 << 20;

// Bytes read but not yet handed on, with room for one more behind them. Never filled with zeros
// first: the reads fill it.
struct Block {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  std::size_t capacity = 0;
};

// Room for capacity bytes, the first size of them kept.
void make_room(Block& block, std::size_t capacity) {
  if (block.capacity >= capacity) return;
  std::unique_ptr<char[]> larger(new char[capacity + 1]);
  if (block.size > 0) std::memcpy(larger.get(), block.bytes.get(), block.size);
  block.bytes = std::move(larger);
  block.capacity = capacity;
}

void assign(Block& block, const char* bytes, std::size_t length) {
  block.size = 0;
  make_room(block, length);
  if (length > 0) std::memcpy(block.bytes.get(), bytes, length);
  block.size = length;
}

}  // namespace

bool read_input_in_blocks(const std::string& path,
                          const std::function<void(char* text, std::size_t length, bool hidden)>& text,
                          bool past_end_mark, platform::FileIdentity* identity) {
  platform::File file;
  std::int64_t length = 0;
  platform::FileFailure failure = platform::open_input(file, path, length);
  if (failure.problem != platform::FileProblem::none) {
    say("mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), failure.reason.c_str());
    return false;
  }
  // What follows a block's cut begins the next block.
  Block block;
  Block rest;
  std::int64_t offset = 0;
  bool hidden = false;
  bool at_file_end = false;
  while (!at_file_end) {
    const std::size_t kept = rest.size;
    std::swap(block, rest);
    make_room(block, kept + block_bytes);
    std::int64_t got = platform::read_at(file, offset, block.bytes.get() + kept, block_bytes);
    if (got < 0) {
      say("mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
      platform::close_file(file);
      return false;
    }
    offset += got;
    block.size = kept + static_cast<std::size_t>(got);
    at_file_end = got == 0;
    const char* mark = hidden ? nullptr
                              : static_cast<const char*>(std::memchr(block.bytes.get() + kept,
                                                                     words::end_mark, block.size - kept));
    if (mark != nullptr) {
      // The text ends at the mark; behind it, every further mark is read as a line end.
      const std::size_t at = static_cast<std::size_t>(mark - block.bytes.get());
      assign(rest, mark + 1, block.size - at - 1);
      text(block.bytes.get(), at, false);
      if (!past_end_mark) break;
      hidden = true;
      std::swap(block, rest);
      rest.size = 0;
    }
    char* const bytes = block.bytes.get();
    if (hidden) std::replace(bytes, bytes + block.size, words::end_mark, '\n');
    std::size_t cut = block.size;
    if (!at_file_end) {
      while (cut > 0 && !is_white_space(bytes[cut - 1])) --cut;
    }
    assign(rest, bytes + cut, block.size - cut);
    text(bytes, cut, hidden);
  }
  // As read_input, a file that another program cut or lengthened meanwhile is refused.
  const platform::FileIdentity read = platform::identify(file);
  bool changed = read.length != length || (at_file_end && offset != length);
  platform::close_file(file);
  if (changed) say_changed(path);
  if (identity != nullptr) *identity = read;
  return !changed;
}

void say_changed(const std::string& path) {
  say("mojitsunagi-dic: cannot read %s: it changed while it was read (another program writing it?): "
      "try again\n",
      path.c_str());
}

OutputLock::~OutputLock() {
  platform::close_file(file);
}

bool lock_output(const std::string& path, OutputLock& lock) {
  platform::FileFailure failure = platform::lock_for_replacement(lock.file, path);
  if (failure.problem == platform::FileProblem::none) return true;
  if (failure.problem == platform::FileProblem::busy) {
    say("mojitsunagi-dic: %s stays locked by another program (a game saving?): try again\n", path.c_str());
  } else {
    say("mojitsunagi-dic: cannot write %s: %s\n", path.c_str(), failure.reason.c_str());
  }
  return false;
}

bool replace_output(const std::string& path, std::string_view bytes) {
  platform::FileFailure failure = platform::replace_whole(path, bytes);
  if (failure.problem == platform::FileProblem::none) return true;
  say_cannot_write(path, failure);
  return false;
}

void say_cannot_write(const std::string& path, const platform::FileFailure& failure) {
  say("mojitsunagi-dic: cannot write %s: %s\n", path.c_str(), failure.reason.c_str());
}

}  // namespace dic
