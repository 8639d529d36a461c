#include <cstdio>
#include <string>
#include <vector>

#include "command_files.h"
#include "compound_buckets.h"
#include "dic.h"
#include "loaded_file.h"
#include "platform/dos/files.h"
#include "progress.h"
#include "words/dictionary_line.h"
#include "words/dictionary_reader.h"

namespace dic {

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
  // Every entry's compound is gathered by its first character as its file is read, tagged with
  // its number among the entries of all the files.
  std::vector<LoadedFile> files(inputs.size());
  CompoundBuckets buckets;
  std::size_t total = 0;
  std::size_t input_bytes = 0;
  for (std::size_t f = 0; f < inputs.size(); ++f) {
    bool loaded = load_file(inputs[f], files[f], [&](const char* compound) {
      if (total < UINT32_MAX) add_compound(buckets, compound, static_cast<std::uint32_t>(total));
      ++total;
    });
    if (!loaded) return 2;
    if (total >= UINT32_MAX) {
      std::fprintf(stderr, "mojitsunagi-dic: the files hold %zu entries or more, more than merge can count\n",
                   std::size_t{UINT32_MAX});
      return 2;
    }
    input_bytes += files[f].bytes.size();
    if (files[f].hidden > 0 && platform::same_file(inputs[f], output_path)) {
      // The game never loads them, but they are the player's: writing over the file would lose them.
      std::fprintf(stderr,
                   "mojitsunagi-dic: %s holds %zu entries behind its end mark (1Ah), which the game never "
                   "loads; merging into it would lose them: write to another file\n",
                   inputs[f].c_str(), files[f].hidden);
      return 2;
    }
  }

  std::vector<bool> first(total, false);
  std::size_t kept = mark_first_compounds(buckets, first);
  // A line holds its entry's two pieces, which lie apart in the file, and seven bytes of quotes,
  // comma and line end: room for every line without a move.
  std::string output;
  output.reserve(input_bytes + 7 * total + 1);
  std::size_t done = 0;
  start_progress(total);
  for (const LoadedFile& file : files) {
    for (const Entry& entry : file.entries) {
      if (first[done]) words::append_entry_line(output, compound_of(file, entry), reading_of(file, entry));
      advance_progress(++done);
    }
  }
  end_progress();
  output += words::end_mark;

  for (std::size_t f = 0; f < inputs.size(); ++f) {
    std::fprintf(stderr, "mojitsunagi-dic: %s: %zu entries", inputs[f].c_str(), files[f].entries.size());
    if (files[f].hidden > 0) std::fprintf(stderr, ", and %zu behind its end mark left out", files[f].hidden);
    std::fputs("\n", stderr);
  }
  std::fprintf(stderr, "mojitsunagi-dic: read %zu entries, kept %zu, dropped %zu duplicate compounds\n",
               total, kept, total - kept);
  return replace_output(output_path, output) ? 0 : 2;
}

}  // namespace dic
