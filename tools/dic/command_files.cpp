#include "command_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool read_input_in_blocks(const std::string& path,
                          const std::function<void(std::string& text, bool hidden)>& text,
                          bool past_end_mark) {
  platform::File file;
  std::int64_t length = 0;
  platform::FileFailure failure = platform::open_input(file, path, length);
  if (failure.problem != platform::FileProblem::none) {
    say("mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), failure.reason.c_str());
    return false;
  }
  // What follows a block's cut begins the next block.
  std::string block;
  std::string rest;
  std::int64_t offset = 0;
  bool hidden = false;
  bool at_file_end = false;
  while (!at_file_end) {
    std::size_t kept = rest.size();
    block.swap(rest);
    block.resize(kept + block_bytes);
    std::int64_t got = platform::read_at(file, offset, block.data() + kept, block_bytes);
    if (got < 0) {
      say("mojitsunagi-dic: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
      platform::close_file(file);
      return false;
    }
    offset += got;
    block.resize(kept + static_cast<std::size_t>(got));
    at_file_end = got == 0;
    std::size_t mark = hidden ? std::string::npos : block.find(words::end_mark, kept);
    if (mark != std::string::npos) {
      // The text ends at the mark; behind it, every further mark is read as a line end.
      rest.assign(block, mark + 1);
      block.resize(mark);
      text(block, false);
      if (!past_end_mark) break;
      hidden = true;
      block.swap(rest);
      rest.clear();
    }
    if (hidden) std::replace(block.begin(), block.end(), words::end_mark, '\n');
    std::size_t cut = block.size();
    if (!at_file_end) {
      while (cut > 0 && !is_space(block[cut - 1])) --cut;
    }
    rest.assign(block, cut);
    block.resize(cut);
    text(block, hidden);
  }
  // As read_input, a file that another program cut or lengthened meanwhile is refused.
  bool changed = platform::identify(file).length != length || (at_file_end && offset != length);
  platform::close_file(file);
  if (changed) {
    say("mojitsunagi-dic: cannot read %s: it changed while it was read (another program writing it?): "
        "try again\n",
        path.c_str());
  }
  return !changed;
}

bool read_entries_in_blocks(const std::string& path,
                            const std::function<void(const words::Token& token)>& entry,
                            std::size_t* hidden) {
  return read_input_in_blocks(
      path,
      [&](std::string& text, bool behind_mark) {
        words::read_entries(text, [&](const words::Token& token) {
          if (behind_mark) {
            ++*hidden;
          } else {
            entry(token);
          }
          return true;
        });
      },
      hidden != nullptr);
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
  say("mojitsunagi-dic: cannot write %s: %s\n", path.c_str(), failure.reason.c_str());
  return false;
}

}  // namespace dic
