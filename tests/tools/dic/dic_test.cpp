/*
 * Runs the utility's commands on files made for each test and compares exit code, output streams
 * and files left behind with what is expected. A Story carries the input files, run_dic runs one
 * command on it, and the Outcome holds what came of it; to check what one command wrote with
 * another, the written file is put into a new Story. Dictionary fixtures are spelled in UTF-8 and
 * turned into the game's Shift-JIS by sjis and entry_line, while the listings and messages are
 * expected in UTF-8. Exit code 0 stands for success, 1 for findings of check, and 2 for bad
 * arguments or input that cannot be read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dic_story.h"
#include "platform/text/encoding.h"
#include "support/default_dictionary.h"
#include "words/dictionary_reader.h"

namespace {

using default_dictionary::entry_line;
using dic_story::euc_jp;
using dic_story::run_dic;
using scenario::Outcome;
using scenario::sjis;
using scenario::Story;

// Built once before the tests run and only read by them, so that no test depends on what another
// did with it.
const std::string default_file = default_dictionary::file();

TEST(DicList, PrintsEveryEntryAsTheGameLoadsIt) {
  // Each piece breaks the plain form in one way: a third field (余分) is dropped, the half-width
  // space cuts "入 口" into 入 without a reading and 口 with いりぐち, and 当日 has no second field. 学校
  // stands behind the end mark 1Ah and must not be listed.
  std::string file = entry_line("日本", "にっぽん") +
                     sjis("本日,ほんじつ,余分\r\n\"入 口\",\"いりぐち\"\r\n\"当日\"") + "\x1A" +
                     entry_line("学校", "がっこう");
  Outcome outcome = run_dic(Story{}.file("my.dic", file), {"list", "my.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  // An entry without a reading still gets its tab, so every line splits into two fields.
  EXPECT_EQ(outcome.standard_output, "日本\tにっぽん\n本日\tほんじつ\n入\t\n口\tいりぐち\n当日\t\n");
}

// The file is listed a block of a megabyte at a time: tokens across a block's end, one longer
// than a block, a zero byte inside a piece and the end mark in a later block come out as the
// reader finds them in the whole text.
TEST(DicList, AFileOfManyBlocksListsAsTheWholeTextReads) {
  // The first loop stops only past 1,500,000 bytes, so short entries already run across the end of
  // the first block.
  std::string file;
  for (int i = 0; file.size() < 1500000; ++i) {
    file += entry_line(i % 2 ? "日本" : "本日", i % 3 ? "にっぽん" : "ほんじつ");
    if (i % 1000 == 7) file += std::string("\"X\0Y\",\"") + sjis("あ") + "\"  ";
  }
  // One compound of 1,200,000 letters, more than a block holds: the lister has to carry an
  // unfinished token over at least one whole block.
  file += std::string(1200000, 'Q') + "," + sjis("ながい") + "\n";
  while (file.size() < 2700000) file += entry_line("学校", "がっこう");
  // The end mark lies more than 2,700,000 bytes in, past the second block. The entry behind it
  // shows whether the mark still ends the listing there.
  file += "\x1A" + entry_line("隠れ", "かくれ");
  // The reader works on a copy, so the bytes given to the command below are those built above,
  // whatever reading does to its text.
  std::string text = file;
  std::string expected;
  words::read_entries(text, [&expected](const words::Token& token) {
    expected += platform::sjis_to_utf8(token.compound.data()) + "\t" +
                platform::sjis_to_utf8(token.reading.data()) + "\n";
    return true;
  });
  Outcome outcome = run_dic(Story{}.file("big.dic", file), {"list", "big.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  // Two short texts could be equal and prove nothing; a floor on the expected size makes sure that
  // the reader itself got through the bulk of the file.
  EXPECT_GT(expected.size(), 2500000u);
  // Compared as a truth value because EXPECT_EQ would print megabytes of text on a failure.
  EXPECT_TRUE(outcome.standard_output == expected) << "the listing differs from the reader's entries";
}

// The message has to name the file, and a command that only reads must not leave an empty one
// behind.
TEST(DicList, AMissingFileIsAnErrorAndIsNotCreated) {
  Outcome outcome = run_dic(Story{}, {"list", "missing.dic"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_NE(outcome.error_output.find("missing.dic"), std::string::npos);
  EXPECT_FALSE(outcome.has_file("missing.dic"));
}

// Silence is part of the contract: a clean file gives exit code 0 and not a single line of output.
TEST(DicCheck, AFileAsTheGameWritesItIsClean) {
  Outcome outcome = run_dic(Story{}.file("wordlink.dic", default_file), {"check", "wordlink.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, "");
}

TEST(DicCheck, ReportsByLineWhatTheGameWouldReadOtherwise) {
  const std::string lone_lead = sjis("日").substr(0, 1);
  std::string file = entry_line("日本", "にっぽん") +                     // 1: clean
                     sjis("\"本 日\",\"ほんじつ\"\r\n") +                 // 2: split
                     sjis("\"本当\",\"ほんとう\",\"余分\"\r\n") +         // 3: third field
                     entry_line("日本語", "にほんご") +                   // 4: too long at /M 2
                     entry_line("学校", "ガッコウ") +                     // 5: katakana
                     sjis("\"日") + lone_lead + sjis("\",\"あ\"\r\n") +   // 6: broken double-byte
                     entry_line("日本", "にほん") +                       // 7: duplicate of line 1
                     sjis("\"入口\",\"いりぐち\"") + "\x1A" + "garbage";  // 8: no line end; after the mark
  Outcome outcome = run_dic(Story{}.file("d.dic", file), {"check", "d.dic"});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(
      outcome.standard_output,
      "d.dic:2: 本: the compound is a single character\n"
      "d.dic:2: 本: the entry has no reading\n"
      "d.dic:2: 日: the compound is a single character\n"
      "d.dic:2: a half-width space splits the line into 2 entries\n"
      "d.dic:3: 本当: the fields after the second are ignored\n"
      "d.dic:4: 日本語: the compound is longer than 2 characters\n"
      "d.dic:5: 学校: the reading holds a character that is not hiragana\n"
      "d.dic:6: 日\uFFFD: the compound is not valid Shift-JIS\n"
      "d.dic:6: 日\uFFFD: a duplicate of line 2\n"
      "d.dic:7: 日本: a duplicate of line 1\n"
      "d.dic:8: 7 bytes after the end mark (1Ah) are never read, nor is anything the game saves behind them\n"
      "d.dic:8: the last line has no line end: the next entry the game saves joins it and is lost on "
      "loading\n");
}

// A zero byte ends a compound for the game, and so does a lead byte right before the end: check,
// stats and merge all take such spellings as the compound before them, as the game compares them.
TEST(DicCheck, StatsAndMergeOneNotionOfTheSameCompound) {
  const std::string lone_lead = sjis("語").substr(0, 1);
  // Three spellings of 日本: plain, with a zero byte and 語 behind it, and with a lone lead byte at
  // the end. The zero byte is added as a string of its own, since a literal would end there.
  const std::string file = entry_line("日本", "にほん") + sjis("\"日本") + std::string(1, '\0') +
                           sjis("語\",\"にほんご\"\r\n\"日本") + lone_lead + sjis("\",\"にっぽん\"\r\n") +
                           "\x1A";
  Story story = Story{}.file("d.dic", file);
  Outcome checked = run_dic(story, {"check", "d.dic"});
  EXPECT_NE(checked.standard_output.find("d.dic:2: 日本: a duplicate of line 1\n"), std::string::npos)
      << checked.standard_output;
  EXPECT_NE(
      checked.standard_output.find(": a duplicate of line 1\n", checked.standard_output.find("d.dic:3:")),
      std::string::npos)
      << checked.standard_output;
  Outcome stats = run_dic(story, {"stats", "d.dic", "--tsv"});
  EXPECT_NE(stats.standard_output.find("distinct compounds\t1\n"), std::string::npos)
      << stats.standard_output;
  EXPECT_NE(stats.standard_output.find("duplicates\t2\n"), std::string::npos) << stats.standard_output;
  Outcome merged = run_dic(story, {"merge", "d.dic", "-o", "out.dic"});
  // The first entry wins with its reading にほん; the other two readings are lost.
  EXPECT_EQ(merged.file("out.dic"), entry_line("日本", "にほん") + "\x1A");
}

TEST(DicCheck, TakesTheLengthLimitAsTheGameDoes) {
  std::string file = entry_line("日本国民", "にほんこくみん") + "\x1A";
  // The limit may stand apart from the switch or right behind it, in either case of the letter.
  // Four characters at a limit of 4 are still allowed.
  for (const dic::Arguments& arguments :
       {dic::Arguments{"check", "d.dic", "/M", "4"}, dic::Arguments{"check", "d.dic", "/m4"}}) {
    EXPECT_EQ(run_dic(Story{}.file("d.dic", file), arguments).exit_code, 0);
  }
  Outcome three = run_dic(Story{}.file("d.dic", file), {"check", "d.dic", "/M3"});
  EXPECT_EQ(three.exit_code, 1);
  EXPECT_EQ(three.standard_output, "d.dic:1: 日本国民: the compound is longer than 3 characters\n");
}

// The parameter is a full argument list, with the command's name first as run_dic expects it.
class DicUsage : public ::testing::TestWithParam<dic::Arguments> {};

// d.dic exists in each case, so the refusal comes from the arguments and not from a missing file.
// rfind with position 0 asks whether the text begins with the usage.
TEST_P(DicUsage, BadArgumentsGiveTheUsageAndExitCode2) {
  Outcome outcome = run_dic(Story{}.file("d.dic", default_file), GetParam());
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.error_output.rfind("usage: mojitsunagi-dic", 0), 0u) << outcome.error_output;
}

// Among the cases are values missing after their option, numbers out of range (/M takes neither 1
// nor 10), an unknown format, and an output given twice. merge insists on -o, whereas import
// without it writes to standard output.
INSTANTIATE_TEST_SUITE_P(
    Cases, DicUsage,
    ::testing::Values(dic::Arguments{"list"}, dic::Arguments{"list", "d.dic", "more"},
                      dic::Arguments{"check", "d.dic", "/M", "1"}, dic::Arguments{"check", "d.dic", "/M10"},
                      dic::Arguments{"import"}, dic::Arguments{"import", "--max", "x", "d.dic"},
                      dic::Arguments{"import", "d.dic", "-o"},
                      dic::Arguments{"import", "--from", "csv", "d.dic"}, dic::Arguments{"next", "日"},
                      dic::Arguments{"next", "日", "d.dic", "/M1"}, dic::Arguments{"stats"},
                      dic::Arguments{"stats", "d.dic", "--top"},
                      dic::Arguments{"stats", "d.dic", "--top", "-1"}, dic::Arguments{"merge", "d.dic"},
                      dic::Arguments{"merge", "-o", "out.dic"},
                      dic::Arguments{"merge", "d.dic", "-o", "a", "-o", "b"}));

class DicFolder : public ::testing::TestWithParam<dic::Arguments> {};

// Opening a folder for reading can succeed on Linux and only the read fails, so a command that
// checks just the opening would take it for an empty dictionary.
TEST_P(DicFolder, AFolderIsNoDictionaryAndNothingIsWritten) {
  Outcome outcome = run_dic(Story{}, GetParam());
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.error_output, "mojitsunagi-dic: cannot read .: Is a directory\n");
  EXPECT_FALSE(outcome.has_file("out.dic"));
}

// All six commands are covered; the two that write name out.dic, which must not appear.
INSTANTIATE_TEST_SUITE_P(Commands, DicFolder,
                         ::testing::Values(dic::Arguments{"list", "."}, dic::Arguments{"check", "."},
                                           dic::Arguments{"next", "日", "."}, dic::Arguments{"stats", "."},
                                           dic::Arguments{"import", ".", "-o", "out.dic"},
                                           dic::Arguments{"merge", ".", "-o", "out.dic"}));

TEST(DicImport, KeepsWhatTheGameWouldAcceptFromTabListsAndSkkDictionaries) {
  std::string words =
      "# my words\n日本\tにっぽん\n学校\tがっこう\textra\n日本\tにほん\n本\tほん\n"
      "日本語\tにほんご\nにほ\tにほ\n人々\tひとびと\n電話\tデンワ\nno tab here\n\n";
  // The okuri-ari entry あいs is passed over and the text after a semicolon is cut off, which leaves
  // six pairs.
  std::string skk = euc_jp(
      ";; -*- coding: euc-jp -*-\n;; okuri-ari entries.\nあいs /愛/\n;; okuri-nasi entries.\n"
      "がっこう /学校/合校;annotation/\nでんき /電気/伝記;biography/電機/\nとうきょう /東京/\n");
  Outcome outcome = run_dic(Story{}.file("words.txt", words).file("SKK-JISYO.S", skk),
                            {"import", "words.txt", "SKK-JISYO.S", "-o", "out.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  // Output follows the order of the inputs, and the first pair of a compound stays: 日本 keeps にっぽん,
  // and 学校 from the SKK file is a duplicate of the one in words.txt.
  EXPECT_EQ(outcome.file("out.dic"), entry_line("日本", "にっぽん") + entry_line("学校", "がっこう") +
                                         entry_line("合校", "がっこう") + entry_line("電気", "でんき") +
                                         entry_line("伝記", "でんき") + entry_line("電機", "でんき") +
                                         entry_line("東京", "とうきょう") + "\x1A");
  // Each dropped pair counts under one reason, so the numbers add up: 9 + 6 = 15 read, 3 + 2 + 1 +
  // 0 + 2 = 8 dropped, 7 kept. 本 and 日本語 have the wrong length, and デンワ is the reading in
  // katakana.
  EXPECT_EQ(
      outcome.error_output,
      "mojitsunagi-dic: words.txt: tab-separated list in UTF-8, 9 pairs\n"
      "mojitsunagi-dic: SKK-JISYO.S: SKK dictionary in EUC-JP, 6 pairs\n"
      "mojitsunagi-dic: read 15 pairs, kept 7, dropped 8: 3 not all kanji, 2 not 2 characters, 1 reading "
      "not all hiragana, 0 proper names, 2 duplicate compound\n");
}

// Without -o the dictionary, end mark included, goes to standard output, which is why the summary
// has to go to standard error. Four characters pass at --max 4, five do not.
TEST(DicImport, LongerCompoundsWithMaxAndTheOutputOnStandardOutput) {
  Outcome outcome = run_dic(Story{}.file("w.txt", "日本国民\tにほんこくみん\n一二三四五\tいちにさんしご\n"),
                            {"import", "--max", "4", "w.txt"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, entry_line("日本国民", "にほんこくみん") + "\x1A");
  EXPECT_NE(outcome.error_output.find(", 1 not 2 to 4 characters, "), std::string::npos)
      << outcome.error_output;
}

TEST(DicImport, DebiansLargeSkkDictionaryGivesTensOfThousandsOfCleanEntries) {
  const std::string skk = "/usr/share/skk/SKK-JISYO.L";
  if (::access(skk.c_str(), R_OK) != 0) GTEST_SKIP() << "skkdic is not installed";
  Outcome imported = run_dic(Story{}, {"import", skk, "-o", "skk.dic"});
  ASSERT_EQ(imported.exit_code, 0);
  std::ifstream in(imported.directory + "/work/skk.dic", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // Import's result goes through check at the default limit of 2, so the two commands must agree
  // on length, kana, duplicates and the end of the file.
  Outcome checked = run_dic(Story{}.file("skk.dic", bytes.str()), {"check", "skk.dic"});
  EXPECT_EQ(checked.exit_code, 0) << checked.standard_output.substr(0, 2000);
  // Reads the number behind "kept " (5 characters) in the summary; stoul stops at the comma after
  // it.
  std::size_t kept = std::stoul(imported.error_output.substr(imported.error_output.find("kept ") + 5));
  EXPECT_GT(kept, 50000u);
}

}  // namespace
