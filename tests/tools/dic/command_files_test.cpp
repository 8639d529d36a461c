// What the utility refuses to read or to replace: anything but a regular file. A FIFO would block
// it and a device would feed it without end; a device or a FIFO named as the output would be
// replaced by a regular file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dic_binary.h"
#include "dic_story.h"
#include "platform/dos/files.h"
#include "support/default_dictionary.h"

namespace {

using dic_story::run_dic;
using scenario::Outcome;
using scenario::Story;

// A FIFO with no writer, in a folder of the test's own.
std::string make_fifo() {
  const std::string folder = dic_binary::make_folder("dic-fifo");
  if (folder.empty()) return "";
  std::string fifo = folder + "/pipe";
  // An empty string stands for either failure, the folder's or the FIFO's, and the test asserts on
  // it before use.
  return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo : std::string();
}

// The kind of what stands at path, by its mode bits (0 when nothing does).
unsigned kind_of(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so for a link this is the kind of its target. The mask drops the
  // permission bits, leaving a value that can be compared with S_IFREG and the like.
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

struct Refusal {
  dic::Arguments arguments;  // "FIFO" stands for the FIFO's path
  std::string named;         // the path the message names
  // Holds "%s" where the path goes; the FIFO's path is not known until the test runs.
  std::string message;       // after "mojitsunagi-dic: "
};

// Keeps no state of its own: it lets the one test body below serve both the Inputs and the Outputs
// cases.
class DicRefusesWhatIsNoFile : public ::testing::TestWithParam<Refusal> {};

// A case's name: its arguments, letters and digits only.
std::string case_name(const ::testing::TestParamInfo<Refusal>& info) {
  std::string name;
  for (const std::string& argument : info.param.arguments) {
    for (char c : argument) {
      // GoogleTest takes only letters, digits and underscores in a case's name. The cast matters
      // because the bytes of "日" may be negative as plain char, which isalnum does not accept.
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    name += '_';
  }
  // The index keeps names distinct when the dropped characters were the only difference. The case
  // {"list", "/dev/zero"} at index 6 becomes "list_devzero_6".
  return name + std::to_string(info.index);
}

TEST_P(DicRefusesWhatIsNoFile, WithAClearMessageAndExitTwoAndNothingReplaced) {
  const std::string fifo = make_fifo();
  ASSERT_FALSE(fifo.empty());
  // A copy, because the parameter is const and the placeholder has to give way to this run's FIFO.
  dic::Arguments arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "FIFO") argument = fifo;
  }
  const std::string named = GetParam().named == "FIFO" ? fifo : GetParam().named;
  // Taken before the utility runs, to be compared with what stands there afterwards.
  const unsigned kind = kind_of(named);
  // Both good inputs are laid out for every case, d.dic for merge and words.txt for import, so
  // that the refused path is the only thing wrong with the command.
  Story story = Story{}
                    .file("d.dic", default_dictionary::entry_line("日本", "にほん") + "\x1A")
                    .file("words.txt", "学校\tがっこう\n");
  Outcome outcome = run_dic(story, arguments);
  EXPECT_EQ(outcome.exit_code, 2);
  const std::string message = GetParam().message;
  // The message is split around "%s". In "cannot read %s: a FIFO, not a regular file" it stands at
  // 12, so the first 12 characters come before the path and the text from 14 on follows it.
  // Comparing the whole output also shows that nothing else was printed.
  EXPECT_EQ(outcome.error_output, "mojitsunagi-dic: " + message.substr(0, message.find("%s")) + named +
                                      message.substr(message.find("%s") + 2) + "\n");
  EXPECT_EQ(outcome.standard_output, "");
  EXPECT_FALSE(outcome.has_file("out.dic"));
  EXPECT_EQ(kind_of(named), kind) << "what stood at " << named << " was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DicRefusesWhatIsNoFile,
    ::testing::Values(
        Refusal{{"list", "FIFO"}, "FIFO", "cannot read %s: a FIFO, not a regular file"},
        Refusal{{"check", "FIFO"}, "FIFO", "cannot read %s: a FIFO, not a regular file"},
        Refusal{{"next", "日", "FIFO"}, "FIFO", "cannot read %s: a FIFO, not a regular file"},
        Refusal{{"stats", "FIFO"}, "FIFO", "cannot read %s: a FIFO, not a regular file"},
        Refusal{{"import", "FIFO", "-o", "out.dic"}, "FIFO", "cannot read %s: a FIFO, not a regular file"},
        Refusal{{"merge", "d.dic", "FIFO", "-o", "out.dic"},
                "FIFO",
                "cannot read %s: a FIFO, not a regular file"},
        Refusal{{"list", "/dev/zero"}, "/dev/zero", "cannot read %s: a device, not a regular file"},
        Refusal{{"check", "/dev/zero"}, "/dev/zero", "cannot read %s: a device, not a regular file"},
        Refusal{{"next", "日", "/dev/zero"}, "/dev/zero", "cannot read %s: a device, not a regular file"},
        Refusal{{"stats", "/dev/zero"}, "/dev/zero", "cannot read %s: a device, not a regular file"},
        Refusal{{"merge", "d.dic", "/dev/zero", "-o", "out.dic"},
                "/dev/zero",
                "cannot read %s: a device, not a regular file"},
        Refusal{{"import", "/dev/zero", "-o", "out.dic"},
                "/dev/zero",
                "cannot read %s: a device, not a regular file"},
        Refusal{{"import", ".", "words.txt", "-o", "out.dic"}, ".", "cannot read %s: Is a directory"}),
    case_name);

// The inputs are good here, so the refusal must come from the output path. Had a new file been
// renamed over the path, kind_of would find a regular file there and differ from the kind noted
// before the run.
INSTANTIATE_TEST_SUITE_P(Outputs, DicRefusesWhatIsNoFile,
                         ::testing::Values(Refusal{{"merge", "d.dic", "-o", "/dev/null"},
                                                   "/dev/null",
                                                   "cannot write %s: a device, not a regular file"},
                                           Refusal{{"import", "words.txt", "-o", "/dev/null"},
                                                   "/dev/null",
                                                   "cannot write %s: a device, not a regular file"},
                                           Refusal{{"merge", "d.dic", "-o", "FIFO"},
                                                   "FIFO",
                                                   "cannot write %s: a FIFO, not a regular file"},
                                           Refusal{{"import", "words.txt", "-o", "FIFO"},
                                                   "FIFO",
                                                   "cannot write %s: a FIFO, not a regular file"}),
                         case_name);

TEST(DicOutput, ALinkToARegularFileStaysAllowedAndItsTargetIsReplaced) {
  const std::string folder = dic_binary::make_folder("dic-link");
  ASSERT_FALSE(folder.empty());
  std::ofstream(folder + "/real.dic", std::ios::binary) << "old";
  // The relative target is resolved from the link's own folder, so it does not depend on the
  // working directory of the test or of the child.
  ASSERT_EQ(::symlink("real.dic", (folder + "/link.dic").c_str()), 0);
  // The output is given by its full path, as the link lies outside the scenario's own folder.
  Outcome outcome = run_dic(Story{}.file("words.txt", "学校\tがっこう\n"),
                            {"import", "words.txt", "-o", folder + "/link.dic"});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.error_output;
  struct stat link {};
  // lstat looks at the link itself; stat would report the regular file behind it and could not
  // show that the link survived.
  ASSERT_EQ(::lstat((folder + "/link.dic").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  // Read under the target's own name, which proves that the new bytes went to real.dic and did not
  // land beside it.
  std::ifstream real(folder + "/real.dic", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, default_dictionary::entry_line("学校", "がっこう") + "\x1A");
}

// The names in a folder, sorted.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  // Hidden names are listed too, as directory_iterator leaves out only "." and "..", so a leftover
  // temporary file would show.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// merge's new file comes in pieces as it is made: all of them or nothing, the old file's mode
// kept, and no temporary file left when the maker gives up halfway (an input that changed between
// its two readings).
TEST(DicOutput, AFileMadeInPiecesIsReplacedWholeOrNotAtAll) {
  const std::string folder = dic_binary::make_folder("dic-pieces");
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "/out.dic";
  dic_binary::write_whole(path, "old\x1A");
  // A mode unlike the 0600 or 0644 a new file commonly gets, so that the check below can tell a
  // kept mode from a fresh one.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  platform::FileFailure whole = platform::replace_whole(path, [](const platform::PiecePut& put) {
    // The empty piece must count neither as a failure nor as the end. The large one is 3 << 20 =
    // 3145728 bytes, which makes the file 9 + 3145728 + 1 = 3145738 bytes long. The && chain stops
    // at the first put that fails and passes that on as the maker's result.
    return put("\"a\",\"b\"\r\n") && put("") && put(std::string(3 << 20, 'x')) && put("\x1A");
  });
  EXPECT_EQ(whole.problem, platform::FileProblem::none) << whole.reason;
  const std::string made = "\"a\",\"b\"\r\n" + std::string(3 << 20, 'x') + "\x1A";
  EXPECT_EQ(dic_binary::read_whole(path), made);
  EXPECT_EQ(kind_of(path), static_cast<unsigned>(S_IFREG));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  platform::FileFailure given_up = platform::replace_whole(path, [](const platform::PiecePut& put) {
    // The result of put is ignored because the maker gives up anyway. By then it has handed over 9
    // << 20 = 9437184 bytes, none of which may reach out.dic.
    put(std::string(9 << 20, 'y'));
    return false;
  });
  EXPECT_EQ(given_up.problem, platform::FileProblem::failed);
  // The content of the first replacement is still there, byte for byte.
  EXPECT_EQ(dic_binary::read_whole(path), made);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"out.dic"});
}

}  // namespace
