// The word store at the size of an imported dictionary and beyond: a synthetic file of a million
// two-kanji entries (or as many as --entries=N says), loaded, played against and appended to, in a
// folder under /tmp that is removed at the end. Run with bench/run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/text/sjis_literal.h"
#include "rules/computer_answer.h"
#include "synthetic_dictionary.h"
#include "words/dictionary_file.h"
#include "words/dictionary_line.h"
#include "words/dictionary_reader.h"
#include "words/word_list.h"

namespace {

// The size the word store is held to, far beyond an import of SKK-JISYO.L (about 62,000).
std::size_t large_entries = 1000000;

// The folder the files are written to, made by the first benchmark that needs them.
std::filesystem::path work_directory;

// The last compound of the large file, where every walk of a search has to go.
std::string last_compound;

// Writes a file and flushes it to disk, so that no timed save pays for flushing it.
void write_host(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
  int fd = ::open(name, O_RDONLY);
  ::fsync(fd);
  ::close(fd);
}

// Makes the working directory and both dictionaries once per run.
void prepare_files() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  char directory[] = "/tmp/mojitsunagi-bench-XXXXXX";
  if (::mkdtemp(directory) == nullptr || ::chdir(directory) != 0) std::abort();
  work_directory = directory;
  std::mt19937 random(1);
  std::string text = bench::synthetic_dictionary(random, large_entries, last_compound);
  write_host("large.dic", text);
  std::string small;
  for (int i = 0; i < 5; ++i)
    words::append_entry_line(small, bench::random_kanji(random) + bench::random_kanji(random), "あ");
  write_host("small.dic", small + words::end_mark);
}

void use_dictionary(const char* name) {
  words::dictionary_file_name = {};
  std::strncpy(words::dictionary_file_name.data(), name, words::dictionary_file_name.size() - 1);
}

void load(const char* name) {
  words::clear_list(&words::word_list);
  use_dictionary(name);
  words::load_dictionary();
}

// A line of /proc/self/status in MB.
double status_mb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
  }
  return 0;
}

// First, in a process that has loaded nothing yet: the peak that a load of the large file
// reaches (file buffer and list together) and what the loaded list keeps.
void LoadedListMemory(benchmark::State& state) {
  prepare_files();
  words::clear_list(&words::word_list);
  double before = status_mb("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";
  for (auto _ : state) load("large.dic");
  state.counters["peak_MB"] = status_mb("VmHWM:");
  state.counters["list_MB"] = status_mb("VmRSS:") - before;
  state.counters["entries"] = static_cast<double>(words::saved_count);
}
BENCHMARK(LoadedListMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The load alone: the list of the previous round is cleared outside the timing.
void LoadDictionary(benchmark::State& state) {
  prepare_files();
  use_dictionary("large.dic");
  for (auto _ : state) {
    state.PauseTiming();
    words::clear_list(&words::word_list);
    state.ResumeTiming();
    words::load_dictionary();
  }
  state.counters["entries"] = static_cast<double>(words::saved_count);
}
BENCHMARK(LoadDictionary)->Unit(benchmark::kMillisecond);

// The tokens of bytes as the load finds them (up to the first end mark, runs of white space
// between tokens, a token counted when it has a piece that is not quotes and commas).
std::size_t count_tokens(const char* bytes, std::size_t size) {
  std::size_t tokens = 0;
  bool in_token = false;
  std::size_t pieces = 0;
  bool in_piece = false;
  for (const char* at = bytes; at != bytes + size; ++at) {
    const char c = *at;
    if (c == 0x1A) break;
    bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    bool delimiter = c == '"' || c == ',';
    if (space) {
      if (in_token && pieces > 0) ++tokens;
      in_token = in_piece = false;
      pieces = 0;
    } else {
      in_token = true;
      if (!delimiter && !in_piece) ++pieces;
      in_piece = !delimiter;
    }
  }
  if (in_token && pieces > 0) ++tokens;
  return tokens;
}

// The floor for a load: read the same bytes in one read of the file's size and find the same
// pieces, storing nothing.
void PlainReadAndTokenise(benchmark::State& state) {
  prepare_files();
  std::size_t tokens = 0;
  for (auto _ : state) {
    int fd = ::open("large.dic", O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    if (::read(fd, bytes.data(), bytes.size()) != info.st_size) std::abort();
    ::close(fd);
    tokens = count_tokens(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(tokens);
  }
  state.counters["entries"] = static_cast<double>(tokens);
}
BENCHMARK(PlainReadAndTokenise)->Unit(benchmark::kMillisecond);

// The same floor read into memory that is not zero-filled first, as the load reads it now: the
// zero-filling is a cost of the floor above that the load no longer pays.
void PlainReadAndTokeniseUnfilled(benchmark::State& state) {
  prepare_files();
  std::size_t tokens = 0;
  for (auto _ : state) {
    int fd = ::open("large.dic", O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(info.st_size)]);
    if (::read(fd, bytes.get(), static_cast<std::size_t>(info.st_size)) != info.st_size) std::abort();
    ::close(fd);
    tokens = count_tokens(bytes.get(), static_cast<std::size_t>(info.st_size));
    benchmark::DoNotOptimize(tokens);
  }
  state.counters["entries"] = static_cast<double>(tokens);
}
BENCHMARK(PlainReadAndTokeniseUnfilled)->Unit(benchmark::kMillisecond);

// The same floor in a process that has read nothing yet, which pays a page fault for every page
// of the file: what a click into the menu is held against.
void FirstPlainReadAndTokenise(benchmark::State& state) {
  prepare_files();
  std::size_t tokens = 0;
  for (auto _ : state) {
    int fd = ::open("large.dic", O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(info.st_size)]);
    if (::read(fd, bytes.get(), static_cast<std::size_t>(info.st_size)) != info.st_size) std::abort();
    ::close(fd);
    bool in_token = false;
    for (const char* c = bytes.get(); c != bytes.get() + info.st_size && *c != 0x1A; ++c) {
      bool space = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\v' || *c == '\f';
      tokens += in_token && space;
      in_token = !space;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.counters["entries"] = static_cast<double>(tokens);
}
BENCHMARK(FirstPlainReadAndTokenise)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrepareGame(benchmark::State& state) {
  prepare_files();
  load("large.dic");
  for (auto _ : state) rules::prepare_game();
}
BENCHMARK(PrepareGame)->Unit(benchmark::kMillisecond);

// The player answers with the last compound of the list: the search for it walks the whole saved
// part before the candidates are collected. The marks are cleared every 64 answers (a million
// entries give some hundreds of candidates for any kanji), outside the timing, which a clearing
// walk before every answer would drown.
void ComputerAnswer(benchmark::State& state) {
  prepare_files();
  load("large.dic");
  rules::prepare_game();
  char compound[rules::text_buffer_bytes];
  char reading[rules::text_buffer_bytes];
  std::size_t answered = 0;
  std::size_t round = 0;
  for (auto _ : state) {
    if (++round % 64 == 0) {
      state.PauseTiming();
      rules::prepare_game();
      state.ResumeTiming();
    }
    answered += rules::computer_answer(last_compound.c_str(), "", compound, reading) == 0;
  }
  state.counters["answered"] = static_cast<double>(answered);
}
BENCHMARK(ComputerAnswer)->Unit(benchmark::kMillisecond);

// What the walks of the computer's turn cost at the least: one walk of the saved part comparing
// each compound with the player's, the baseline of ComputerAnswer.
void WalkSavedPart(benchmark::State& state) {
  prepare_files();
  load("large.dic");
  std::size_t equal = 0;
  for (auto _ : state) {
    words::WordEntry* entry = words::word_list.next;
    for (std::size_t i = 0; i < words::saved_count && entry != nullptr; ++i, entry = entry->next) {
      equal += std::strcmp(entry->compound, last_compound.c_str()) == 0;
    }
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(WalkSavedPart)->Unit(benchmark::kMillisecond);

// Ten new entries appended to a copy of a dictionary, grown by every save: 0 a file of 5 entries
// loaded whole, 1 a file of 1,000,000 loaded whole, 2 the large file behind a list of 5 entries.
// 2 against 0 shows what the file's size costs; 1 against 2 what walking the list past the
// saved entries costs.
void SaveNewEntries(benchmark::State& state) {
  prepare_files();
  std::ifstream source(state.range(0) == 0 ? "small.dic" : "large.dic", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  write_host("save.dic", bytes);
  load(state.range(0) == 2 ? "small.dic" : "save.dic");
  use_dictionary("save.dic");
  words::WordEntry* last = &words::word_list;
  while (last->next != nullptr) last = last->next;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10; ++i) last = words::insert_after(last, "新語"_sj, "しんご"_sj);
    state.ResumeTiming();
    words::save_new_entries();
  }
  state.counters["list_entries"] = static_cast<double>(words::saved_count);
}
BENCHMARK(SaveNewEntries)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!argument.starts_with("--entries=")) {
      std::fprintf(stderr, "mojitsunagi-bench: unknown argument %s\n", argv[i]);
      return 2;
    }
    large_entries = std::strtoul(argv[i] + std::strlen("--entries="), nullptr, 10);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!work_directory.empty()) {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work_directory);
  }
  return 0;
}
