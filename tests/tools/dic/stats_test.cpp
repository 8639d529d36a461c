#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dic_story.h"
#include "rules/computer_answer.h"
#include "support/default_dictionary.h"
#include "words/dictionary_file.h"

namespace {

using default_dictionary::entry_line;
using dic_story::run_dic;
using scenario::Outcome;
using scenario::Story;

// Dead ends 口 (two compounds lead to it) and 名; a duplicate of 日本; 日本国, too long for /M2
// but not for /M4, where 国 becomes a third dead end; and behind a first end mark, up to a second
// one, 名人, which the game never loads (or 名 would begin a compound).
const std::string stats_file =
    entry_line("日本", "にっぽん") + entry_line("本日", "ほんじつ") + entry_line("本当", "ほんとう") +
    entry_line("当日", "とうじつ") + entry_line("入口", "いりぐち") + entry_line("出口", "でぐち") +
    entry_line("日本", "にほん") + entry_line("日本国", "にほんこく") + entry_line("本名", "ほんみょう") +
    "\x1A" + entry_line("名人", "めいじん") + "\x1A";

TEST(DicStats, ReadableInATerminal) {
  Outcome outcome = run_dic(Story{}.file("d.dic", stats_file), {"stats", "d.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(
      outcome.standard_output,
      "entries                              9  as the game loads them\n"
      "distinct compounds                   8\n"
      "refused by the entry checks          1  at /M2: you cannot type them; the computer may still play "
      "them\n"
      "duplicates                           1  the computer knows the compound already\n"
      "hidden after an end mark             1  never loaded\n"
      "kanji that begin compounds           5\n"
      "kanji that end compounds             5  of those you can type at /M2\n"
      "dead-end kanji                       2  some compound ends with it, none begins with it\n"
      "\n"
      "dead ends (all 2): play a compound that ends with one and the computer concedes\n"
      "  口        2  入口 出口\n"
      "  名        1  本名\n"
      "\n"
      "kanji that begin the most compounds (all 5): compounds beginning, ending with it\n"
      "  本        3        1\n"
      "  日        2        2\n"
      "  出        1        0\n"
      "  当        1        1\n"
      "  入        1        0\n");
}

TEST(DicStats, TabSeparatedForASpreadsheetWithALongerLimitAndTheTopRows) {
  Outcome outcome =
      run_dic(Story{}.file("d.dic", stats_file), {"stats", "--tsv", "d.dic", "/M4", "--top", "2"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output,
            "measure\tcount\n"
            "entries\t9\n"
            "distinct compounds\t8\n"
            "refused by the entry checks at /M4\t0\n"
            "duplicates\t1\n"
            "hidden after an end mark\t1\n"
            "kanji that begin compounds\t5\n"
            "kanji that end compounds\t6\n"
            "dead-end kanji\t3\n"
            "\n"
            "dead-end kanji\tcompounds ending with it\texamples\n"
            "口\t2\t入口 出口\n"
            "国\t1\t日本国\n"
            "\n"
            "kanji\tcompounds beginning with it\tcompounds ending with it\n"
            "本\t3\t1\n"
            "日\t2\t2\n");
}

TEST(DicStats, EveryKanjiWithTopZero) {
  Outcome outcome = run_dic(Story{}.file("d.dic", stats_file), {"stats", "d.dic", "--tsv", "--top", "0"});
  EXPECT_EQ(outcome.exit_code, 0);
  const std::string& out = outcome.standard_output;
  EXPECT_NE(out.find("\n口\t2\t入口 出口\n名\t1\t本名\n\n"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("\n本\t3\t1\n日\t2\t2\n出\t1\t0\n当\t1\t1\n入\t1\t0\n")) << out;
}

TEST(DicStats, CompoundsAreTheSameWhenTheGameComparesThemEqual) {
  // A lead byte at the end of a field is no character for the game: 日本 and 日本 with it are one.
  std::string file = entry_line("日本", "にっぽん") + "\"" + scenario::sjis("日本") + "\x93\",\"" +
                     scenario::sjis("にほん") + "\"\r\n\x1A";
  Outcome outcome = run_dic(Story{}.file("d.dic", file), {"stats", "d.dic", "--tsv"});
  EXPECT_NE(outcome.standard_output.find(
                "entries\t2\ndistinct compounds\t1\nrefused by the entry checks at /M2\t1\nduplicates\t1\n"),
            std::string::npos)
      << outcome.standard_output;
}

TEST(DicStats, CountsWhatTheComputerCanPlayEvenWhereAPlayerCannot) {
  // 日本語 is refused at /M2, but the computer answers a compound ending with 日 with it, so 日 is
  // no dead end; 語 is none either, since a player cannot type the compound that leads to it.
  std::string file = entry_line("本日", "ほんじつ") + entry_line("日本語", "にほんご") + "\x1A";
  Outcome outcome = run_dic(Story{}.file("d.dic", file), {"stats", "d.dic", "--tsv"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_NE(outcome.standard_output.find("dead-end kanji\t0\n"), std::string::npos)
      << outcome.standard_output;
}

TEST(DicStats, TheDeadEndsAreWhereTheGameItselfConcedes) {
  // Every compound a player can type at /M4 that ends the chain somewhere, played against the
  // loaded file: the computer has no answer exactly to those that end with a dead-end kanji.
  const std::vector<std::string> played = {"日本", "本日", "本当", "当日", "入口", "出口", "日本国", "本名"};
  Outcome game = scenario::run(Story{}.file("d.dic", stats_file), [&played] {
    scenario::open_screen();
    std::memcpy(words::dictionary_file_name.data(), "d.dic", 6);
    words::load_dictionary();
    for (const std::string& compound : played) {
      rules::prepare_game();
      char answer[rules::text_buffer_bytes] = {};
      char reading[rules::text_buffer_bytes] = {};
      int code = rules::computer_answer(scenario::sjis(compound).c_str(), scenario::sjis("よみ").c_str(),
                                        answer, reading);
      if (code == 10) std::printf("%s\n", compound.c_str());
    }
    std::fflush(stdout);
  });
  EXPECT_EQ(game.standard_output, "入口\n出口\n日本国\n本名\n");

  Outcome stats = run_dic(Story{}.file("d.dic", stats_file), {"stats", "d.dic", "/M4", "--tsv"});
  EXPECT_NE(stats.standard_output.find("dead-end kanji\tcompounds ending with it\texamples\n"
                                       "口\t2\t入口 出口\n国\t1\t日本国\n名\t1\t本名\n\n"),
            std::string::npos)
      << stats.standard_output;
}

}  // namespace
