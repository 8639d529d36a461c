#include "words/dictionary_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "sanitized.h"
#include "shell/state.h"
#include "support/scenario.h"
#include "words/word_list.h"

namespace {

using scenario::Outcome;
using scenario::sjis;
using scenario::Story;

std::string line(const std::string& compound, const std::string& reading) {
  return sjis("\"" + compound + "\",\"" + reading + "\"") + "\r\n";
}

const std::string default_file = line("日本", "にっぽん") + line("本日", "ほんじつ") +
                                 line("本当", "ほんとう") + line("当日", "とうじつ") +
                                 line("入口", "いりぐち") + "\x1A";

// The list as "compound<TAB>reading" lines (Shift-JIS) and saved_count, as a child leaves them.
std::string listing(const std::vector<std::pair<std::string, std::string>>& entries, std::size_t saved) {
  std::string out;
  for (const auto& [compound, reading] : entries) out += sjis(compound) + "\t" + sjis(reading) + "\n";
  return out + "saved " + std::to_string(saved) + "\n";
}

const std::string default_listing = listing({{"日本", "にっぽん"},
                                             {"本日", "ほんじつ"},
                                             {"本当", "ほんとう"},
                                             {"当日", "とうじつ"},
                                             {"入口", "いりぐち"}},
                                            5);

void dump_list(const char* name) {
  std::ofstream out(name, std::ios::binary);
  for (const words::WordEntry* entry = words::word_list.next; entry != nullptr; entry = entry->next) {
    out << entry->compound << '\t' << entry->reading << '\n';
  }
  out << "saved " << words::saved_count << '\n';
}

std::string read_host(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

words::WordEntry* last_entry() {
  words::WordEntry* entry = &words::word_list;
  while (entry->next != nullptr) entry = entry->next;
  return entry;
}

void learn(const std::string& compound, const std::string& reading) {
  words::insert_after(last_entry(), sjis(compound).c_str(), sjis(reading).c_str());
}

TEST(DictionaryFile, AMissingFileIsCreatedWithTheFiveDefaultsAndLoaded) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    words::load_dictionary();
    dump_list("list");
  });
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("wordlink.dic").size(), 96u);
  EXPECT_EQ(outcome.file("wordlink.dic"), default_file);
  EXPECT_EQ(outcome.file("list"), default_listing);
  EXPECT_EQ(outcome.screen.speech()[0], "今準備をしているから");
}

class NoEntries : public ::testing::TestWithParam<std::string> {};

TEST_P(NoEntries, GiveAnEmptyListAndLeaveTheFileAlone) {
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", GetParam()), [] {
    scenario::open_screen();
    words::load_dictionary();
    dump_list("list");
  });
  EXPECT_EQ(outcome.file("list"), "saved 0\n");
  EXPECT_EQ(outcome.file("wordlink.dic"), GetParam()) << "an empty dictionary is not a missing one";
}

INSTANTIATE_TEST_SUITE_P(Files, NoEntries,
                         ::testing::Values("", " \r\n\t\r\n", "\x1A", "\r\n\x1A" + line("日本", "にっぽん")));

TEST(DictionaryFile, AFileWithoutEndMarkLoadsTheSameAndTheSaveAppendsBehindItsLastByte) {
  const std::string old = default_file.substr(0, 95);
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", old), [] {
    scenario::open_screen();
    words::load_dictionary();
    dump_list("loaded");
    learn("学校", "がっこう");
    words::save_new_entries();
    dump_list("saved");
  });
  EXPECT_EQ(outcome.file("loaded"), default_listing);
  EXPECT_EQ(outcome.file("wordlink.dic"), old + line("学校", "がっこう") + "\x1A");
  EXPECT_EQ(outcome.file("saved").substr(outcome.file("saved").find("saved ")), "saved 6\n");
}

TEST(DictionaryFile, ASecondSaveWithNothingNewLeavesTheFileAsTheFirstDid) {
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", default_file), [] {
    scenario::open_screen();
    words::load_dictionary();
    learn("学校", "がっこう");
    learn("校長", "こうちょう");
    words::save_new_entries();
    std::ofstream("after-first", std::ios::binary) << read_host("wordlink.dic");
    words::save_new_entries();
  });
  const std::string first =
      default_file.substr(0, 95) + line("学校", "がっこう") + line("校長", "こうちょう") + "\x1A";
  EXPECT_EQ(outcome.file("after-first"), first);
  EXPECT_EQ(outcome.file("wordlink.dic"), first);
}

TEST(DictionaryFile, ALastLineWithoutLineEndSwallowsTheFirstEntrySavedBehindIt) {
  const std::string old = line("日本", "にっぽん") + sjis("\"本日\",\"ほんじつ\"") + "\x1A";
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", old), [] {
    scenario::open_screen();
    words::load_dictionary();
    learn("当日", "とうじつ");
    learn("入口", "いりぐち");
    words::save_new_entries();
    words::clear_list(&words::word_list);
    words::load_dictionary();
    dump_list("reloaded");
  });
  EXPECT_EQ(outcome.file("wordlink.dic"),
            old.substr(0, old.size() - 1) + line("当日", "とうじつ") + line("入口", "いりぐち") + "\x1A");
  EXPECT_EQ(outcome.file("reloaded"),
            listing({{"日本", "にっぽん"}, {"本日", "ほんじつ"}, {"入口", "いりぐち"}}, 3));
}

TEST(DictionaryFile, LongFieldsReadBackWhole) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    words::load_dictionary();
    learn("一二三四五六七八九", "いちにさんしごろくしちはちきゅうじゅういちにさんしごろくしちはちきゅう");
    words::save_new_entries();
    words::clear_list(&words::word_list);
    words::load_dictionary();
    dump_list("reloaded");
  });
  std::string reloaded = outcome.file("reloaded");
  EXPECT_NE(
      reloaded.find(sjis(
          "一二三四五六七八九\tいちにさんしごろくしちはちきゅうじゅういちにさんしごろくしちはちきゅう\n")),
      std::string::npos);
  EXPECT_NE(reloaded.find("saved 6\n"), std::string::npos);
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
    rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    words::save_new_entries();
    std::size_t saved_after_failure = words::saved_count;
    std::string after_failure = read_host("wordlink.dic");
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::ofstream("after-failure", std::ios::binary) << after_failure;
    std::ofstream("count-after-failure") << saved_after_failure;
    words::save_new_entries();
    dump_list("list");
  });
  EXPECT_EQ(outcome.file("after-failure"), default_file);
  EXPECT_EQ(outcome.file("count-after-failure"), "5");
  EXPECT_NE(outcome.error_output.find("ファイルに書き込めませんでした。"), std::string::npos)
      << outcome.error_output;
  EXPECT_EQ(outcome.file("wordlink.dic"),
            default_file.substr(0, 95) + line("学校", "がっこう") + line("校長", "こうちょう") + "\x1A");
  EXPECT_NE(outcome.file("list").find("saved 7\n"), std::string::npos);
}

TEST(DictionaryFile, RunningOutOfMemoryStopsTheLoadWithACountThatMatchesTheList) {
#ifdef MOJITSUNAGI_SANITIZED
  GTEST_SKIP() << "the sanitizers' allocator does not return null when the address space runs out";
#else
  std::string big;
  for (int i = 0; i < 400000; ++i) big += line("日本", "にっぽん");
  Outcome outcome = scenario::run(Story{}.file("wordlink.dic", big), [] {
    scenario::open_screen();
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    rlim_t unlimited = limit.rlim_cur;
    // Room for the file's bytes (7.6 MB) and about half of the list.
    limit.rlim_cur = pages * 4096 + (std::size_t{20} << 20);
    setrlimit(RLIMIT_AS, &limit);
    words::load_dictionary();
    std::size_t entries = 0;
    for (const words::WordEntry* entry = words::word_list.next; entry != nullptr; entry = entry->next)
      ++entries;
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_AS, &limit);
    std::ofstream("counts") << (entries == words::saved_count) << ' ' << (entries > 0 && entries < 400000);
  });
  EXPECT_EQ(outcome.file("counts"), "1 1");
  EXPECT_EQ(outcome.error_output, "メモリ不足です。熟語の数を減らして下さい。\n");
#endif
}

TEST(DictionaryFile, ASaveKilledAtAnyMomentLeavesEveryEntryTheFileHeld) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    std::string held;
    for (int i = 0; i < 1000; ++i) held += line("日本", "にっぽん");
    held += "\x1A";
    std::ofstream report("report");
    for (int delay_us : {0, 50, 200, 1000, 3000, 10000, 30000}) {
      std::ofstream("wordlink.dic", std::ios::binary) << held;
      pid_t saver = ::fork();
      if (saver == 0) {
        words::load_dictionary();
        words::WordEntry* last = last_entry();
        for (int i = 0; i < 200000; ++i) last = words::insert_after(last, "学校"_sj, "がっこう"_sj);
        words::save_new_entries();
        ::_exit(0);
      }
      ::usleep(static_cast<useconds_t>(delay_us));
      ::kill(saver, SIGKILL);
      ::waitpid(saver, nullptr, 0);
      std::string after = read_host("wordlink.dic");
      words::load_dictionary();
      std::size_t japan = 0;
      for (const words::WordEntry* e = words::word_list.next; e != nullptr; e = e->next) {
        japan += std::string(e->compound) == "日本"_sj;
      }
      words::clear_list(&words::word_list);
      report << (after.compare(0, held.size() - 1, held, 0, held.size() - 1) == 0 && japan == 1000);
    }
  });
  EXPECT_EQ(outcome.file("report"), "1111111");
}

TEST(DictionaryFile, AFileThatCannotBeCreatedEndsTheProgram) {
  Outcome outcome = scenario::run(Story{}, [] {
    scenario::open_screen();
    ::mkdir("wordlink.dic", 0755);
    words::load_dictionary();
    std::ofstream("returned") << 1;
  });
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.error_output,
            "ファイルが作成できません。\nwordlink."
            "dic：ふつうのファイルではありません（フォルダ、FIFO、デバイスなど）。\n");
  EXPECT_FALSE(outcome.has_file("returned"));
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
