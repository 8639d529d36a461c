#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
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

// The size of the pieces the new file is written in: the lines stay in the cache from their making
// to the write.
constexpr std::size_t piece_bytes = 1 << 20;

// A piece as a zero-terminated string: up to its first zero byte, what insert_after copies into
// the list. The reader ends every piece with one, and only a crafted file has one inside.
std::string_view up_to_zero(std::string_view piece) {
  std::size_t length = 0;
  while (length < piece.size() && piece[length] != 0) ++length;
  return piece.substr(0, length);
}

// The lines of the new file, gathered into pieces that go to put as they fill, and its end mark.
struct PieceWriter {
  const platform::PiecePut& put;
  std::unique_ptr<char[]> bytes{new char[piece_bytes + 1]};
  std::size_t used = 0;
  bool failed = false;  // a put failed: nothing more is written
};

void write_piece(PieceWriter& writer) {
  if (!writer.failed && writer.used > 0) writer.failed = !writer.put({writer.bytes.get(), writer.used});
  writer.used = 0;
}

void write_line(PieceWriter& writer, std::string_view compound, std::string_view reading) {
  const std::size_t length = words::entry_line_length(compound, reading);
  if (writer.used + length > piece_bytes) write_piece(writer);
  if (writer.failed) return;
  if (length > piece_bytes) {
    std::string line;
    words::append_entry_line(line, compound, reading);
    writer.failed = !writer.put(line);
    return;
  }
  char* const at = writer.bytes.get() + writer.used;
  writer.used += static_cast<std::size_t>(words::write_entry_line(at, compound, reading) - at);
}

// A line as it stands in its file, the line append_entry_line makes of its pieces.
void write_bytes(PieceWriter& writer, std::string_view line) {
  if (writer.used + line.size() > piece_bytes) write_piece(writer);
  if (writer.failed) return;
  if (line.size() > piece_bytes) {
    writer.failed = !writer.put(line);
    return;
  }
  std::memcpy(writer.bytes.get() + writer.used, line.data(), line.size());
  writer.used += line.size();
}

// Entries between two redraws of the progress bar, which is a thousand steps long at most.
constexpr std::size_t progress_step = 1024;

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
  // Each file is read twice, a block at a time. The first time, every entry's compound is gathered
  // with its number among the entries of all the files, so that each compound's first entry is
  // known; the second time, the lines of those entries go into the new file as they are made, so
  // that no text of the size of the files lies in memory.
  CompoundBuckets buckets;
  std::vector<std::size_t> entries(inputs.size(), 0);
  std::vector<std::size_t> hidden(inputs.size(), 0);
  std::vector<platform::FileIdentity> identities(inputs.size());
  std::size_t total = 0;
  auto add = [&](const char* compound) {
    if (total < UINT32_MAX) add_compound(buckets, compound, static_cast<std::uint32_t>(total));
    ++total;
  };
  for (std::size_t f = 0; f < inputs.size(); ++f) {
    const std::size_t before = total;
    bool read = read_lines_in_blocks(
        inputs[f],
        [&](char* line, std::size_t, std::size_t compound_length) {
          line[1 + compound_length] = 0;  // the compound's closing quote, as the reader would cut it
          add(line + 1);
        },
        [&](const words::Token& token) { add(token.compound.data()); }, &hidden[f], &identities[f]);
    entries[f] = total - before;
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
  const std::size_t kept = mark_first_compounds(buckets, first);
  buckets = CompoundBuckets{};

  // The counts come once the bar is gone, before any message of the writing.
  bool counted = false;
  auto say_counts = [&] {
    end_progress();
    if (counted) return;
    counted = true;
    for (std::size_t f = 0; f < inputs.size(); ++f) {
      say("mojitsunagi-dic: %s: %zu entries", inputs[f].c_str(), entries[f]);
      if (hidden[f] > 0) say(", and %zu behind its end mark left out", hidden[f]);
      say("%s", "\n");
    }
    say("mojitsunagi-dic: read %zu entries, kept %zu, dropped %zu duplicate compounds\n", total, kept,
        total - kept);
  };

  // The second reading meets the same entries, or the file changed in between: the same file
  // (identity: device, inode, length and last write) with as many entries.
  std::size_t entry = 0;
  bool changed = false;
  start_progress(total);
  const platform::FileFailure failure =
      platform::replace_whole(output_path, [&](const platform::PiecePut& put) {
        PieceWriter writer{put};
        for (std::size_t f = 0; f < inputs.size() && !writer.failed; ++f) {
          const std::size_t file_start = entry;
          platform::FileIdentity identity;
          bool read = read_lines_in_blocks(
              inputs[f],
              [&](const char* line, std::size_t length, std::size_t) {
                if (entry < total && first[entry]) write_bytes(writer, {line, length});
                if (++entry % progress_step == 0) advance_progress(entry);
              },
              [&](const words::Token& token) {
                if (entry < total && first[entry])
                  write_line(writer, up_to_zero(token.compound), up_to_zero(token.reading));
                if (++entry % progress_step == 0) advance_progress(entry);
              },
              nullptr, &identity);
          if (!writer.failed && read && (entry - file_start != entries[f] || identity != identities[f])) {
            end_progress();
            say_changed(inputs[f]);
            read = false;
          }
          if (!read) {
            changed = true;
            return false;
          }
        }
        advance_progress(entry);
        say_counts();
        writer.bytes[writer.used++] = words::end_mark;
        write_piece(writer);
        return !writer.failed;
      });
  if (failure.problem == platform::FileProblem::none) return 0;
  // A file that could not be read again has had its message.
  if (!changed) {
    say_counts();
    say_cannot_write(output_path, failure);
  }
  return 2;
}

}  // namespace dic
