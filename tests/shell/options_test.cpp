/*
 * Feeds each row of a table of command lines to the option reader and checks the three globals it
 * may change. The arguments follow a program name through platform::game_arguments into
 * shell::read_options, inside a scenario that runs in a process of its own. A row therefore starts
 * from untouched defaults, and its results come back only as reported text, which the test then
 * compares.
 */
#include <gtest/gtest.h>

#include "platform/dos/command_line.h"
#include "rules/word_entry.h"
#include "shell/options.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"

namespace {

// A row whose options are all refused expects the defaults, wordlink.dic and 2.
struct OptionCase {
  std::vector<std::string> arguments;  // as typed in a UTF-8 terminal
  std::string dictionary;              // default_dictionary_file_name afterwards, UTF-8
  int max_chars;
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, SetTheSharedDictionaryAndTheLongestCompound) {
  const OptionCase& c = GetParam();
  scenario::Outcome outcome = scenario::run(scenario::Story{}, [&c] {
    std::vector<std::string> words = {"mojitsunagi"};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must be complete before this loop and
    // outlive the call.
    for (std::string& w : words) argv.push_back(w.data());
    shell::read_options(platform::game_arguments(static_cast<int>(argv.size()), argv.data()));
    scenario::report("default_dictionary_file_name", words::default_dictionary_file_name.data());
    scenario::report("dictionary_file_name", words::dictionary_file_name.data());
    scenario::report("max_compound_chars", rules::max_compound_chars);
  });
  // The program holds the name in Shift-JIS, so the UTF-8 of the table is converted before
  // comparing.
  EXPECT_EQ(outcome.reported("default_dictionary_file_name"), scenario::sjis(c.dictionary));
  EXPECT_EQ(outcome.reported("dictionary_file_name"), "wordlink.dic")
      << "only the shared dictionary's name changes; the one in use waits for the dictionary choice";
  EXPECT_EQ(outcome.reported("max_compound_chars"), std::to_string(c.max_chars));
}

// A name may have up to 12 bytes in Shift-JIS: たろう様.dic has 4 × 2 + 4 = 12 and is taken, one more
// letter and it is refused. After /M one digit counts, so /M37 gives 3. A refused option leaves
// the value before it (/M4 then /M1 stays 4), while a later accepted one replaces it.
INSTANTIATE_TEST_SUITE_P(
    Table, Options,
    ::testing::Values(OptionCase{{}, "wordlink.dic", 2}, OptionCase{{"/Fwords.dic"}, "words.dic", 2},
                      OptionCase{{"/fwords.dic"}, "words.dic", 2},
                      OptionCase{{"/Fabcdefgh.dic"}, "abcdefgh.dic", 2},   // 12 bytes
                      OptionCase{{"/Fabcdefghi.dic"}, "wordlink.dic", 2},  // 13 bytes
                      OptionCase{{"/F"}, "wordlink.dic", 2},
                      OptionCase{{"/Fたろう様.dic"}, "たろう様.dic", 2},   // 12 bytes in Shift-JIS
                      OptionCase{{"/Fたろう様a.dic"}, "wordlink.dic", 2},  // 13 bytes in Shift-JIS
                      OptionCase{{"/F😀.dic"}, "wordlink.dic", 2},          // not "?.dic"
                      OptionCase{{"/Fwords.dic", "/F한.dic"}, "words.dic", 2},
                      OptionCase{{"/M5"}, "wordlink.dic", 5}, OptionCase{{"/m9"}, "wordlink.dic", 9},
                      OptionCase{{"/M1"}, "wordlink.dic", 2}, OptionCase{{"/M0"}, "wordlink.dic", 2},
                      OptionCase{{"/Ma"}, "wordlink.dic", 2}, OptionCase{{"/M"}, "wordlink.dic", 2},
                      OptionCase{{"/M23"}, "wordlink.dic", 2}, OptionCase{{"/M37"}, "wordlink.dic", 3},
                      OptionCase{{"/M3", "/M4"}, "wordlink.dic", 4},
                      OptionCase{{"/M4", "/M1"}, "wordlink.dic", 4},
                      OptionCase{{"/Fa.dic", "/Fb.dic"}, "b.dic", 2},
                      OptionCase{{"M5", "-M5", "Fwords.dic", "/X", "/"}, "wordlink.dic", 2},
                      OptionCase{{"/Fwords.dic", "/M6"}, "words.dic", 6}));

}  // namespace
