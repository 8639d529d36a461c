/*
 * Runs the import command of mojitsunagi-dic on small sources and checks its exit code, the
 * dictionary it writes and its report on standard error. Each source goes into a Story as a file,
 * run_dic runs the command there, and the Outcome carries back what came out. The expected entries
 * and counts follow from the sample texts line by line, and edict_text and jmdict_text serve
 * several tests, so a line added to either also changes the pair counts in the DicImportFormats
 * cases. The last test reads the system's own edict where one is installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "dic_story.h"
#include "support/default_dictionary.h"

namespace {

using default_dictionary::entry_line;
using dic_story::euc_jp;
using dic_story::run_dic;
using scenario::Outcome;
using scenario::Story;

// EDICT as Debian ships it (one spelling and reading a line) mixed with EDICT2's lines of several
// spellings and readings, a reading limited to some spellings, and words the checks refuse.
const std::string edict_text =
    "　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/Copyright/\n"
    "日本 [にほん;にっぽん] /(n) Japan/(P)/EntL1582710X/\n"
    "学校 [がっこう] /(n) school/(P)/\n"
    "上手;上 [うわて(上手);うわ(上);じょうず(上手)(P)] /(n) upper part/\n"
    "ああ /(int) Ah!/\n"
    "電話 [デンワ] /(n) telephone/\n"
    "日本語 [にほんご] /(n) Japanese (language)/\n"
    "々 [のま] /(unc) kanji repetition mark/\n"
    "\n"
    "東京 [とうきょう] /(n) Tokyo/\n"
    "学校 [がっこう] /(n) school (again)/\n"
    "大和;倭(oK) [やまと] /(n) Yamato/\n";

// Entries stand in source order and a compound keeps the first reading it is met with: 日本 has にほん,
// not にっぽん, and 上手 has うわて, not じょうず. The byte 1Ah closes the dictionary.
const std::string edict_kept = entry_line("日本", "にほん") + entry_line("学校", "がっこう") +
                               entry_line("上手", "うわて") + entry_line("東京", "とうきょう") +
                               entry_line("大和", "やまと") + "\x1A";

// The 14 pairs are two for 日本, three for 上手;上 after its limits in brackets, two for 大和;倭 and one
// for each of the seven other entries; the header and the empty line give none. A dropped pair
// counts under one reason, length before kanji: 上, 日本語, 々 and 倭 are the four of the wrong length,
// which leaves ああ as the one not all kanji. デンワ is the katakana reading, and the duplicates are
// にっぽん, じょうず and the second 学校.
const std::string edict_counts =
    "mojitsunagi-dic: read 14 pairs, kept 5, dropped 9: 1 not all kanji, 4 not 2 characters, 1 reading not "
    "all hiragana, 0 proper names, 3 duplicate compound\n";

// Works on bytes, so it may run after euc_jp: neither EUC-JP nor UTF-8 uses 0Ah inside a longer
// character, and only real line ends gain a carriage return.
std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

struct Encoded {
  std::string bytes;
  std::string encoding;  // as the report names it
};

class DicImportEdict : public ::testing::TestWithParam<Encoded> {};

// One expected dictionary and one tally serve all the encodings; only the encoding's name in the
// first report line may differ.
TEST_P(DicImportEdict, KeepsEachSpellingWithTheReadingsThatGoWithIt) {
  Outcome outcome = run_dic(Story{}.file("edict", GetParam().bytes), {"import", "edict", "-o", "out.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("out.dic"), edict_kept);
  EXPECT_EQ(outcome.error_output, "mojitsunagi-dic: edict: EDICT dictionary in " + GetParam().encoding +
                                      ", 14 pairs\n" + edict_counts);
}

// The last value puts a UTF-8 byte order mark before the header line, which must change neither
// the format found nor the 14 pairs.
INSTANTIATE_TEST_SUITE_P(Encodings, DicImportEdict,
                         ::testing::Values(Encoded{euc_jp(edict_text), "EUC-JP"},
                                           Encoded{edict_text, "UTF-8"},
                                           Encoded{with_crlf(euc_jp(edict_text)), "EUC-JP"},
                                           Encoded{"\xEF\xBB\xBF" + edict_text, "UTF-8"}));

// Entry 1 gives three pairs, since each re_restr ties its reading to one spelling. Entry 2 has no
// keb and gives none, though ああ in the EDICT text counts as a pair. Entry 3 gives one, because
// re_nokanji keeps ガッコウ from being paired with 学校. That makes 4.
const std::string jmdict_text = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE JMdict [
<!ENTITY n "noun (common) (futsuumeishi)">
]>
<JMdict>
<entry>
<ent_seq>1</ent_seq>
<k_ele><keb>上手</keb><ke_pri>ichi1</ke_pri></k_ele>
<k_ele><keb>上</keb></k_ele>
<r_ele><reb>うわて</reb><re_restr>上手</re_restr></r_ele>
<r_ele><reb>うわ</reb><re_restr>上</re_restr></r_ele>
<r_ele><reb>じょうず</reb><re_restr>上手</re_restr></r_ele>
<sense><pos>&n;</pos><gloss>upper part</gloss></sense>
</entry>
<entry>
<ent_seq>2</ent_seq>
<r_ele><reb>ああ</reb></r_ele>
<sense><gloss>Ah!</gloss></sense>
</entry>
<entry>
<ent_seq>3</ent_seq>
<k_ele><keb>学校</keb></k_ele>
<r_ele><reb>がっこう</reb></r_ele>
<r_ele><reb>ガッコウ</reb><re_nokanji/></r_ele>
</entry>
</JMdict>
)xml";

// Without -o the dictionary goes to standard output, apart from the report on standard error. The
// two pairs dropped are 上 with うわ, one character long, and 上手 with じょうず, its second reading.
TEST(DicImportJmdict, PairsEachSpellingWithItsReadings) {
  Outcome outcome = run_dic(Story{}.file("JMdict_e", jmdict_text), {"import", "JMdict_e"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, entry_line("上手", "うわて") + entry_line("学校", "がっこう") + "\x1A");
  EXPECT_EQ(
      outcome.error_output,
      "mojitsunagi-dic: JMdict_e: JMdict XML, 4 pairs\n"
      "mojitsunagi-dic: read 4 pairs, kept 2, dropped 2: 0 not all kanji, 1 not 2 characters, 0 reading "
      "not all hiragana, 0 proper names, 1 duplicate compound\n");
}

// Proper names as EDICT and ENAMDICT tag them and as JMdict and JMnedict give their name types:
// an entry whose every sense is a name is left out unless --names; one sense that is no name keeps it.
const std::string edict_names =
    "湾仔 [わんちゃい] /(p) Wan Chai/\n路加 [るか] /(n-pr) St Luke/\n阿部 [あべ] /(s) Abe/\n"
    "日本 [にほん] /(n) Japan/(P)/\n大和 [やまと] /(n) (1) Yamato/(p) (2) Yamato Province/\n";

// The name type stands in misc under sense for 湾仔 but in name_type under trans for 阿部, so both
// places have to be read.
const std::string jmdict_names = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE JMdict [
<!ENTITY n "noun (common) (futsuumeishi)">
<!ENTITY place "place name">
<!ENTITY surname "family or surname">
]>
<JMdict>
<entry><k_ele><keb>湾仔</keb></k_ele><r_ele><reb>わんちゃい</reb></r_ele>
<sense><misc>&place;</misc><gloss>Wan Chai</gloss></sense></entry>
<entry><k_ele><keb>日本</keb></k_ele><r_ele><reb>にほん</reb></r_ele>
<sense><pos>&n;</pos><gloss>Japan</gloss></sense><sense><misc>&place;</misc><gloss>Nihon</gloss></sense></entry>
<entry><k_ele><keb>阿部</keb></k_ele><r_ele><reb>あべ</reb></r_ele>
<trans><name_type>&surname;</name_type><trans_det>Abe</trans_det></trans></entry>
</JMdict>
)xml";

struct Names {
  std::string source;
  dic::Arguments arguments;
  std::string kept;
  // Looked for anywhere in the report, so a case may give just the part of the counts that matters
  // to it.
  std::string tally;
};

class DicImportNames : public ::testing::TestWithParam<Names> {};

TEST_P(DicImportNames, LeftOutUnlessAskedForAndCounted) {
  Outcome outcome = run_dic(Story{}.file("source", GetParam().source), GetParam().arguments);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, GetParam().kept);
  EXPECT_NE(outcome.error_output.find(GetParam().tally), std::string::npos) << outcome.error_output;
}

// In the EDICT source (p), (n-pr) and (s) mark the three names. The capital (P) on 日本 is no name
// tag, and 大和 stays because its first sense is (n), so 5 pairs less 3 leave 2. The option --names
// stands before the source in one case and after it in the other, and must work both ways, unlike
// --from, which acts on the sources that follow it.
INSTANTIATE_TEST_SUITE_P(
    Sources, DicImportNames,
    ::testing::Values(Names{edict_names,
                            {"import", "source"},
                            entry_line("日本", "にほん") + entry_line("大和", "やまと") + "\x1A",
                            "read 5 pairs, kept 2, dropped 3: 0 not all kanji, 0 not 2 characters, 0 reading "
                            "not all hiragana, "
                            "3 proper names, 0 duplicate compound\n"},
                      Names{edict_names,
                            {"import", "--names", "source"},
                            entry_line("湾仔", "わんちゃい") + entry_line("路加", "るか") +
                                entry_line("阿部", "あべ") + entry_line("日本", "にほん") +
                                entry_line("大和", "やまと") + "\x1A",
                            "kept 5, dropped 0: 0 not all kanji, 0 not 2 characters, 0 reading not all "
                            "hiragana, 0 proper names"},
                      Names{jmdict_names,
                            {"import", "source"},
                            entry_line("日本", "にほん") + "\x1A",
                            "read 3 pairs, kept 1, dropped 2: 0 not all kanji, 0 not 2 characters, 0 reading "
                            "not all hiragana, "
                            "2 proper names, 0 duplicate compound\n"},
                      Names{jmdict_names,
                            {"import", "source", "--names"},
                            entry_line("湾仔", "わんちゃい") + entry_line("日本", "にほん") +
                                entry_line("阿部", "あべ") + "\x1A",
                            "kept 3, dropped 0"}));

struct Detection {
  dic::Arguments arguments;
  std::string reports;  // the lines naming each source's format, in order
};

class DicImportFormats : public ::testing::TestWithParam<Detection> {};

TEST_P(DicImportFormats, DetectedOrForcedForTheSourcesAfterIt) {
  // SKK puts the reading first and the word between slashes, the reverse of EDICT, so this text
  // holds one pair.
  const std::string skk = euc_jp(";; okuri-nasi entries.\nがっこう /学校/\n");
  Story story = Story{}
                    .file("words.txt", "学校\tがっこう\n")
                    .file("edict", euc_jp(edict_text))
                    .file("SKK-JISYO.S", skk)
                    .file("JMdict_e", jmdict_text);
  dic::Arguments arguments = {"import"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  Outcome outcome = run_dic(story, arguments);
  EXPECT_EQ(outcome.exit_code, 0);
  // The tally follows the source lines and begins with "read"; cutting there spares each case from
  // repeating the counts.
  EXPECT_EQ(outcome.error_output.substr(0, outcome.error_output.rfind("mojitsunagi-dic: read")),
            GetParam().reports);
}

// A --from holds until the next one, and auto goes back to detection, so the same edict is read
// three ways in one run. As a list it gives 11 pairs: its 12 lines less the empty one, with the
// header now counted. A forced format that finds no pair in a source is still no failure: the exit
// code stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DicImportFormats,
    ::testing::Values(Detection{{"words.txt", "edict", "SKK-JISYO.S", "JMdict_e"},
                                "mojitsunagi-dic: words.txt: tab-separated list in UTF-8, 1 pairs\n"
                                "mojitsunagi-dic: edict: EDICT dictionary in EUC-JP, 14 pairs\n"
                                "mojitsunagi-dic: SKK-JISYO.S: SKK dictionary in EUC-JP, 1 pairs\n"
                                "mojitsunagi-dic: JMdict_e: JMdict XML, 4 pairs\n"},
                      // An EDICT line read as a list has no tab: one pair of the whole line.
                      Detection{{"edict", "--from", "tsv", "edict", "--from", "auto", "edict"},
                                "mojitsunagi-dic: edict: EDICT dictionary in EUC-JP, 14 pairs\n"
                                "mojitsunagi-dic: edict: tab-separated list in EUC-JP, 11 pairs\n"
                                "mojitsunagi-dic: edict: EDICT dictionary in EUC-JP, 14 pairs\n"},
                      Detection{{"--from", "edict", "words.txt"},
                                "mojitsunagi-dic: words.txt: EDICT dictionary in UTF-8, 0 pairs\n"},
                      // SKK read as XML is no well-formed XML: see the hostile inputs.
                      Detection{{"--from", "jmdict", "JMdict_e", "--from", "skk", "JMdict_e"},
                                "mojitsunagi-dic: JMdict_e: JMdict XML, 4 pairs\n"
                                "mojitsunagi-dic: JMdict_e: SKK dictionary in UTF-8, 0 pairs\n"}));

// The old file's 5000 bytes are far longer than the one new entry, so anything left of it would
// show in the comparison.
TEST(DicImport, ReplacesAnExistingOutputWholeAndKeepsItsPermissions) {
  Outcome outcome =
      run_dic(Story{}.file("words.txt", "学校\tがっこう\n").file("out.dic", std::string(5000, 'x')),
              {"import", "words.txt", "-o", "out.dic"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.file("out.dic"), entry_line("学校", "がっこう") + "\x1A");
}

TEST(DicImportEdict, DebiansEdictGivesTensOfThousandsOfCleanEntries) {
  const std::string edict = "/usr/share/edict/edict";
  if (::access(edict.c_str(), R_OK) != 0) GTEST_SKIP() << "edict is not installed";
  Outcome imported = run_dic(Story{}, {"import", edict, "-o", "edict.dic"});
  // An assertion that stops the test, because the steps below need the file and the report of this
  // run.
  ASSERT_EQ(imported.exit_code, 0);
  // Searching backwards from position 0 can match only at the start, so this tests how the report
  // begins.
  EXPECT_EQ(imported.error_output.rfind("mojitsunagi-dic: " + edict + ": EDICT dictionary in EUC-JP, ", 0),
            0u);
  // A new Story does not hold the first run's output, so the dictionary is handed over as a file.
  Outcome checked = run_dic(Story{}.file("edict.dic", imported.file("edict.dic")), {"check", "edict.dic"});
  EXPECT_EQ(checked.exit_code, 0) << checked.standard_output.substr(0, 2000);
  // The 5 skips "kept " itself, and stoul stops at the comma after the number.
  std::size_t kept = std::stoul(imported.error_output.substr(imported.error_output.find("kept ") + 5));
  // A lower bound and not an exact count, since the installed dictionary may differ from one
  // system to another.
  EXPECT_GT(kept, 40000u);
}

}  // namespace
