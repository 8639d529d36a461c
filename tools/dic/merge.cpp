#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_files.h"
#include "compound_buckets.h"
#include "dic.h"
#include "messages.h"
#include "platform/dos/files.h"
#include "progress.h"
#include "words/dictionary_line.h"
#include "words/dictionary_reader.h"

namespace dic {
namespace {

// The bytes of the files at paths (those that can be opened), for the room the lines take: as
// many as the files hold in the game's own format.
std::size_t input_bytes(const std::vector<std::string>& paths) {
  std::size_t bytes = 0;
  for (const std::string& path : paths) {
    platform::File file;
    std::int64_t length = 0;
    if (platform::open_input(file, path, length).problem != platform::FileProblem::none) continue;
    bytes += static_cast<std::size_t>(length);
    platform::close_file(file);
  }
  return bytes;
}

}  // namespace

int merge_command(const Arguments& arguments) {
  std::string output_path;
  std::vector<std::string> inputs;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-o") {
      if (i + 1 == arguments.size() || !output_path.empty()) return usage();
      output_path = arguments[++i];
    } else {
      inputs.push_back(arguments[i]);
    }
  }
  if (inputs.empty() || output_path.empty()) return usage();

  OutputLock lock;
  if (!lock_output(output_path, lock)) return 2;
  // Each file is read a block at a time. Every entry's line goes into output as it is read, and
  // its compound is gathered with its number among the entries of all the files; once the first
  // entry of each compound is known, the lines of the others are taken out.
  std::string output;
  output.reserve(input_bytes(inputs) + 1);
  CompoundBuckets buckets;
  std::vector<std::size_t> entries(inputs.size(), 0);
  std::vector<std::size_t> hidden(inputs.size(), 0);
  std::size_t total = 0;
  for (std::size_t f = 0; f < inputs.size(); ++f) {
    bool read = read_entries_in_blocks(
        inputs[f],
        [&](const words::Token& token) {
          // Up to the first zero byte, as zero-terminated strings: what insert_after copies into the list.
          const char* compound = token.compound.data();
          words::append_entry_line(output, compound, token.reading.data());
          if (total < UINT32_MAX) add_compound(buckets, compound, static_cast<std::uint32_t>(total));
          ++total;
          ++entries[f];
        },
        &hidden[f]);
    if (!read) return 2;
    if (total >= UINT32_MAX) {
      say("mojitsunagi-dic: the files hold %zu entries or more, more than merge can count\n",
          std::size_t{UINT32_MAX});
      return 2;
    }
    if (hidden[f] > 0 && platform::same_file(inputs[f], output_path)) {
      // The game never loads them, but they are the player's: writing over the file would lose them.
      say("mojitsunagi-dic: %s holds %zu entries behind its end mark (1Ah), which the game never "
          "loads; merging into it would lose them: write to another file\n",
          inputs[f].c_str(), hidden[f]);
      return 2;
    }
  }

  std::vector<bool> first(total, false);
  std::size_t kept = mark_first_compounds(buckets, first);
  // A line ends at its first LF: the reader's pieces hold no white space.
  char* const lines = output.data();
  std::size_t read_at = 0;
  std::size_t write_at = 0;
  start_progress(total);
  for (std::size_t entry = 0; entry < total; ++entry) {
    const char* end = static_cast<const char*>(std::memchr(lines + read_at, '\n', output.size() - read_at));
    const std::size_t length = static_cast<std::size_t>(end - (lines + read_at)) + 1;
    if (first[entry]) {
      if (write_at != read_at) std::memmove(lines + write_at, lines + read_at, length);
      write_at += length;
    }
    read_at += length;
    advance_progress(entry + 1);
  }
  end_progress();
  output.resize(write_at);
  output += words::end_mark;

  for (std::size_t f = 0; f < inputs.size(); ++f) {
    say("mojitsunagi-dic: %s: %zu entries", inputs[f].c_str(), entries[f]);
    if (hidden[f] > 0) say(", and %zu behind its end mark left out", hidden[f]);
    say("%s", "\n");
  }
  say("mojitsunagi-dic: read %zu entries, kept %zu, dropped %zu duplicate compounds\n", total, kept,
      total - kept);
  return replace_output(output_path, output) ? 0 : 2;
}

}  // namespace dic
