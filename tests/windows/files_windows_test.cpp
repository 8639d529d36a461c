// The Windows host's files: code page 932 names under their UTF-16 form, the names Windows keeps
// for its devices refused (at the name entry too), creation whole or not at all, the save lock on
// a file of its own (another window still reads, a new file replaces the locked one), the
// read-only attribute.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/files.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/text/encoding.h"
#include "shell/name_entry.h"
#include "shell/state.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"

namespace {

// The game's functions (open_existing, open_locked, create_whole) are given names in code page
// 932, while lock_for_replacement and replace_whole get UTF-8. Literals here are UTF-8, so names
// for the first group pass through this.
std::string sjis(const std::string& utf8) {
  return platform::utf8_to_sjis(utf8);
}

// A folder of the test's own, made the current one for the test's length.
class WindowsFiles : public ::testing::Test {
 protected:
  // The old folder is remembered before the change, for TearDown to go back to. From then on the
  // bare names in the tests, such as w.dic, mean files in the new folder.
  void SetUp() override {
    before = std::filesystem::current_path();
    folder =
        std::filesystem::temp_directory_path() / ("mojitsunagi-files-" + std::to_string(::GetTickCount64()));
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
  }
  // Leaves the folder before removing it, since Windows does not delete a folder that is a
  // process's current one.
  void TearDown() override {
    std::filesystem::current_path(before);
    std::error_code ignored;
    // A test that failed early may leave ro.dic read-only, which can stop its deletion. In tests
    // without that file the call just fails into the ignored error code, and so no exception
    // leaves TearDown.
    std::filesystem::permissions(folder / "ro.dic", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path before;
  std::filesystem::path folder;
};

struct NameCase {
  const char* name;
  bool usable;
};

TEST(UsableFileName, RefusesTheDevicesNamesWithAnyExtensionAndATrailingDotOrSpace) {
  // Case, extension and a space before the dot make no difference to a device's name. com1 and
  // LPT9 are refused while com0 and lpt10 are ordinary names, and so are names that merely contain
  // con, such as icon and conx.
  const NameCase cases[] = {
      {"con.dic", false}, {"CON", false},      {"Nul.txt", false},     {"aux.dic", false},
      {"prn", false},     {"com1.dic", false}, {"LPT9.dic", false},    {"con .dic", false},
      {"a.", false},      {"a ", false},       {"com0.dic", true},     {"lpt10.dic", true},
      {"conx.dic", true}, {"icon.dic", true},  {"wordlink.dic", true},
  };
  for (const NameCase& c : cases) EXPECT_EQ(platform::usable_file_name(c.name), c.usable) << c.name;
  EXPECT_TRUE(platform::usable_file_name(sjis("たろう.dic").c_str()));
}

TEST_F(WindowsFiles, ADevicesNameIsNeverOpenedNorCreated) {
  platform::File file;
  EXPECT_EQ(platform::open_existing(file, "con.dic", true), platform::FileProblem::not_a_file);
  EXPECT_EQ(platform::open_locked(file, "NUL"), platform::FileProblem::not_a_file);
  EXPECT_EQ(platform::create_whole("com1.dic", "x"), platform::FileProblem::not_a_file);
  // The refusals must leave nothing behind, neither a temporary file nor a lock file.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(WindowsFiles, ACodePage932NameIsTheSameNameInUtf16AndCreationNeverReplaces) {
  const std::string name = sjis("たろう.dic");
  ASSERT_EQ(platform::create_whole(name.c_str(), "first"), platform::FileProblem::none);
  // The wide literal asks Windows for the UTF-16 name directly, so bytes converted through another
  // code page would not be found under it.
  EXPECT_TRUE(std::filesystem::exists(folder / L"たろう.dic"));
  EXPECT_EQ(platform::create_whole(name.c_str(), "second"), platform::FileProblem::taken);
  std::ifstream in(folder / L"たろう.dic", std::ios::binary);
  std::string held((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(held, "first");
  // Nothing is left beside it: the temporary files went with their moves.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(WindowsFiles, TheSaveLockKeepsASecondSaveOutButNotAReader) {
  ASSERT_EQ(platform::create_whole("w.dic", "\"a\",\"b\"\r\n\x1a"), platform::FileProblem::none);
  platform::File saving;
  ASSERT_EQ(platform::open_locked(saving, "w.dic"), platform::FileProblem::none);
  platform::File reader;
  // The third argument asks for write access; a reader passes false and gets in while the lock is
  // held.
  ASSERT_EQ(platform::open_existing(reader, "w.dic", false), platform::FileProblem::none);
  std::string text;
  EXPECT_TRUE(platform::read_file(reader, text));
  EXPECT_EQ(text, "\"a\",\"b\"\r\n\x1a");
  platform::close_file(reader);
  platform::File second;
  // Both files are open in this one process and the second is still refused, so a single test can
  // play two windows.
  EXPECT_EQ(platform::open_locked(second, "w.dic"), platform::FileProblem::busy);
  platform::close_file(saving);
  // Closing the first file is what frees the lock; the File whose opening failed can be used
  // again.
  EXPECT_EQ(platform::open_locked(second, "w.dic"), platform::FileProblem::none);
  platform::close_file(second);
}

// Reads without the platform's own functions, as an independent witness. Binary mode matters: in
// text mode Windows ends the input at the byte 0x1A and turns CR LF into LF. A missing file gives
// an empty string.
std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Windows moves no file over one that is open: the lock stands on a file of its own, so that a
// new file replaces the locked one while the lock keeps every other writer out.
TEST_F(WindowsFiles, TheLockedFileIsReplacedWholeUnderItsLock) {
  ASSERT_EQ(platform::create_whole("w.dic", "old\x1a"), platform::FileProblem::none);
  platform::File saving;
  ASSERT_EQ(platform::open_locked(saving, "w.dic"), platform::FileProblem::none);
  EXPECT_EQ(platform::replace_locked(saving, "w.dic", "new\x1a"), platform::FileProblem::none);
  EXPECT_EQ(read_bytes(folder / "w.dic"), "new\x1a");
  platform::File second;
  // The replacement must not let go of the lock: another save is still kept out after the new
  // contents are in place.
  EXPECT_EQ(platform::open_locked(second, "w.dic", platform::LockWait::one_try), platform::FileProblem::busy);
  // The file held is the new one, under the same lock.
  std::string held;
  EXPECT_TRUE(platform::read_file(saving, held));
  EXPECT_EQ(held, "new\x1a");
  EXPECT_TRUE(platform::close_file(saving));
  EXPECT_EQ(platform::open_locked(second, "w.dic", platform::LockWait::one_try), platform::FileProblem::none);
  platform::close_file(second);
  // The new file must not come out hidden. A missing file would fail here too, as
  // INVALID_FILE_ATTRIBUTES has all bits set.
  EXPECT_EQ(::GetFileAttributesW((folder / L"w.dic").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsFiles, TheUtilitysOutputIsReplacedUnderTheGamesLockAndKeepsAGameOut) {
  const std::string name = "たろう.dic";  // the utility's UTF-8 path
  ASSERT_EQ(platform::create_whole(sjis("たろう.dic").c_str(), "old\x1a"), platform::FileProblem::none);
  platform::File lock;
  ASSERT_EQ(platform::lock_for_replacement(lock, name).problem, platform::FileProblem::none);
  // Shows that a lock file was really opened, which the absence of a problem alone does not say.
  ASSERT_GE(lock.descriptor, 0);
  platform::File game;
  // The utility gave the name in UTF-8 and the game gives it in code page 932. Both must lead to
  // the same lock, or the game would get in here.
  EXPECT_EQ(platform::open_locked(game, sjis("たろう.dic").c_str(), platform::LockWait::one_try),
            platform::FileProblem::busy);
  // replace_whole is not handed the lock; the caller keeps it open around the call and closes it
  // only after the new contents are in place.
  EXPECT_EQ(platform::replace_whole(name, "new\x1a").problem, platform::FileProblem::none);
  EXPECT_EQ(read_bytes(folder / L"たろう.dic"), "new\x1a");
  platform::close_file(lock);
  EXPECT_EQ(platform::open_locked(game, sjis("たろう.dic").c_str(), platform::LockWait::one_try),
            platform::FileProblem::none);
  platform::close_file(game);
  // Beside it only the lock file: no temporary file is left.
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // A directory iterator promises no order. Sorted by UTF-16 value, the full stop (0x2E) puts the
  // lock file before た (0x305F).
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L".たろう.dic.lock", L"たろう.dic"}));
}

TEST_F(WindowsFiles, AReadOnlyOutputIsReplacedAndStaysReadOnly) {
  const std::string name = "ro.dic";
  ASSERT_EQ(platform::create_whole("ro.dic", "old\x1a"), platform::FileProblem::none);
  ASSERT_TRUE(::SetFileAttributesW(L"ro.dic", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(platform::replace_whole(name, "new\x1a").problem, platform::FileProblem::none);
  EXPECT_EQ(read_bytes(folder / "ro.dic"), "new\x1a");
  // The mask takes in both attributes and just one is expected, so this fails when read-only is
  // lost and also when the file comes out hidden.
  EXPECT_EQ(::GetFileAttributesW(L"ro.dic") & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  ::SetFileAttributesW(L"ro.dic", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, AReadOnlyFileIsReadButNotWritten) {
  ASSERT_EQ(platform::create_whole("ro.dic", "x"), platform::FileProblem::none);
  ASSERT_TRUE(::SetFileAttributesW(L"ro.dic", FILE_ATTRIBUTE_READONLY));
  platform::File file;
  // The refusal comes at opening, before a write is tried. The same File then opens for reading.
  EXPECT_EQ(platform::open_existing(file, "ro.dic", true), platform::FileProblem::not_permitted);
  EXPECT_EQ(platform::open_existing(file, "ro.dic", false), platform::FileProblem::none);
  platform::close_file(file);
  ::SetFileAttributesW(L"ro.dic", FILE_ATTRIBUTE_NORMAL);
}

// Runs as a scenario's body. The results leave it through report, turned into UTF-8 so that they
// can be compared with the literals in the test.
void run_name_entry() {
  scenario::open_screen();
  platform::fep_open();
  shell::enter_player_name();
  scenario::report("player_name", platform::sjis_to_utf8(shell::player_name.data()));
  scenario::report("dictionary_file_name", platform::sjis_to_utf8(words::dictionary_file_name.data()));
}

TEST(NameEntryOnWindows, APlayerCalledConIsAskedAgain) {
  scenario::Outcome outcome =
      scenario::run(scenario::Story{}.line("con").line("Nul").line("たろう"), run_name_entry);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.reported("player_name"), "たろう");
  EXPECT_EQ(outcome.reported("dictionary_file_name"), "たろう.dic");
}

}  // namespace
