// What full disks, unreadable and read-only files, links, FIFOs, replaced files and a second
// window do to the dictionary: every case keeps every compound the game accepted, or ends before
// touching the file, and says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/text/encoding.h"
#include "platform/text/sjis_literal.h"
#include "rules/computer_answer.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"
#include "words/dictionary_fixture.h"
#include "words/dictionary_reader.h"
#include "words/word_list.h"

namespace {

using scenario::Outcome;
using scenario::sjis;
using scenario::Story;
using namespace dictionary_fixture;

// How many compounds the game takes as held by the file, as text, so that a body can leave it in a
// host file.
std::string saved_count_now() {
  return std::to_string(words::saved_count);
}

// One row of the table below. The body runs in a child process, so nothing it changes in memory
// reaches check: what check needs has to be left in a file, on the screen or in the exit code.
struct FaultCase {
  const char* name;
  std::string file;            // wordlink.dic laid out first; empty: none
  std::function<void()> body;  // after open_screen, in the scenario's child
  int exit_code;               // how the child ends
  std::string error_output;    // standard error, UTF-8
  std::function<void(const Outcome&)> check;
};

// GoogleTest prints a failing case's parameter through this; without it the message would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) {
  return out << c.name;
}

class DictionaryFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DictionaryFault, KeepsEveryCompoundAndSaysSo) {
  const FaultCase& c = GetParam();
  Story story;
  // With no file laid out the name stays free, which the link and FIFO cases need to make their
  // own wordlink.dic.
  if (!c.file.empty()) story.file("wordlink.dic", c.file);
  Outcome outcome = scenario::run(
      story,
      [&c] {
        scenario::open_screen();
        // As the play screen leaves it: the bottom row free of the function-key line.
        platform::set_function_key_line(0);
        c.body();
      },
      120);
  // Expected rather than asserted, so that check still runs after a wrong exit code and shows what
  // became of the files.
  EXPECT_EQ(outcome.exit_code, c.exit_code);
  // Compared as a whole: a case with an empty text also proves that the game complained of
  // nothing.
  EXPECT_EQ(outcome.error_output, c.error_output);
  c.check(outcome);
}

// Each case runs in a scenario of its own, so their order does not matter. Those that end with 1
// are refused inside load_dictionary; those that end with 0 get through every save.
const std::vector<FaultCase> fault_cases = {
    {"ASaveFailsThenAGameThenASave", defaults + "\x1A",
     [] {
       words::load_dictionary();
       rules::prepare_game();
       play("学校");
       // The file's 96 bytes and 8 more (the error line takes 103 of standard error's file).
       limit_file_size(104);
       // The line for 学校 is 15 bytes. Put at the end mark, byte 95, it needs 95 + 15 + 1 = 111
       // bytes with a new mark, and the limit is 104.
       words::save_new_entries();
       // The limit holds for the other files this process writes too, so it goes before the count
       // is written.
       lift_file_size_limit();
       // The next game must not take the unsaved compound for one the file holds.
       rules::prepare_game();
       write_host("count", saved_count_now());
       play("校長");
       words::save_new_entries();
     },
     0, failure_line,
     [](const Outcome& o) {
       // The five defaults alone: 学校 is not in the file yet and must not be counted.
       EXPECT_EQ(o.file("count"), "5");
       // One save writes both. 校長, played second, stands before 学校, which was still waiting from
       // the game before.
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("校長", "よみ") + line("学校", "よみ") + "\x1A");
     }},

    {"AFailingSaveAfterASuccessfulOneThenSpaceComesBack", defaults + "\x1A",
     [] {
       words::load_dictionary();
       teach("学校", "がっこう");
       words::save_new_entries();
       write_host("first", read_host("wordlink.dic"));
       // Room for a few bytes only: the write stops part of the way.
       limit_file_size(read_host("wordlink.dic").size() + 4);
       teach("校長", "こうちょう");
       // The file is 115 bytes with its end mark at byte 114, and the limit is 119. The line for
       // 校長 takes 21 bytes, so at most 5 bytes fit, and the save has to undo them and leave the
       // end mark in place.
       words::save_new_entries();
       // Read before any later save can change the file, but written out only after the limit is
       // lifted.
       std::string after_failure = read_host("wordlink.dic");
       lift_file_size_limit();
       write_host("after-failure", after_failure);
       // What is recorded is the row's text, a line break and its colour, hence the "\n4" and
       // "\n7" in the checks.
       record_bottom_row("failed");
       teach("校舎", "こうしゃ");
       words::save_new_entries();
       record_bottom_row("saved");
     },
     0, failure_line,
     [](const Outcome& o) {
       const std::string first = defaults + line("学校", "がっこう") + "\x1A";
       EXPECT_EQ(o.file("first"), first);
       EXPECT_EQ(o.file("after-failure"), first) << "byte for byte as after the successful save";
       // The save that succeeds also writes 校長, left over from the failed one, in the order
       // taught.
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("学校", "がっこう") + line("校長", "こうちょう") +
                                             line("校舎", "こうしゃ") + "\x1A");
       EXPECT_EQ(o.file("failed"), warning + "\n4") << "in red";
       EXPECT_EQ(o.file("saved"), "\n7") << "a save that succeeds takes the warning away";
     }},

    {"AFileThePlayerMayNotReadIsLeftUntouched",
     line("学校", "がっこう") + line("校長", "こうちょう") + "\x1A",
     [] {
       ::chmod("wordlink.dic", 0222);
       // A file's mode does not hold root back, so the body gives up its rights before it loads.
       // Mode 0222 still allows writing; it is reading that fails.
       become_player();
       words::load_dictionary();
       // Reached only if load_dictionary returns. The check finds no such file, which shows that
       // the program ended inside the call.
       write_host("returned", "1");
     },
     1, "ファイルが作成できません。\nwordlink.dic：このファイルを読み書きする許可がありません。\n",
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), line("学校", "がっこう") + line("校長", "こうちょう") + "\x1A");
       EXPECT_FALSE(o.has_file("returned"));
     }},

    {"AReadOnlyFileIsPlayedAndItsCompoundsKeptUntilItCanBeWritten", defaults + "\x1A",
     [] {
       ::chown("wordlink.dic", player_uid, player_uid);
       ::chmod("wordlink.dic", 0444);
       // The file was given to the player before this, because only its owner (or root) may change
       // its mode, as the body does further down.
       become_player();
       words::load_dictionary();
       teach("学校", "がっこう");
       words::save_new_entries();
       record_bottom_row("read-only");
       write_host("count", saved_count_now());
       ::chmod("wordlink.dic", 0644);
       // Nothing is taught since the failed save: this one writes the compound that was kept.
       words::save_new_entries();
       record_bottom_row("saved");
     },
     0, failure_line,
     [](const Outcome& o) {
       EXPECT_EQ(o.file("count"), "5");
       EXPECT_EQ(o.file("read-only"), warning + "\n4");
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("学校", "がっこう") + "\x1A");
       EXPECT_EQ(o.file("saved"), "\n7");
     }},

    {"AFileReplacedBetweenLoadAndSaveGetsTheCompoundAtItsOwnEndMark", defaults + "\x1A",
     [] {
       words::load_dictionary();
       teach("学校", "がっこう");
       // What an import that writes a new file and renames it over the old one leaves.
       write_host("new.dic", line("校長", "こうちょう") + "\x1A");
       ::rename("new.dic", "wordlink.dic");
       // The loaded file had its end mark at byte 95, the one now under the name has it at byte
       // 21. The save must go by the file it finds, and it does not bring the defaults back.
       words::save_new_entries();
     },
     0, "",
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), line("校長", "こうちょう") + line("学校", "がっこう") + "\x1A");
     }},

    {"AFileShortenedUnderTheGameGetsTheCompoundAtItsOwnEndMark", defaults + "\x1A",
     [] {
       words::load_dictionary();
       teach("学校", "がっこう");
       // The file shrinks from 96 bytes to 20. A write at the old mark, byte 95, would leave a gap
       // behind the new one.
       write_host("wordlink.dic", line("日本", "にっぽん") + "\x1A");
       words::save_new_entries();
     },
     0, "",
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), line("日本", "にっぽん") + line("学校", "がっこう") + "\x1A");
     }},

    {"ASecondEndMarkInsideADamagedFileKeepsWhatFollowsAndTheNewCompoundLoads",
     line("日本", "にっぽん") + "\x1A" + line("本日", "ほんじつ") + "\x1A",
     [] {
       words::load_dictionary();
       teach("学校", "がっこう");
       words::save_new_entries();
       // Empties the list, so that the second load shows what the file gives and not what was
       // taught.
       words::clear_list(&words::word_list);
       words::load_dictionary();
       // word_list itself is the head, its next is 日本 and the one after that 学校. A count of 2
       // shows that loading stops at the first end mark, before 本日.
       write_host("reloaded", saved_count_now() + " " + words::word_list.next->next->compound);
     },
     0, "",
     [](const Outcome& o) {
       // The new line goes in at the first end mark; that mark and all behind it move back
       // unchanged.
       EXPECT_EQ(o.file("wordlink.dic"), line("日本", "にっぽん") + line("学校", "がっこう") + "\x1A" +
                                             line("本日", "ほんじつ") + "\x1A");
       EXPECT_EQ(o.file("reloaded"), "2 " + sjis("学校"));
     }},

    {"AFileRemovedUnderTheGameIsMadeAnewWithWhatIsPending", defaults + "\x1A",
     [] {
       words::load_dictionary();
       ::unlink("wordlink.dic");
       teach("学校", "がっこう");
       // The defaults came from the removed file and count as saved, so the new file holds just
       // the pending 学校.
       words::save_new_entries();
     },
     0, "", [](const Outcome& o) { EXPECT_EQ(o.file("wordlink.dic"), line("学校", "がっこう") + "\x1A"); }},

    {"ALinkOfThePlayersToAFileOfThePlayersIsUsed", "",
     [] {
       write_host("elsewhere.dic", defaults + "\x1A");
       ::symlink("elsewhere.dic", "wordlink.dic");
       words::load_dictionary();
       teach("学校", "がっこう");
       words::save_new_entries();
     },
     0, "",
     [](const Outcome& o) {
       EXPECT_EQ(o.file("elsewhere.dic"), defaults + line("学校", "がっこう") + "\x1A");
       struct stat info {};
       // lstat looks at the link itself where stat would follow it, so this notices a save that
       // put an ordinary file in the link's place.
       EXPECT_EQ(::lstat((o.directory + "/work/wordlink.dic").c_str(), &info), 0);
       EXPECT_TRUE(S_ISLNK(info.st_mode));
     }},

    {"ALinkToNowhereIsRefusedAndNothingIsCreated", "",
     [] {
       ::symlink("nowhere.dic", "wordlink.dic");
       // Opening a dangling link with O_CREAT can create the file it points to. The check looks
       // for exactly that file.
       words::load_dictionary();
     },
     1,
     "ファイルが作成できません。\nwordlink."
     "dic：ほかの人のもの、またはどこにもつながらないシンボリックリンクです。\n",
     [](const Outcome& o) { EXPECT_FALSE(o.has_file("nowhere.dic")); }},

    {"ALinkToSomeoneElsesFileIsRefusedAndTheFileLeftAlone", "",
     [] {
       write_host("theirs.dic", defaults + "\x1A");
       ::chown("theirs.dic", player_uid, player_uid);
       ::symlink("theirs.dic", "wordlink.dic");
       // The body has not become the player here, so a file owned by player_uid is someone else's
       // to it.
       words::load_dictionary();
     },
     1,
     "ファイルが作成できません。\nwordlink."
     "dic：ほかの人のもの、またはどこにもつながらないシンボリックリンクです。\n",
     [](const Outcome& o) { EXPECT_EQ(o.file("theirs.dic"), defaults + "\x1A"); }},

    {"AFifoIsRefusedWithoutWaitingForAWriter", "",
     [] {
       ::mkfifo("wordlink.dic", 0666);
       // A plain open of a FIFO for reading waits until someone opens it for writing. Nobody does
       // here, so such an open would not return.
       words::load_dictionary();
     },
     1,
     "ファイルが作成できません。\nwordlink."
     "dic：ふつうのファイルではありません（フォルダ、FIFO、デバイスなど）。\n",
     [](const Outcome& o) {
       struct stat info {};
       EXPECT_EQ(::lstat((o.directory + "/work/wordlink.dic").c_str(), &info), 0);
       EXPECT_TRUE(S_ISFIFO(info.st_mode));
     }},
};

// Names each test after its case. GoogleTest needs these names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, DictionaryFault, ::testing::ValuesIn(fault_cases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Two windows on one big dictionary, each with its own word list: they save in turns, then at the
// same instant. Every compound reaches the file once, behind the million, before one end mark.
TEST(TwoWindows, SavingInTurnsAndAtOnceKeepEveryCompoundOnce) {
  constexpr int held = 1000000;
  Outcome outcome = scenario::run(
      Story{},
      [] {
        scenario::open_screen();
        std::string big;
        // A line here is 19 bytes: 6 for the quoted compound, 1 for the comma, 10 for the quoted
        // reading, 2 for CR LF. The last byte is for the end mark.
        big.reserve(static_cast<std::size_t>(held) * 19 + 1);
        for (int i = 0; i < held; ++i) big += line("日本", "にっぽん");
        write_host("wordlink.dic", big + "\x1A");
        const std::vector<std::vector<std::string>> taught = {{"学校", "校長", "長所"},
                                                              {"本気", "気分", "分野"}};
        // Two pipes for each window: go carries the order to save, done the answer. In each pair
        // index 0 is read and index 1 written.
        int go[2][2];
        int done[2][2];
        pid_t windows[2];
        for (int w = 0; w < 2; ++w) {
          if (::pipe(go[w]) != 0 || ::pipe(done[w]) != 0) std::abort();
          windows[w] = ::fork();
          // The child leaves through _exit and so does not run on into the parent's part below. It
          // ends with 0 when its own three compounds are counted on top of the million, 3 when
          // not, and 2 when a pipe failed.
          if (windows[w] == 0) {
            words::load_dictionary();
            char token = 0;
            for (const std::string& compound : taught[w]) {
              // Taught before the wait, so that after the token only the save is left to do and
              // two windows told together start as close as possible.
              teach(compound, "よみ");
              if (::read(go[w][0], &token, 1) != 1) ::_exit(2);
              words::save_new_entries();
              if (::write(done[w][1], &token, 1) != 1) ::_exit(2);
            }
            ::_exit(words::saved_count == static_cast<std::size_t>(held) + 3 ? 0 : 3);
          }
        }
        char token = 1;
        auto save = [&](int w) { return ::write(go[w][1], &token, 1) == 1; };
        auto saved = [&](int w) { return ::read(done[w][0], &token, 1) == 1; };
        // In turns, then both told at once.
        bool ok = save(0) && saved(0) && save(1) && saved(1) && save(0) && saved(0) && save(1) && saved(1);
        // Both tokens go out before either answer is awaited, so these two saves can meet at the
        // file.
        ok = ok && save(0) && save(1) && saved(0) && saved(1);
        int codes = 0;
        for (pid_t window : windows) {
          int status = 0;
          ::waitpid(window, &status, 0);
          // One decimal digit for each window, 9 for a child that did not exit normally: 3 and
          // then 0 would give 30, and 0 means that both ended well.
          codes = codes * 10 + (WIFEXITED(status) ? WEXITSTATUS(status) : 9);
        }
        std::string after = read_host("wordlink.dic");
        std::ostringstream report;
        report << ok << ' ' << codes << ' ' << (after.compare(0, big.size(), big) == 0) << ' '
               << words::text_length(after) << ' ' << after.size();
        // The search covers just what follows the million lines, whose bytes were compared above.
        std::string tail = after.substr(big.size());
        for (const auto& list : taught) {
          for (const std::string& compound : list) {
            const std::string wanted = line(compound, "よみ");
            std::size_t count = 0;
            // Counts all occurrences, so that a lost compound shows as 0 and one written twice as
            // 2.
            for (std::size_t at = tail.find(wanted); at != std::string::npos; at = tail.find(wanted, at + 1))
              ++count;
            report << ' ' << count;
          }
        }
        write_host("report", report.str());
      },
      240);
  // Six new lines of 15 bytes follow the million: 19,000,000 + 90 = 19,000,090 bytes of text. The
  // file is one byte longer, so its first end mark is also its last byte.
  const std::size_t length = static_cast<std::size_t>(held) * 19 + 6 * 15;
  EXPECT_EQ(outcome.file("report"),
            "1 0 1 " + std::to_string(length) + " " + std::to_string(length + 1) + " 1 1 1 1 1 1");
}

}  // namespace
