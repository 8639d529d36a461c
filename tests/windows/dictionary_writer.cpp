// A game's dictionary work and nothing else, as a Windows process of its own, for the tests that
// run several at once, kill one in the middle or change the file under it (dictionary_faults.sh).
// Works on wordlink.dic in the current folder through the game's own code:
//   save FIRST COUNT [GO [PAUSE]]
//                          loads the dictionary as the game does (leftovers removed, the file made
//                          when missing), writes "loaded.PID" beside it, waits for a file GO when
//                          given (- for none), then teaches compounds FIRST to FIRST+COUNT-1 and
//                          saves after each, as a game does after each round, PAUSE milliseconds
//                          apart. Exit code 0 when every save
//                          wrote its compound, 3 otherwise.
//   hold MILLISECONDS [N]  takes the save lock as a game's save does, writes "locked" beside it,
//                          keeps the lock that long, writes compound N at the end mark when given
//                          (a game's save in the middle of another program's wait), and lets go.
//   create COUNT           makes the dictionary new, whole or not at all, as the game makes one,
//                          with COUNT distinct compounds of two kanji (enough to be killed in the
//                          middle).
// Compound N of save and hold is 亜 and the (N+1)th kanji of JIS level 1, read "よみ".
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/headless/script.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"
#include "words/dictionary_reader.h"
#include "words/word_list.h"

namespace {

// The (n+1)th kanji of JIS level 1 in code page 932 (level 1 is rows 16 to 47 of 94 cells).
std::string kanji(int n) {
  const int row = 16 + (n + 1) / 94;
  const int cell = 1 + (n + 1) % 94;
  const int lead = (row + 257) / 2;
  const int trail = row % 2 == 1 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

std::string compound(int n) {
  return "\x88\x9F" + kanji(n);
}

const std::string reading = "\x82\xE6\x82\xDD";  // よみ

void mark(const std::string& name) {
  std::ofstream(name, std::ios::binary) << "1";
}

int save(int first, int count, const char* go, int pause) {
  platform::headless::install({});
  scenario::open_screen();
  words::load_dictionary();
  mark("loaded." + std::to_string(::GetCurrentProcessId()));
  while (go != nullptr && std::string(go) != "-" && ::GetFileAttributesA(go) == INVALID_FILE_ATTRIBUTES)
    ::Sleep(10);
  const std::size_t before = words::saved_count;
  for (int n = first; n < first + count; ++n) {
    words::WordEntry* last = &words::word_list;
    while (last->next != nullptr) last = last->next;
    words::insert_after(last, compound(n).c_str(), reading.c_str());
    words::save_new_entries();
    if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
  return words::saved_count == before + static_cast<std::size_t>(count) ? 0 : 3;
}

int hold(int milliseconds, int appended) {
  platform::File file;
  if (platform::open_locked(file, "wordlink.dic") != platform::FileProblem::none) return 3;
  mark("locked");
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  bool written = true;
  if (appended >= 0) {
    std::string bytes;
    written = platform::read_file(file, bytes);
    const std::string line = "\"" + compound(appended) + "\",\"" + reading + "\"\r\n\x1A";
    written = written &&
              platform::write_at(file, static_cast<std::int64_t>(words::text_length(bytes)), line.data(),
                                 line.size()) &&
              platform::sync_file(file);
  }
  return platform::close_file(file) && written ? 0 : 3;
}

int create(int count) {
  std::string text;
  for (int n = 0; n < count; ++n)
    text += "\"" + kanji(n / 2000) + kanji(n % 2000) + "\",\"" + reading + "\"\r\n";
  text += '\x1A';
  return platform::create_whole("wordlink.dic", text) == platform::FileProblem::none ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  auto number = [&](int i) { return argc > i ? std::atoi(argv[i]) : -1; };
  if (command == "save" && argc >= 4)
    platform::exit_program(save(number(2), number(3), argc > 4 ? argv[4] : nullptr, number(5)));
  if (command == "hold" && argc >= 3) return hold(number(2), number(3));
  if (command == "create" && argc == 3) return create(number(2));
  return 2;
}
