// The utility as a player runs it: the real binary in a folder of its own, killed where it would
// rename its new file over the old one, and with its standard error on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <ctime>
#include <string>
#include <vector>

#include "dic_binary.h"
#include "dic_story.h"
#include "support/default_dictionary.h"

namespace {

using default_dictionary::entry_line;
using dic_binary::exec_dic;
using dic_binary::make_folder;
using dic_binary::read_whole;
using dic_binary::write_whole;

// The names in folder, without "." and ".."; the hidden ones too when hidden is true.
std::vector<std::string> names_in(const std::string& folder, bool hidden = false) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && (hidden || name[0] != '.')) names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Starts the binary with its output in files of the folder; the result is the child's pid.
pid_t start_binary(const std::string& folder, const dic::Arguments& arguments, bool kill_at_rename) {
  pid_t child = ::fork();
  if (child == 0) {
    if (kill_at_rename) {
      ::setenv("LD_PRELOAD", KILL_AT_RENAME, 1);
      // A sanitized build wants its runtime first; the preloaded rename comes before it here.
      ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    }
    int out = ::open((folder + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open((folder + "/.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    exec_dic(folder, arguments);
  }
  return child;
}

// Runs the binary to its end; the result is the wait status.
int run_binary(const std::string& folder, const dic::Arguments& arguments, bool kill_at_rename) {
  pid_t child = start_binary(folder, arguments, kill_at_rename);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

struct Interrupted {
  dic::Arguments arguments;
  std::string written;  // what the command writes over wordlink.dic
};

class DicAtomicWrite : public ::testing::TestWithParam<Interrupted> {};

TEST_P(DicAtomicWrite, KilledBeforeTheRenameTheOldFileStaysWhole) {
  const std::string old_file = entry_line("日本", "にっぽん") + entry_line("本日", "ほんじつ") + "\x1A";
  const std::string folder = make_folder();
  ASSERT_FALSE(folder.empty());
  write_whole(folder + "/wordlink.dic", old_file);
  write_whole(folder + "/taro.dic", entry_line("学校", "がっこう") + entry_line("日本", "にほん") + "\x1A");
  write_whole(folder + "/words.txt", "学校\tがっこう\n");

  int status = run_binary(folder, GetParam().arguments, true);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << status << read_whole(folder + "/.stderr");
  EXPECT_EQ(read_whole(folder + "/wordlink.dic"), old_file);
  // The new text was whole on the disk already, beside the old file under the hidden name the
  // game's own new files get: only the rename was missing.
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"taro.dic", "wordlink.dic", "words.txt"}));
  std::vector<std::string> temporary;
  for (const std::string& name : names_in(folder, true)) {
    if (name.rfind(".wordlink.dic.", 0) == 0) temporary.push_back(name);
  }
  ASSERT_EQ(temporary.size(), 1u) << ::testing::PrintToString(names_in(folder, true));
  EXPECT_EQ(temporary[0].size(), std::string(".wordlink.dic.XXXXXX").size());
  EXPECT_EQ(read_whole(folder + "/" + temporary[0]), GetParam().written);

  // The next replacement removes the leftover, once it is old enough not to be a live writer's.
  const timespec minute_ago[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
  ::utimensat(AT_FDCWD, (folder + "/" + temporary[0]).c_str(), minute_ago, 0);
  EXPECT_EQ(run_binary(folder, GetParam().arguments, false), 0) << read_whole(folder + "/.stderr");
  EXPECT_EQ(read_whole(folder + "/wordlink.dic"), GetParam().written);
  EXPECT_EQ(names_in(folder, true),
            (std::vector<std::string>{".stderr", ".stdout", "taro.dic", "wordlink.dic", "words.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DicAtomicWrite,
    ::testing::Values(Interrupted{{"merge", "taro.dic", "wordlink.dic", "-o", "wordlink.dic"},
                                  entry_line("学校", "がっこう") + entry_line("日本", "にほん") +
                                      entry_line("本日", "ほんじつ") + "\x1A"},
                      Interrupted{{"import", "words.txt", "-o", "wordlink.dic"},
                                  entry_line("学校", "がっこう") + "\x1A"}));

TEST(DicOutputLock, AGameSavingIntoTheOutputMeanwhileLosesNothing) {
  // The game's save: the file's lock, a line written where the end mark was, the lock let go.
  const std::string folder = make_folder();
  ASSERT_FALSE(folder.empty());
  const std::string old_file = entry_line("日本", "にっぽん") + "\x1A";
  write_whole(folder + "/wordlink.dic", old_file);
  write_whole(folder + "/taro.dic", entry_line("本日", "ほんじつ") + "\x1A");
  int game = ::open((folder + "/wordlink.dic").c_str(), O_RDWR);
  ASSERT_EQ(::flock(game, LOCK_EX), 0);
  pid_t merge = start_binary(folder, {"merge", "wordlink.dic", "taro.dic", "-o", "wordlink.dic"}, false);
  ::usleep(300000);
  const std::string saved = entry_line("学校", "がっこう") + "\x1A";
  ASSERT_EQ(::pwrite(game, saved.data(), saved.size(), static_cast<off_t>(old_file.size() - 1)),
            static_cast<ssize_t>(saved.size()));
  ::flock(game, LOCK_UN);
  ::close(game);
  int status = 0;
  ::waitpid(merge, &status, 0);
  EXPECT_EQ(status, 0) << read_whole(folder + "/.stderr");
  EXPECT_EQ(read_whole(folder + "/wordlink.dic"), entry_line("日本", "にっぽん") +
                                                      entry_line("学校", "がっこう") +
                                                      entry_line("本日", "ほんじつ") + "\x1A");
}

// A dictionary of distinct two-kanji compounds, from the first kanji of JIS level 1 on.
std::string many_entries(std::size_t count) {
  std::vector<std::string> kanji;
  for (int lead = 0x89; lead <= 0x97; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) kanji.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += "\"" + kanji[i / kanji.size()] + kanji[i % kanji.size()] + "\",\"\x82\xA0\"\r\n";
  }
  return text + "\x1A";
}

// What the binary writes on its standard error when that is a terminal (true) or a file.
std::string stderr_of(const std::string& folder, const dic::Arguments& arguments, bool terminal) {
  if (!terminal) {
    run_binary(folder, arguments, false);
    return read_whole(folder + "/.stderr");
  }
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    exec_dic(folder, arguments);
  }
  std::string seen;
  char chunk[4096];
  ssize_t n;
  // The terminal's side reports EIO once the child has closed it.
  while ((n = ::read(master, chunk, sizeof chunk)) > 0) seen.append(chunk, static_cast<std::size_t>(n));
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  return seen;
}

// What merge writes on its standard error when that is a terminal (true) or a file.
std::string merge_stderr(std::size_t entries, bool terminal) {
  const std::string folder = make_folder();
  write_whole(folder + "/big.dic", many_entries(entries));
  return stderr_of(folder, {"merge", "big.dic", "-o", "out.dic"}, terminal);
}

TEST(DicProgress, ABarOnATerminalForMoreThanAHundredThousandEntries) {
  std::string shown = merge_stderr(100001, true);
  EXPECT_NE(
      shown.find("\rmojitsunagi-dic: [########################################] 100% of 100001 entries"),
      std::string::npos)
      << shown.substr(0, 400);
  // Erased by as many spaces as the bar took (a Windows console shows an erase sequence as text).
  const std::string bar_line = "mojitsunagi-dic: [" + std::string(40, '#') + "] 100% of 100001 entries";
  EXPECT_NE(
      shown.find("\r" + std::string(bar_line.size(), ' ') + "\rmojitsunagi-dic: big.dic: 100001 entries"),
      std::string::npos)
      << shown.substr(shown.size() > 400 ? shown.size() - 400 : 0);
  EXPECT_EQ(shown.find('\033'), std::string::npos);
}

TEST(DicProgress, NoBarForLessWorkOrWhenStandardErrorIsNoTerminal) {
  for (auto [entries, terminal] : {std::pair{100000u, true}, std::pair{100001u, false}}) {
    std::string shown = merge_stderr(entries, terminal);
    EXPECT_EQ(shown.find("["), std::string::npos) << shown.substr(0, 400);
    EXPECT_NE(shown.find("kept " + std::to_string(entries)), std::string::npos) << shown;
  }
}

// Import's bar goes by the bytes of its sources, the pairs being checked as they are found: more
// than two megabytes draw it.
TEST(DicProgress, ImportsBarCountsTheBytesOfItsSources) {
  for (auto [lines, shown] : {std::pair{100000u, true}, std::pair{50000u, false}}) {
    const std::string folder = make_folder();
    std::string words;
    for (std::size_t i = 0; i < lines; ++i) words += "学校\tがっこう\t" + std::to_string(i) + "\n";
    write_whole(folder + "/words.txt", words);
    std::string seen = stderr_of(folder, {"import", "words.txt", "-o", "out.dic"}, true);
    const std::string full = "] 100% of " + std::to_string(words.size()) + " bytes";
    EXPECT_EQ(seen.find(full) != std::string::npos, shown) << words.size() << seen.substr(0, 400);
    EXPECT_NE(seen.find("kept 1,"), std::string::npos) << seen.substr(0, 400);
  }
}

}  // namespace
