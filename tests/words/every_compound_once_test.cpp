// Around a save that fails, and around another program holding or changing the file: every
// compound the game learned reaches its file once, or is named on standard error, and the game
// says the cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/program.h"
#include "shell/entry.h"
#include "support/play_story.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"
#include "words/dictionary_fixture.h"
#include "words/dictionary_reader.h"
#include "words/word_list.h"

namespace {

using namespace dictionary_fixture;
using scenario::Outcome;
using scenario::Story;

// The whole game as the player's story tells it, started as the body of a scenario after setup.
void run_whole_game(const std::function<void()>& setup) {
  setup();
  char name[] = "mojitsunagi";
  char* argv[] = {name, nullptr};
  shell::run(1, argv);
}

// The player's file, readable but not writable, until SIGUSR1 (the story's signal step) makes it
// writable again: saves fail until then.
void read_only_until_signalled() {
  ::chown("wordlink.dic", player_uid, player_uid);
  ::chmod("wordlink.dic", 0444);
  // The scenario's own folder takes the player's snapshots.
  ::chmod("..", 0777);
  become_player();
  std::signal(SIGUSR1, [](int) { ::chmod("wordlink.dic", 0644); });
}

// The working folder becomes a disk of its own that is full: a tmpfs of one page, filled, in a
// mount namespace of the scenario's child; an ordinary user gets one inside a user namespace of
// its own, as root. False where namespaces cannot be had.
bool enter_mount_namespace() {
  if (::geteuid() == 0) return ::unshare(CLONE_NEWNS) == 0;
  const std::string uid_map = "0 " + std::to_string(::geteuid()) + " 1";
  const std::string gid_map = "0 " + std::to_string(::getegid()) + " 1";
  auto write_file = [](const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY);
    bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    return written;
  };
  return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && write_file("/proc/self/setgroups", "deny") &&
         write_file("/proc/self/uid_map", uid_map) && write_file("/proc/self/gid_map", gid_map);
}

bool on_a_full_disk() {
  char folder[4096];
  if (::getcwd(folder, sizeof folder) == nullptr || !enter_mount_namespace() ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", folder, "tmpfs", 0, "size=4k") != 0 || ::chdir(folder) != 0) {
    return false;
  }
  int filler = ::open("filler", O_WRONLY | O_CREAT, 0644);
  const char page[4096] = {};
  while (::write(filler, page, sizeof page) > 0) {
  }
  ::close(filler);
  return true;
}

// Another program on the dictionary: a process that takes the file's exclusive lock, runs during
// on the locked file, keeps the lock for hold_ms, runs after, and ends. Returns once the lock is
// taken, with the process's id.
pid_t hold_lock(
    int hold_ms, const std::function<void()>& during = [] {}, const std::function<void()>& after = [] {}) {
  int ready[2];
  if (::pipe(ready) != 0) std::abort();
  pid_t holder = ::fork();
  if (holder == 0) {
    int fd = ::open("wordlink.dic", O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(2);
    during();
    char token = 1;
    if (::write(ready[1], &token, 1) != 1) ::_exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
    after();
    ::_exit(0);
  }
  char token = 0;
  if (::read(ready[0], &token, 1) != 1) std::abort();
  ::close(ready[0]);
  ::close(ready[1]);
  return holder;
}

// Runs the one-save helper in folder, ended at its nth change to the disk (0: never); the wait
// status.
int save_killed_at(const std::string& folder, int nth) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(96);
    ::setenv("LD_PRELOAD", KILL_AT_WRITE, 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    ::setenv("KILL_AT_WRITE", std::to_string(nth).c_str(), 1);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::execl(SAVE_ONE_COMPOUND, SAVE_ONE_COMPOUND, static_cast<char*>(nullptr));
    ::_exit(95);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// A temporary file name of the file service's beside wordlink.dic.
std::string temporary_name(const char* suffix) {
  return std::string(".wordlink.dic.") + suffix;
}

// Makes a file look written a minute ago.
void age(const char* name) {
  timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
  ::utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW);
}

// おしえる with a compound.
Story& teach_from_menu(Story& story, const std::string& compound, const std::string& reading) {
  play_story::click_menu(story, play_story::teach_x);
  return play_story::answer(story, compound, reading);
}

// もうやめる, then せんしゅのこうたい.
Story& change_player(Story& story) {
  return play_story::click_menu(story, play_story::quit_x)
      .idle()
      .click(play_story::option_x, play_story::first_option_y);
}

// A dictionary of 1,600 different compounds, so that two openings drawn after different numbers
// of draws differ.
std::string many_compounds() {
  const std::vector<std::string> kanji = {"日", "本", "学", "校", "山", "川", "田", "中", "大", "小",
                                          "上", "下", "右", "左", "花", "木", "水", "火", "金", "土",
                                          "月", "年", "人", "口", "目", "耳", "手", "足", "力", "石",
                                          "竹", "糸", "虫", "貝", "車", "雨", "空", "天", "気", "王"};
  std::string text;
  for (const std::string& first : kanji) {
    for (const std::string& second : kanji) text += line(first + second, "よみ");
  }
  return text + "\x1A";
}

// The opening after three passes of the menu, each sleeping for `milliseconds` of the scripted
// clock; the outcome of the run, its opening in the snapshot "opening".
Outcome opening_after_sleeps(int milliseconds, int timeout_seconds = 60) {
  Story story;
  story.file("wordlink.dic", many_compounds());
  play_story::choose_shared(story).wait(milliseconds).wait(milliseconds).wait(milliseconds);
  play_story::start_game(story).snapshot("opening").stop();
  return scenario::run_game(story, {}, timeout_seconds);
}

std::string opening_of(const Outcome& outcome) {
  return outcome.snapshots.count("opening") ? outcome.snapshots.at("opening").text(28, 7, 4) : "(none)";
}

const std::string unwritten_heading =
    "ファイルに書き込めなかったことばです。次の行を辞書に書き足せば、もとどおりになります。\n";

struct OnceCase {
  const char* name;
  std::function<Outcome()> run;
  int exit_code;
  std::string error_output;  // standard error, UTF-8
  std::function<void(const Outcome&)> check;
};

std::ostream& operator<<(std::ostream& out, const OnceCase& c) {
  return out << c.name;
}

class EveryCompoundOnce : public ::testing::TestWithParam<OnceCase> {};

TEST_P(EveryCompoundOnce, ReachesItsFileOnceOrIsNamed) {
  const OnceCase& c = GetParam();
  Outcome outcome = c.run();
  EXPECT_EQ(outcome.exit_code, c.exit_code);
  EXPECT_EQ(outcome.error_output, c.error_output);
  c.check(outcome);
}

const std::vector<OnceCase> once_cases = {
    // A compound pending after a failed save, played again in the next game, is the pending
    // entry: not learned a second time.
    {"APendingCompoundPlayedAgainIsWrittenOnce",
     [] {
       return scenario::run(Story{}.file("wordlink.dic", defaults + "\x1A"), [] {
         scenario::open_screen();
         words::load_dictionary();
         rules::prepare_game();
         play("本学");
         limit_file_size(104);
         words::save_new_entries();
         lift_file_size_limit();
         rules::prepare_game();
         play("本学");
         play("学校");
         words::save_new_entries();
       });
     },
     0, failure_line,
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("学校", "よみ") + line("本学", "よみ") + "\x1A");
     }},

    // Taught while the file cannot be written; the player changes, comes back to the same file,
    // and the file can be written again: the compound is written once, and the warning stood
    // again on coming back.
    {"AChangeOfPlayerKeepsWhatIsPendingForItsFile",
     [] {
       Story story;
       story.file("wordlink.dic", defaults + "\x1A");
       play_story::choose_shared(story);
       teach_from_menu(story, "学校", "がっこう");
       change_player(story);
       play_story::choose_shared(story).snapshot("back").signal(SIGUSR1);
       play_story::quit(story);
       return scenario::run(story, [] { run_whole_game(read_only_until_signalled); });
     },
     0, failure_line + failure_line + failure_line,
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("学校", "がっこう") + "\x1A");
       EXPECT_EQ(o.snapshots.at("back").row(25), warning);
     }},

    // A quit that still cannot write ends with exit code 1 and names each compound, also those
    // of a dictionary left at a change of player, as lines to paste back.
    {"AQuitThatCannotWriteNamesEachCompound",
     [] {
       Story story;
       story.file("wordlink.dic", defaults + "\x1A");
       play_story::choose_shared(story);
       teach_from_menu(story, "学校", "がっこう");
       teach_from_menu(story, "校長", "こうちょう");
       change_player(story);
       play_story::choose_personal(story, "たろう");
       teach_from_menu(story, "山道", "やまみち");
       play_story::quit(story);
       return scenario::run(story, [] { run_whole_game(read_only_until_signalled); });
     },
     1,
     failure_line + failure_line + failure_line + failure_line + unwritten_heading +
         "wordlink.dic：\n\"学校\",\"がっこう\"\n\"校長\",\"こうちょう\"\n",
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), defaults + "\x1A");
       EXPECT_EQ(o.file("たろう.dic"), defaults + line("山道", "やまみち") + "\x1A");
     }},
    // The menu's clock passes 2^32 milliseconds (49.7 days) while it sleeps: the menu still
    // answers, and a pass draws at most an hour's worth of numbers.
    {"TheMenuAnswersAfterTheMillisecondClockPasses32Bits",
     [] { return opening_after_sleeps(0x7FFFFFFF, 20); }, 98, "",
     [](const Outcome& o) {
       const Outcome hour = opening_after_sleeps(3600 * 1000);
       const Outcome shorter = opening_after_sleeps(3599 * 1000);
       EXPECT_EQ(opening_of(o), opening_of(hour));
       EXPECT_NE(opening_of(hour), opening_of(shorter)) << "a pass under an hour draws what it slept";
     }},
    // A new dictionary on a full disk names the full disk, not the file.
    {"ANewDictionaryOnAFullDiskSaysTheDiskIsFull",
     [] {
       return scenario::run(Story{}, [] {
         if (!on_a_full_disk()) {
           scenario::report("skipped", "no mount namespace");
           return;
         }
         scenario::open_screen();
         words::load_dictionary();
       });
     },
     1, "ファイルが作成できません。\nwordlink.dic：ディスクに空きがありません。\n",
     [](const Outcome& o) {
       EXPECT_EQ(o.reported("skipped"), "(not reported)") << "no mount namespace for a full disk";
     }},

    // A new dictionary in a folder the player may not write names the folder: there is no file.
    {"ANewDictionaryInAFolderThatCannotBeWrittenBlamesTheFolder",
     [] {
       return scenario::run(Story{}, [] {
         ::chmod(".", 0555);
         if (::geteuid() == 0 && (::setgid(player_uid) != 0 || ::setuid(player_uid) != 0)) std::abort();
         scenario::open_screen();
         words::load_dictionary();
       });
     },
     1,
     "ファイルが作成できません。\nwordlink.dic：このフォルダにはファイルを作れません（書き込む許可がないか、"
     "読み出し専用のディスクです）。\n",
     [](const Outcome& o) { EXPECT_FALSE(o.has_file("wordlink.dic")); }},
    // A load that overlaps another window's save (that window holds the file mid-way, three lines
    // of five, for a second and a half) waits for it and reads the file after it.
    {"ALoadWaitsForAnotherWindowsSave",
     [] {
       return scenario::run(Story{}.file("wordlink.dic", defaults + "\x1A"), [] {
         scenario::open_screen();
         const std::string whole = read_host("wordlink.dic");
         pid_t other = hold_lock(
             1500, [] { ::truncate("wordlink.dic", 57); }, [whole] { write_host("wordlink.dic", whole); });
         words::load_dictionary();
         scenario::report("loaded", static_cast<long long>(words::saved_count));
         teach("学校", "がっこう");
         words::save_new_entries();
         ::waitpid(other, nullptr, 0);
       });
     },
     0, "",
     [](const Outcome& o) {
       EXPECT_EQ(o.reported("loaded"), "5");
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("学校", "がっこう") + "\x1A");
     }},

    // The file changes under the game without changing its length (an editor puts an end mark
    // where a blank stood): the save looks for the end mark afresh instead of trusting the load.
    {"AFileChangedAtItsOwnLengthIsLookedAtAfresh",
     [] {
       return scenario::run(Story{}.file("wordlink.dic", defaults + " "), [] {
         scenario::open_screen();
         words::load_dictionary();
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
         write_host("wordlink.dic", defaults + "\x1A");
         teach("学校", "がっこう");
         words::save_new_entries();
       });
     },
     0, "",
     [](const Outcome& o) {
       EXPECT_EQ(o.file("wordlink.dic"), defaults + line("学校", "がっこう") + "\x1A");
       EXPECT_EQ(words::text_length(o.file("wordlink.dic")), o.file("wordlink.dic").size() - 1);
     }},

    // A damaged file (more behind its first end mark) repaired by a save that is killed at every
    // one of its changes to the disk in turn: each time the file is as it was or as it is after,
    // byte for byte.
    {"ARepairKilledAtEveryStepLeavesTheFileBeforeOrAfter",
     [] {
       const std::string damaged = line("日本", "にっぽん") + "\x1A" + line("本日", "ほんじつ") + "\x1A";
       const std::string repaired =
           line("日本", "にっぽん") + line("学校", "がっこう") + "\x1A" + line("本日", "ほんじつ") + "\x1A";
       Outcome outcome;
       outcome.exit_code = 0;
       char pattern[] = "/tmp/mojitsunagi-repair-XXXXXX";
       const std::string folder = ::mkdtemp(pattern);
       const std::string file = folder + "/wordlink.dic";
       int kills = 0;
       std::string states;
       for (int nth = 1; nth < 40; ++nth) {
         write_host(file.c_str(), damaged);
         int status = save_killed_at(folder, nth);
         const std::string now = read_host(file.c_str());
         if (now != damaged && now != repaired)
           states += "step " + std::to_string(nth) + " left another state; ";
         if (!WIFSIGNALED(status)) {
           outcome.reports["finished"] =
               WIFEXITED(status) && WEXITSTATUS(status) == 0 && now == repaired ? "1" : "0";
           break;
         }
         ++kills;
       }
       outcome.reports["kills"] = std::to_string(kills);
       outcome.reports["states"] = states;
       std::filesystem::remove_all(folder);
       return outcome;
     },
     0, "",
     [](const Outcome& o) {
       EXPECT_EQ(o.reported("states"), "");
       EXPECT_EQ(o.reported("finished"), "1") << "the save without a kill repairs it";
       EXPECT_GE(std::stoi(o.reported("kills")), 4) << "a write, a sync, a rename, a sync of the folder";
     }},

    // A quit request while a save waits for another program's lock ends the wait: the quit's own
    // save is tried once more (waiting a moment), and the compound is named; the other program
    // still holds the lock when the game has ended.
    {"AQuitDuringALockWaitEndsItAndNamesWhatIsUnwritten",
     [] {
       return scenario::run(Story{}.file("wordlink.dic", defaults + "\x1A"), [] {
         scenario::open_screen();
         platform::set_quit_handler([] { platform::exit_program(words::save_before_quit() ? 0 : 1); });
         platform::set_busy_handler([](bool) {});
         words::load_dictionary();
         pid_t other = hold_lock(8000);
         write_host("holder", std::to_string(other));
         pid_t game = ::getpid();
         if (::fork() == 0) {
           std::this_thread::sleep_for(std::chrono::milliseconds(500));
           ::kill(game, SIGTERM);
           ::_exit(0);
         }
         teach("学校", "がっこう");
         words::save_new_entries();
       });
     },
     1, unwritten_heading + "wordlink.dic：\n\"学校\",\"がっこう\"\n",
     [](const Outcome& o) {
       const pid_t holder = std::stoi(o.file("holder"));
       EXPECT_EQ(::kill(holder, 0), 0) << "the game waited for the lock to be given up";
       ::kill(holder, SIGKILL);
       EXPECT_EQ(o.file("wordlink.dic"), defaults + "\x1A");
     }},

    // What interrupted writes left beside the dictionary goes at the next load: only the file
    // service's own temporary names, regular files of the player's, unwritten for a while and not
    // locked by a writer that still runs.
    {"LeftoversOfInterruptedWritesAreRemovedAtTheNextLoad",
     [] {
       return scenario::run(Story{}.file("wordlink.dic", defaults + "\x1A"), [] {
         scenario::open_screen();
         for (const char* suffix : {"a1B2c3", "Locked", "Others", "Recent", "Folder", "Linked"}) {
           const std::string name = temporary_name(suffix);
           if (std::string(suffix) == "Folder") {
             ::mkdir(name.c_str(), 0755);
           } else if (std::string(suffix) == "Linked") {
             ::symlink("wordlink.dic", name.c_str());
           } else {
             write_host(name.c_str(), defaults);
           }
         }
         write_host(".wordlink.dic.toolong1", defaults);
         write_host("wordlink.dic.a1B2c3", defaults);
         ::chown(temporary_name("Others").c_str(), player_uid, player_uid);
         for (const char* name :
              {".wordlink.dic.a1B2c3", ".wordlink.dic.Locked", ".wordlink.dic.Others", ".wordlink.dic.Folder",
               ".wordlink.dic.Linked", ".wordlink.dic.toolong1", "wordlink.dic.a1B2c3"})
           age(name);
         // A writer that still runs keeps its temporary file locked.
         int ready[2];
         if (::pipe(ready) != 0) std::abort();
         pid_t writer = ::fork();
         if (writer == 0) {
           int fd = ::open(".wordlink.dic.Locked", O_RDWR);
           ::flock(fd, LOCK_EX);
           char token = 1;
           if (::write(ready[1], &token, 1) != 1) ::_exit(2);
           ::pause();
         }
         char token = 0;
         if (::read(ready[0], &token, 1) != 1) std::abort();
         words::load_dictionary();
         ::kill(writer, SIGKILL);
         ::waitpid(writer, nullptr, 0);
         std::string left;
         for (const auto& entry : std::filesystem::directory_iterator("."))
           left += entry.path().filename().string() + " ";
         scenario::report("left", left);
       });
     },
     0, "",
     [](const Outcome& o) {
       const std::string left = o.reported("left");
       EXPECT_EQ(left.find(".wordlink.dic.a1B2c3 "), std::string::npos) << left;
       for (const char* kept : {".wordlink.dic.Locked ", ".wordlink.dic.Others ", ".wordlink.dic.Recent ",
                                ".wordlink.dic.Folder ", ".wordlink.dic.Linked ", ".wordlink.dic.toolong1 ",
                                "wordlink.dic.a1B2c3 ", "wordlink.dic "})
         EXPECT_NE(left.find(kept), std::string::npos) << kept << " is gone: " << left;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, EveryCompoundOnce, ::testing::ValuesIn(once_cases),
                         [](const ::testing::TestParamInfo<OnceCase>& info) { return info.param.name; });

}  // namespace
