/*
 * Runs the next command, which lists the compounds in a dictionary that begin with a given kanji
 * and counts the answers to each. The tests share chain_file and tell the exit codes apart: 0 when
 * there are compounds, 1 when there are none, 2 when the argument is not one usable kanji.
 */
#include <gtest/gtest.h>

#include <string>

#include "dic_story.h"
#include "support/default_dictionary.h"

namespace {

using default_dictionary::entry_line;
using dic_story::run_dic;
using scenario::Outcome;
using scenario::Story;

// 日 begins four compounds: 日本 can be answered with 本日 (twice in the file, one compound) or
// 本当; 日日 with the three others that begin with 日, since once played it cannot answer itself;
// 日光 and 日本語 with nothing.
const std::string chain_file = entry_line("日本", "にっぽん") + entry_line("本日", "ほんじつ") +
                               entry_line("本当", "ほんとう") + entry_line("日日", "ひび") +
                               entry_line("日光", "にっこう") + entry_line("本日", "ほんじつ") +
                               entry_line("日本語", "にほんご") + entry_line("入口", "いりぐち") + "\x1A";

// The third column counts different compounds that begin with the last kanji. For 日日 these are 日本,
// 日光 and 日本語: a compound the entry checks refuse gets a note but still counts as an answer.
TEST(DicNext, ListsTheComputersAnswersInFileOrderWithTheAnswersToEach) {
  Outcome outcome = run_dic(Story{}.file("d.dic", chain_file), {"next", "日", "d.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output,
            "日本\tにっぽん\t2\n"
            "日日\tひび\t3\n"
            "日光\tにっこう\t0\n"
            "日本語\tにほんご\t0\tthe entry checks refuse it at /M2\n"
            "4 compounds begin with 日; 2 of them have an answer in turn\n");
  EXPECT_EQ(outcome.error_output, "");
}

TEST(DicNext, TheLengthLimitOnlyChangesWhatAPlayerCouldType) {
  Outcome outcome = run_dic(Story{}.file("d.dic", chain_file), {"next", "日", "d.dic", "/M3"});
  EXPECT_EQ(outcome.exit_code, 0);
  // The line end right after the 0 matters: with the note still there, the text would not be
  // found.
  EXPECT_NE(outcome.standard_output.find("日本語\tにほんご\t0\n"), std::string::npos)
      << outcome.standard_output;
}

// 入口 ends with 口 but does not begin with it, so it is no match.
TEST(DicNext, AKanjiThatBeginsNothingMakesTheComputerConcede) {
  Outcome outcome = run_dic(Story{}.file("d.dic", chain_file), {"next", "口", "d.dic"});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.standard_output, "no compound begins with 口: the computer would concede\n");
}

struct BadKanji {
  const char* argument;
  const char* message;
};

class DicNextKanji : public ::testing::TestWithParam<BadKanji> {};

TEST_P(DicNextKanji, AnythingButOneKanjiIsRefusedClearly) {
  Outcome outcome = run_dic(Story{}.file("d.dic", chain_file), {"next", GetParam().argument, "d.dic"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.error_output, std::string("mojitsunagi-dic: ") + GetParam().message + "\n");
  EXPECT_EQ(outcome.standard_output, "");
}

// The count is of characters, not bytes: 𠮷 takes four bytes in UTF-8 and still passes as one, to
// be refused as a kanji. The last case is 日 without its third byte, and the message repeats the
// bytes as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, DicNextKanji,
    ::testing::Values(BadKanji{"日本", "give one kanji, not \"日本\" (2 characters)"},
                      BadKanji{"", "give one kanji, not \"\" (0 characters)"},
                      BadKanji{"あ", "\"あ\" is not a kanji that the game takes in a compound"},
                      BadKanji{"々", "\"々\" is not a kanji that the game takes in a compound"},
                      BadKanji{"A", "\"A\" is not a kanji that the game takes in a compound"},
                      BadKanji{"𠮷", "\"𠮷\" is not a kanji that the game takes in a compound"},
                      BadKanji{"\xE6\x97", "\"\xE6\x97\" is not a kanji that the game takes in a compound"}));

}  // namespace
