/*
 * Runs the merge command on two small dictionaries and compares the merged file and the report.
 * Entries are taken file by file in the order of the arguments, and the first entry of a compound
 * wins, so the same two files merge differently when they change places. The later tests cover an
 * output that is also an input: it may be replaced, but not when that would lose entries or when
 * an input cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "dic_story.h"
#include "support/default_dictionary.h"

namespace {

using default_dictionary::entry_line;
using dic_story::run_dic;
using scenario::Outcome;
using scenario::sjis;
using scenario::Story;

// The player's file teaches 本日 and 日本 (read as にほん) before the shared one; each file also
// holds a compound twice. The shared file's third field and lone compound load as the game has them.
const std::string personal =
    entry_line("本日", "ほんじつ") + entry_line("日本", "にほん") + entry_line("本日", "ほんび") + "\x1A";
// Five entries: 本当 loses its third field on the way through the merge, 当日 comes through though it
// stands alone on its line, and the second 本当 is a duplicate within the file.
const std::string shared = entry_line("日本", "にっぽん") + sjis("本当,ほんとう,余分\r\n当日\r\n") +
                           entry_line("入口", "いりぐち") + entry_line("本当", "ほんと") + "\x1A";

struct MergeCase {
  dic::Arguments arguments;
  std::string merged;
  std::string report;
};

class DicMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(DicMerge, InTheOrderGivenEachCompoundWhereItFirstStands) {
  Outcome outcome =
      run_dic(Story{}.file("taro.dic", personal).file("wordlink.dic", shared), GetParam().arguments);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("out.dic"), GetParam().merged);
  EXPECT_EQ(outcome.error_output, GetParam().report);
}

// Both orders read 3 + 5 = 8 entries and drop 3: the second 本日, the second 本当 and whichever 日本
// comes later. 日本 thus reads にほん when taro.dic leads and にっぽん when wordlink.dic does. The place of
// -o among the arguments has no bearing on the order of the inputs.
INSTANTIATE_TEST_SUITE_P(
    Orders, DicMerge,
    ::testing::Values(
        MergeCase{{"merge", "taro.dic", "wordlink.dic", "-o", "out.dic"},
                  entry_line("本日", "ほんじつ") + entry_line("日本", "にほん") +
                      entry_line("本当", "ほんとう") + entry_line("当日", "") +
                      entry_line("入口", "いりぐち") + "\x1A",
                  "mojitsunagi-dic: taro.dic: 3 entries\nmojitsunagi-dic: wordlink.dic: 5 entries\n"
                  "mojitsunagi-dic: read 8 entries, kept 5, dropped 3 duplicate compounds\n"},
        MergeCase{{"merge", "-o", "out.dic", "wordlink.dic", "taro.dic"},
                  entry_line("日本", "にっぽん") + entry_line("本当", "ほんとう") + entry_line("当日", "") +
                      entry_line("入口", "いりぐち") + entry_line("本日", "ほんじつ") + "\x1A",
                  "mojitsunagi-dic: wordlink.dic: 5 entries\nmojitsunagi-dic: taro.dic: 3 entries\n"
                  "mojitsunagi-dic: read 8 entries, kept 5, dropped 3 duplicate compounds\n"}));

// The inputs must be read before the output is replaced, or the entries of wordlink.dic would be
// gone from the result. The other input stays as it was.
TEST(DicMerge, TheOutputMayBeOneOfTheInputs) {
  Outcome outcome = run_dic(Story{}.file("taro.dic", personal).file("wordlink.dic", shared),
                            {"merge", "wordlink.dic", "taro.dic", "-o", "wordlink.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("wordlink.dic"), entry_line("日本", "にっぽん") + entry_line("本当", "ほんとう") +
                                              entry_line("当日", "") + entry_line("入口", "いりぐち") +
                                              entry_line("本日", "ほんじつ") + "\x1A");
  EXPECT_EQ(outcome.file("taro.dic"), personal);
}

// The same input is refused or accepted depending on the output. Writing over wordlink.dic would
// destroy 学校, which stands behind the first 1Ah, so the command exits with 2 and leaves the file
// alone.
TEST(DicMerge, EntriesBehindAnEndMarkAreLeftOutAndNeverLostFromTheirFile) {
  const std::string hidden =
      entry_line("日本", "にっぽん") + "\x1A" + entry_line("学校", "がっこう") + "\x1A";
  Outcome refused = run_dic(Story{}.file("taro.dic", personal).file("wordlink.dic", hidden),
                            {"merge", "taro.dic", "wordlink.dic", "-o", "wordlink.dic"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.file("wordlink.dic"), hidden);
  EXPECT_EQ(
      refused.error_output,
      "mojitsunagi-dic: wordlink.dic holds 1 entries behind its end mark (1Ah), which the game never loads; "
      "merging into it would lose them: write to another file\n");

  // With another output nothing is lost, so the merge goes ahead and only reports the entry left
  // out. The one entry before the mark, 日本, is already in taro.dic, which leaves that file's two
  // compounds.
  Outcome elsewhere = run_dic(Story{}.file("taro.dic", personal).file("wordlink.dic", hidden),
                              {"merge", "taro.dic", "wordlink.dic", "-o", "out.dic"});
  EXPECT_EQ(elsewhere.exit_code, 0);
  EXPECT_EQ(elsewhere.file("out.dic"),
            entry_line("本日", "ほんじつ") + entry_line("日本", "にほん") + "\x1A");
  EXPECT_NE(elsewhere.error_output.find("wordlink.dic: 1 entries, and 1 behind its end mark left out\n"),
            std::string::npos)
      << elsewhere.error_output;
}

// The output named here is an existing input, so its unchanged content shows that the failure came
// before any writing.
TEST(DicMerge, AnUnreadableInputWritesNothing) {
  Outcome outcome = run_dic(Story{}.file("wordlink.dic", shared),
                            {"merge", "missing.dic", "wordlink.dic", "-o", "wordlink.dic"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.file("wordlink.dic"), shared);
  EXPECT_NE(outcome.error_output.find("cannot read missing.dic"), std::string::npos);
}

}  // namespace
