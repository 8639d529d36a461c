/*
 * Runs the dictionary's load and save against a real wordlink.dic and checks the list, the file's
 * bytes and the messages that come out. A scenario starts from a Story that may hold the file; its
 * lambda opens the screen, loads, perhaps learns and saves, and reports by name what can only be
 * seen from inside. The test then compares those reports, the file left behind and the error
 * output in the Outcome. State shared by the steps is words::word_list and words::saved_count: the
 * entries counted by saved_count come first in the list, and new ones stand behind them until a
 * save. A load that is to show the file's content alone therefore follows a clear_list.
 */
#include "words/dictionary_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "sanitized.h"
#include "support/default_dictionary.h"
#include "support/scenario.h"
#include "words/word_list.h"

namespace {

using scenario::Outcome;
using scenario::sjis;
using scenario::Story;

using default_dictionary::entry_line;

// Five lines and the end mark 1Ah. A line here takes 19 bytes: 4 for the compound, 8 for the
// reading, 4 quotes, a comma and CR LF. So 5 * 19 + 1 = 96, and substr(0, 95) below is the file
// without its mark.
const std::string default_file = default_dictionary::file();

// The list as "compound<TAB>reading" lines (Shift-JIS) and saved_count, as a child leaves them.
std::string listing(const std::vector<std::pair<std::string, std::string>>& entries, std::size_t saved) {
  std::string out;
  // Takes UTF-8 and converts it, while report_list passes on the list's bytes unconverted. Both
  // must build the same layout, since the tests compare the two texts byte for byte.
  for (const auto& [compound, reading] : entries) out += sjis(compound) + "\t" + sjis(reading) + "\n";
  return out + "saved " + std::to_string(saved) + "\n";
}

const std::string default_listing = listing(default_dictionary::entries, 5);

// Reports the list under name: "compound<TAB>reading" lines (Shift-JIS) and saved_count, in the
// form listing gives.
void report_list(const char* name) {
  std::string text;
  // word_list itself is only the head and holds no entry, so the walk starts at its next; an empty
  // list gives just the "saved" line.
  for (const words::WordEntry* entry = words::word_list.next; entry != nullptr; entry = entry->next) {
    // The std::string around the first field makes this a concatenation; with a bare pointer, +
    // '\t' would move the pointer instead.
    text += std::string(entry->compound) + '\t' + entry->reading + '\n';
  }
  scenario::report(name, text + "saved " + std::to_string(words::saved_count) + '\n');
}

// Reads a file while the scenario is still running, for states that a later step changes again. A
// file that cannot be opened gives the same empty string as an empty one.
std::string read_host(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// On an empty list this is the head itself, so the result can be handed to insert_after without a
// check.
words::WordEntry* last_entry() {
  words::WordEntry* entry = &words::word_list;
  while (entry->next != nullptr) entry = entry->next;
  return entry;
}

void learn(const std::string& compound, const std::string& reading) {
  // The converted strings die at the end of this statement, yet the entry is read by later saves
  // and reports: the tests count on insert_after giving it a text of its own.
  words::insert_after(last_entry(), sjis(compound).c_str(), sjis(reading).c_str());
}

TEST(DictionaryFile, AMissingFileIsCreatedWithTheFiveDefaultsAndLoaded) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    words::load_dictionary();
    report_list("list");
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("wordlink.dic").size(), 96u);
  EXPECT_EQ(outcome.file("wordlink.dic"), default_file);
  EXPECT_EQ(outcome.reported("list"), default_listing);
  EXPECT_EQ(outcome.screen.speech()[0], "今準備をしているから");
}

class NoEntries : public ::testing::TestWithParam<std::string> {};

// The parameter serves as both input and expected output: the load must neither write the defaults
// nor add an end mark.
TEST_P(NoEntries, GiveAnEmptyListAndLeaveTheFileAlone) {
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", GetParam()), [] {
    scenario::open_screen();
    words::load_dictionary();
    report_list("list");
  });
  EXPECT_EQ(outcome.reported("list"), "saved 0\n");
  EXPECT_EQ(outcome.file("wordlink.dic"), GetParam()) << "an empty dictionary is not a missing one";
}

// White space alone, the mark alone, and a well-formed entry behind the mark, which must not be
// loaded because the text ends at the first 1Ah.
INSTANTIATE_TEST_SUITE_P(Files, NoEntries,
                         ::testing::Values("", " \r\n\t\r\n", "\x1A",
                                           "\r\n\x1A" + entry_line("日本", "にっぽん")));

TEST(DictionaryFile, AFileWithoutEndMarkLoadsTheSameAndTheSaveAppendsBehindItsLastByte) {
  // Cuts off only the end mark, so the last line still has its CR LF and the saved line starts
  // cleanly behind it.
  const std::string old = default_file.substr(0, 95);
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", old), [] {
    scenario::open_screen();
    words::load_dictionary();
    report_list("loaded");
    learn("学校", "がっこう");
    words::save_new_entries();
    report_list("saved");
  });
  EXPECT_EQ(outcome.reported("loaded"), default_listing);
  EXPECT_EQ(outcome.file("wordlink.dic"), old + entry_line("学校", "がっこう") + "\x1A");
  // Compares only the count line: five loaded and one saved make 6.
  EXPECT_EQ(outcome.reported("saved").substr(outcome.reported("saved").find("saved ")), "saved 6\n");
}

TEST(DictionaryFile, ASecondSaveWithNothingNewLeavesTheFileAsTheFirstDid) {
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", default_file), [] {
    scenario::open_screen();
    words::load_dictionary();
    learn("学校", "がっこう");
    learn("校長", "こうちょう");
    words::save_new_entries();
    // The file is captured between the two saves, because the outcome shows it only as the second
    // one left it.
    scenario::report("after-first", read_host("wordlink.dic"));
    words::save_new_entries();
  });
  const std::string first =
      default_file.substr(0, 95) + entry_line("学校", "がっこう") + entry_line("校長", "こうちょう") + "\x1A";
  EXPECT_EQ(outcome.reported("after-first"), first);
  EXPECT_EQ(outcome.file("wordlink.dic"), first);
}

// The save puts its first line where the end mark stood, directly behind the closing quote of
// ほんじつ. With no white space between them the two lines are one token of four pieces, 本日, ほんじつ, 当日
// and とうじつ, of which the reader keeps the first two. 当日 is in the file but lost to the list, and
// 入口, on a line of its own, is read: three entries.
TEST(DictionaryFile, ALastLineWithoutLineEndSwallowsTheFirstEntrySavedBehindIt) {
  const std::string old = entry_line("日本", "にっぽん") + sjis("\"本日\",\"ほんじつ\"") + "\x1A";
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", old), [] {
    scenario::open_screen();
    words::load_dictionary();
    learn("当日", "とうじつ");
    learn("入口", "いりぐち");
    words::save_new_entries();
    words::clear_list(&words::word_list);
    words::load_dictionary();
    report_list("reloaded");
  });
  EXPECT_EQ(outcome.file("wordlink.dic"), old.substr(0, old.size() - 1) + entry_line("当日", "とうじつ") +
                                              entry_line("入口", "いりぐち") + "\x1A");
  EXPECT_EQ(outcome.reported("reloaded"),
            listing({{"日本", "にっぽん"}, {"本日", "ほんじつ"}, {"入口", "いりぐち"}}, 3));
}

TEST(DictionaryFile, LongFieldsReadBackWhole) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    words::load_dictionary();
    // Nine characters and 35 characters, so 18 and 70 bytes in Shift-JIS, far beyond the 4 and 8
    // of the defaults.
    learn("一二三四五六七八九", "いちにさんしごろくしちはちきゅうじゅういちにさんしごろくしちはちきゅう");
    words::save_new_entries();
    words::clear_list(&words::word_list);
    words::load_dictionary();
    report_list("reloaded");
  });
  std::string reloaded = outcome.reported("reloaded");
  EXPECT_NE(
      reloaded.find(sjis(
          "一二三四五六七八九\tいちにさんしごろくしちはちきゅうじゅういちにさんしごろくしちはちきゅう\n")),
      std::string::npos);
  // The five defaults created by the first load and the long entry.
  EXPECT_NE(reloaded.find("saved 6\n"), std::string::npos);
}

// A zero byte in the file ends its field as a string, wherever it stands, and every other entry
// is taken whole.
TEST(DictionaryFile, AZeroByteInsideAFieldEndsItThere) {
  // The zero bytes are joined on as one-character strings, since a zero written inside a literal
  // would end it on conversion to std::string. The middle line gives 本 and ほん; what follows each
  // zero up to the next delimiter is dropped, and the line after it is unaffected.
  std::string file = entry_line("日本", "にっぽん") + sjis("\"本") + std::string(1, '\0') +
                     sjis("日\",\"ほん") + std::string(1, '\0') + sjis("じつ\"\r\n") +
                     entry_line("入口", "いりぐち") + "\x1A";
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", file), [] {
    scenario::open_screen();
    words::load_dictionary();
    report_list("loaded");
  });
  EXPECT_EQ(outcome.reported("loaded"),
            listing({{"日本", "にっぽん"}, {"本", "ほん"}, {"入口", "いりぐち"}}, 3));
}

// The ends of a loaded text: the last entry's field cut by the end of the file or by the end mark,
// at every length, and a text of nothing but the mark; a save then writes where the text ends.
struct TextEnd {
  // Becomes part of the test's name, so it must be unique and made of ASCII letters, digits and
  // underscores, as googletest demands.
  std::string name;
  std::string file;
  std::string loaded;  // listing
  std::string saved;   // the file after 学校 is learned and saved
};

class TextEnds : public ::testing::TestWithParam<TextEnd> {};

TEST_P(TextEnds, LoadWhatTheTextHoldsAndSaveBehindIt) {
  const TextEnd& c = GetParam();
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", c.file), [] {
    scenario::open_screen();
    words::load_dictionary();
    report_list("loaded");
    learn("学校", "がっこう");
    words::save_new_entries();
  });
  EXPECT_EQ(outcome.reported("loaded"), c.loaded);
  EXPECT_EQ(outcome.file("wordlink.dic"), c.saved);
}

std::vector<TextEnd> text_ends() {
  // The new line and the end mark the save sets behind it; the expected files below differ in what
  // stands before and after this.
  const std::string learned = entry_line("学校", "がっこう") + "\x1A";
  std::vector<TextEnd> cases = {
      {"OnlyAnEndMark", "\x1A", listing({}, 0), learned},
      {"LastLineWithoutLineEndOrEndMark", sjis("\"日本\",\"にっぽん\""), listing({{"日本", "にっぽん"}}, 1),
       sjis("\"日本\",\"にっぽん\"") + learned},
      // A damaged file keeps what stands behind its end mark, behind the new line.
      {"FieldCutByTheEndMark", sjis("\"日本\",\"にっぽ") + "\x1A" + sjis("ん\""),
       listing({{"日本", "にっぽ"}}, 1), sjis("\"日本\",\"にっぽ") + learned + sjis("ん\"")},
  };
  // Readings of one to ten characters, the file's last bytes.
  const std::string kana = "あいうえおかきくけこ";
  for (std::size_t characters = 1; characters <= 10; ++characters) {
    // A kana takes three bytes in this UTF-8 source, so four characters are the first 12 bytes,
    // あいうえ, and 8 bytes once converted. Cutting at another multiple would split a character.
    const std::string reading = kana.substr(0, characters * 3);
    // No quotes, line end or mark follow, so the reading must be ended correctly at the file's
    // very last byte. The ten files run from 7 to 25 bytes in steps of two.
    cases.push_back({"ReadingOf" + std::to_string(characters) + "CharactersEndsTheFile",
                     sjis("日本," + reading), listing({{"日本", reading}}, 1),
                     sjis("日本," + reading) + learned});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, TextEnds, ::testing::ValuesIn(text_ends()),
                         [](const auto& info) { return info.param.name; });

// The loaded entries point into the file's text; the learned and taught ones have records of
// their own among them, many blocks' worth. Every entry reads back as it was, the save writes
// the new ones byte for byte, and a reload after the list is cleared gives the same list.
TEST(DictionaryFile, LoadedEntriesStayWholeAmongLearnedAndTaughtOnes) {
  std::string file;
  for (int i = 0; i < 3000; ++i) file += "\"k" + std::to_string(i) + "\",\"r" + std::to_string(i) + "\"\r\n";
  file += "\x1A";
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += "k" + std::to_string(i) + "\tr" + std::to_string(i) + "\n";
  std::string written;
  // Counts down because each learned entry goes in directly behind the last saved one, pushing the
  // earlier ones back: the newest stands first.
  for (int i = 19999; i >= 0; --i) {
    expected += "learned" + std::to_string(i) + "\tl\n";
    written += "\"learned" + std::to_string(i) + "\",\"l\"\r\n";
  }
  // Taught entries are appended at the end, so they keep the order in which they came. The save
  // writes in list order, hence written grows alongside expected.
  for (int i = 0; i < 20000; ++i) {
    expected += "taught" + std::to_string(i) + "\tt\n";
    written += "\"taught" + std::to_string(i) + "\",\"t\"\r\n";
  }
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", file), [] {
    scenario::open_screen();
    words::load_dictionary();
    // Stays fixed through the loop as the border between the saved and the new entries, while last
    // moves on with every taught one.
    words::WordEntry* last_saved = last_entry();
    words::WordEntry* last = last_saved;
    for (int i = 0; i < 20000; ++i) {
      words::WordEntry* learned =
          words::insert_after(last_saved, ("learned" + std::to_string(i)).c_str(), "l");
      // The first learned entry becomes the end of the list. Without this step taught0 would go in
      // behind last_saved, ahead of learned0. After two rounds the order is k2999, learned1,
      // learned0, taught0, taught1.
      if (i == 0) last = learned;
      last = words::insert_after(last, ("taught" + std::to_string(i)).c_str(), "t");
      // A candidate list made and cleared meanwhile, as every answer of the computer does.
      words::WordEntry candidates;
      // Uses the fields of a loaded entry, so the reports below also show that clearing another
      // list harms neither the loaded texts nor saved_count.
      words::insert_after(&candidates, last_saved->compound, last_saved->reading);
      words::clear_list(&candidates);
    }
    report_list("played");
    words::save_new_entries();
    words::clear_list(&words::word_list);
    words::load_dictionary();
    report_list("reloaded");
  });
  // Nothing is saved yet, so the count is still the 3000 loaded; after the reload it is 3000 +
  // 20000 + 20000 = 43000.
  EXPECT_EQ(outcome.reported("played"), expected + "saved 3000\n");
  EXPECT_EQ(outcome.file("wordlink.dic"), file.substr(0, file.size() - 1) + written + "\x1A");
  EXPECT_EQ(outcome.reported("reloaded"), expected + "saved 43000\n");
}

TEST(DictionaryFile, AFailedWriteLeavesTheFileAsItWasAndTheEntriesPending) {
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", default_file), [] {
    scenario::open_screen();
    words::load_dictionary();
    learn("学校", "がっこう");
    learn("校長", "こうちょう");
    // The disk takes only four more bytes: the write stops part of the way with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; the hard one stays, which lets the process raise the soft
    // limit again without privileges.
    rlim_t unlimited = limit.rlim_cur;
    // The file has 96 bytes, while both new lines need 95 + 19 + 21 + 1 = 136.
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    words::save_new_entries();
    // The limit holds for every file this process writes, so the results wait in variables and are
    // reported only once it is lifted.
    std::size_t saved_after_failure = words::saved_count;
    std::string after_failure = read_host("wordlink.dic");
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    scenario::report("file after the failed save", after_failure);
    scenario::report("saved_count after the failed save", static_cast<long long>(saved_after_failure));
    // With room again, the same two entries must be written without being learned anew: 5 + 2
    // gives the 7 checked below.
    words::save_new_entries();
    report_list("list");
  });
  EXPECT_EQ(outcome.reported("file after the failed save"), default_file);
  EXPECT_EQ(outcome.reported("saved_count after the failed save"), "5");
  EXPECT_NE(outcome.error_output.find("ファイルに書き込めませんでした。"), std::string::npos)
      << outcome.error_output;
  EXPECT_EQ(outcome.file("wordlink.dic"), default_file.substr(0, 95) + entry_line("学校", "がっこう") +
                                              entry_line("校長", "こうちょう") + "\x1A");
  EXPECT_NE(outcome.reported("list").find("saved 7\n"), std::string::npos);
}

TEST(DictionaryFile, RunningOutOfMemoryStopsTheLoadWithACountThatMatchesTheList) {
#ifdef MOJITSUNAGI_SANITIZED
  GTEST_SKIP() << "the sanitizers' allocator does not return null when the address space runs out";
#else
  std::string big;
  for (int i = 0; i < 400000; ++i) big += entry_line("日本", "にっぽん");
  big += "\x1A";
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", big), [] {
    scenario::open_screen();
    // The first number in statm is the size of the address space in pages, the same quantity
    // RLIMIT_AS bounds. The limit can thus be set relative to what the process already uses; the
    // factor 4096 takes pages of 4 KiB for granted.
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    rlim_t unlimited = limit.rlim_cur;
    // Room for the file's bytes (7.6 MB) and about half of the list (16 MB of 40-byte entries).
    limit.rlim_cur = pages * 4096 + (std::size_t{12} << 20);
    setrlimit(RLIMIT_AS, &limit);
    words::load_dictionary();
    // Counted by walking the list, independently of saved_count, so that comparing the two means
    // something.
    std::size_t entries = 0;
    for (const words::WordEntry* entry = words::word_list.next; entry != nullptr; entry = entry->next)
      ++entries;
    // Lifted before reporting, learning and saving, all of which need memory themselves.
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_AS, &limit);
    scenario::report("entries", static_cast<long long>(entries));
    scenario::report("saved_count", static_cast<long long>(words::saved_count));
    // The file still holds every entry: what is learned now goes behind them all.
    learn("学校", "がっこう");
    words::save_new_entries();
  });
  EXPECT_EQ(outcome.reported("saved_count"), outcome.reported("entries"));
  long long entries = std::stoll(outcome.reported("entries"));
  EXPECT_GT(entries, 0) << "some of the file was loaded";
  EXPECT_LT(entries, 400000) << "memory ran out before the end of the file";
  // Compared as a whole, so the message must appear exactly once and the later save must add none.
  EXPECT_EQ(outcome.error_output, "メモリ不足です。熟語の数を減らして下さい。\n");
  // Compared whole, not diffed: a diff of two 7.6 MB files is beyond the test's memory.
  const std::string saved = big.substr(0, big.size() - 1) + entry_line("学校", "がっこう") + "\x1A";
  EXPECT_EQ(outcome.file("wordlink.dic").size(), saved.size());
  EXPECT_TRUE(outcome.file("wordlink.dic") == saved) << "the file holds every entry, 学校 behind them";
#endif
}

// No memory for the file's bytes at all: the load says so and holds nothing, and the file keeps
// every entry, with what is learned afterwards saved behind them.
TEST(DictionaryFile, NoMemoryForTheFileLoadsNothingAndLosesNothing) {
#ifdef MOJITSUNAGI_SANITIZED
  GTEST_SKIP() << "the sanitizers' allocator does not return null when the address space runs out";
#else
  std::string big;
  for (int i = 0; i < 400000; ++i) big += entry_line("日本", "にっぽん");
  big += "\x1A";
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", big), [] {
    scenario::open_screen();
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    rlim_t unlimited = limit.rlim_cur;
    // Every megabyte there is taken, what earlier tests left free included; two are given back,
    // room for the load's small allocations but not for the file's 7.6 MB.
    std::vector<void*> taken;
    // Reserved before the limit is set: once memory is used up, push_back could not enlarge the
    // vector.
    taken.reserve(1 << 16);
    limit.rlim_cur = pages * 4096 + (std::size_t{16} << 20);
    setrlimit(RLIMIT_AS, &limit);
    while (void* megabyte = std::malloc(std::size_t{1} << 20)) taken.push_back(megabyte);
    // Relies on at least two blocks having been taken, for which the 16 MB of room above is ample.
    for (int i = 0; i < 2; ++i) {
      std::free(taken.back());
      taken.pop_back();
    }
    words::load_dictionary();
    // The blocks go back before the report and the save, which have to allocate again.
    for (void* megabyte : taken) std::free(megabyte);
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_AS, &limit);
    report_list("loaded");
    learn("学校", "がっこう");
    words::save_new_entries();
  });
  EXPECT_EQ(outcome.error_output, "メモリ不足です。熟語の数を減らして下さい。\n");
  // Although the list is empty and the count 0, the save must still find its place behind the
  // 400000 lines, not at the start of the file.
  EXPECT_EQ(outcome.reported("loaded"), "saved 0\n");
  // Compared whole, not diffed: a diff of two 7.6 MB files is beyond the test's memory.
  const std::string saved = big.substr(0, big.size() - 1) + entry_line("学校", "がっこう") + "\x1A";
  EXPECT_EQ(outcome.file("wordlink.dic").size(), saved.size());
  EXPECT_TRUE(outcome.file("wordlink.dic") == saved) << "the file holds every entry, 学校 behind them";
#endif
}

// The delays run from before the saver has done anything to 30 ms, sampling different moments of
// its load, inserts and save. Whichever one the kill hits, the old lines must be there; how much
// of the new ones arrived is left open.
TEST(DictionaryFile, ASaveKilledAtAnyMomentLeavesEveryEntryTheFileHeld) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    std::string held;
    for (int i = 0; i < 1000; ++i) held += entry_line("日本", "にっぽん");
    held += "\x1A";
    for (int delay_us : {0, 50, 200, 1000, 3000, 10000, 30000}) {
      // The temporary stream closes at the end of the statement, so the whole file is written
      // before the fork. It also undoes what the previous round's saver left.
      std::ofstream("wordlink.dic", std::ios::binary) << held;
      pid_t saver = ::fork();
      if (saver == 0) {
        words::load_dictionary();
        words::WordEntry* last = last_entry();
        // 200000 lines of 19 bytes make 3.8 MB, against 19001 bytes held, which stretches the save
        // so that a kill can fall inside it.
        for (int i = 0; i < 200000; ++i) last = words::insert_after(last, "学校"_sj, "がっこう"_sj);
        words::save_new_entries();
        ::_exit(0);
      }
      ::usleep(static_cast<useconds_t>(delay_us));
      ::kill(saver, SIGKILL);
      ::waitpid(saver, nullptr, 0);
      std::string after = read_host("wordlink.dic");
      // The saver's load and inserts took place in its own copy of memory, so the list here is
      // still empty.
      words::load_dictionary();
      // Counts only 日本, since any number of 学校 lines may have reached the file.
      std::size_t japan = 0;
      for (const words::WordEntry* e = words::word_list.next; e != nullptr; e = e->next) {
        japan += std::string(e->compound) == "日本"_sj;
      }
      words::clear_list(&words::word_list);
      std::string when = "killed after " + std::to_string(delay_us) + " us: ";
      // Compared without the last byte, because the end mark is what a save replaces with its
      // first new line.
      scenario::report(when + "file begins with what it held",
                       after.compare(0, held.size() - 1, held, 0, held.size() - 1) == 0);
      scenario::report(when + "entries 日本 loaded", static_cast<long long>(japan));
    }
  });
  // Must list the same delays as the scenario, since they form the names under which the results
  // were reported.
  for (int delay_us : {0, 50, 200, 1000, 3000, 10000, 30000}) {
    std::string when = "killed after " + std::to_string(delay_us) + " us: ";
    EXPECT_EQ(outcome.reported(when + "file begins with what it held"), "1");
    EXPECT_EQ(outcome.reported(when + "entries 日本 loaded"), "1000");
  }
}

TEST(DictionaryFile, AFileThatCannotBeCreatedEndsTheProgram) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    ::mkdir("wordlink.dic", 0755);
    // A directory now has the file's name, so it can neither be read nor created as a file; the
    // load has to exit, and the report behind it must never be made.
    words::load_dictionary();
    scenario::report("load_dictionary returned", 1);
  });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.error_output,
            "ファイルが作成できません。\nwordlink."
            "dic：ふつうのファイルではありません（フォルダ、FIFO、デバイスなど）。\n");
  EXPECT_EQ(outcome.reported("load_dictionary returned"), "(not reported)");
}

TEST(DictionaryFile, AFileThatCannotBeReadEndsTheProgramAndIsNotReplaced) {
  Outcome outcome = scenario::run(
      Story{},
      [] {
        scenario::open_screen();
        // Writable but not readable, also for a superuser who gives up the right to ignore it.
        std::ofstream("wordlink.dic");
        ::chmod("wordlink.dic", 0222);
        ::chmod(".", 0777);
        // The group goes first, because after setuid the process no longer has the right to change
        // it. The directory was opened to everyone beforehand, so the new user could replace the
        // file, and its survival is the load's doing. A failed change aborts instead of testing
        // with a superuser's rights.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::abort();
        words::load_dictionary();
      },
      20);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.error_output,
            "ファイルが作成できません。\nwordlink.dic：このファイルを読み書きする許可がありません。\n");
  EXPECT_TRUE(outcome.has_file("wordlink.dic"));
  EXPECT_EQ(outcome.file("wordlink.dic"), "") << "an unreadable file is no missing one";
}

}  // namespace
