// Files a player meets by mistake or by bad luck, given to every command of the real binary: each
// ends with its message and exit code, replaces nothing it should not, and stays within a memory
// bound far below what the input could make a careless reader take.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dic_binary.h"
#include "dic_story.h"
#include "support/default_dictionary.h"

namespace {

using default_dictionary::entry_line;
using dic_binary::make_folder;
using dic_binary::read_whole;
using dic_binary::run_limited;
using dic_binary::write_whole;
using dic_story::encoded;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro. One branch of the three defines the constant, so
// the code below can use it as an ordinary value.
constexpr bool sanitized = true;
#elif defined(__has_feature)
// Clang answers through __has_feature. The call stands inside the branch because a compiler
// without it could not parse it in a condition.
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// The most any case may hold at once; the address space the binary may reserve beside it.
constexpr long peak_limit_kilobytes = 100 * 1024;
// One gigabyte, ten times the bound on resident memory: memory reserved but never touched counts
// only here, while the peak counts what was really used. Zero tells run_limited to set no limit,
// which a sanitized build needs. The cast comes before the shift so that it is done in rlim_t.
constexpr rlim_t address_limit = sanitized ? 0 : rlim_t{1} << 30;

// The dictionary every case finds as out.dic before it runs.
const std::string old_output = entry_line("日本", "にっぽん") + "\x1A";

// Writes the three-byte form only, so code must lie between 0800h and FFFFh; smaller codes would
// come out overlong and larger ones broken. For 4E00h the bytes are E4h (4 from the top), B8h (38h
// from the middle six bits) and 80h.
std::string utf8_of(char32_t code) {
  std::string text;
  text += static_cast<char>(0xE0 | (code >> 12));
  text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (code & 0x3F));
  return text;
}

// The i-th of 40,000 two-kanji spellings (from 一 on) and of 512,000 three-kana readings (from あ
// on), in UTF-8.
std::string kanji_pair(std::size_t i) {
  // The first character changes with every step and the second after every 200, so pairs are
  // distinct for i below 40,000 and repeat from there on. 0 gives 一一, 1 gives 丁一. The largest case
  // asks for 13,000.
  return utf8_of(static_cast<char32_t>(0x4E00 + i % 200)) +
         utf8_of(static_cast<char32_t>(0x4E00 + (i / 200) % 200));
}

std::string kana_word(std::size_t i) {
  // Eighty codes from 3042h end at 3091h, so every character is hiragana and no pair is dropped
  // for its reading. The third one moves on only after 80 times 80 = 6,400 words. 0 gives あああ.
  return utf8_of(static_cast<char32_t>(0x3042 + i % 80)) +
         utf8_of(static_cast<char32_t>(0x3042 + (i / 80) % 80)) +
         utf8_of(static_cast<char32_t>(0x3042 + (i / 6400) % 80));
}

// One EDICT line of many spellings and many readings, each reading with note.
std::string many_spelling_edict(std::size_t spellings, std::size_t readings, const std::string& note) {
  std::string line;
  for (std::size_t i = 0; i < spellings; ++i) line += (i ? ";" : "") + kanji_pair(i);
  line += " [";
  for (std::size_t i = 0; i < readings; ++i) line += (i ? ";" : "") + kana_word(i) + note;
  return line + "] /(n) gloss/\n";
}

// One JMdict entry of many spellings and readings, each reading limited to 日本, which is none of
// them, when restricted.
std::string many_spelling_jmdict(std::size_t spellings, std::size_t readings, bool restricted) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JMdict>\n<entry>\n";
  for (std::size_t i = 0; i < spellings; ++i) xml += "<k_ele><keb>" + kanji_pair(i) + "</keb></k_ele>\n";
  for (std::size_t i = 0; i < readings; ++i) {
    xml += "<r_ele><reb>" + kana_word(i) + "</reb>";
    // The spellings are made of the 200 characters from 4E00h on and 日 is 65E5h, so this limit
    // matches none of them, however many there are.
    if (restricted) xml += "<re_restr>日本</re_restr>";
    xml += "</r_ele>\n";
  }
  return xml + "<sense><gloss>g</gloss></sense>\n</entry>\n</JMdict>\n";
}

// The declaration goes inside the DOCTYPE and has to bring its own line end. The encoding is only
// written into the header: the text stays UTF-8, and a caller who names another one converts the
// result with encoded.
std::string jmdict(const std::string& entries, const std::string& declaration = "",
                   const std::string& encoding = "UTF-8") {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<!DOCTYPE JMdict [\n" + declaration +
         "]>\n<JMdict>\n" + entries + "</JMdict>\n";
}

const std::string gakko_entry =
    "<entry><k_ele><keb>学校</keb></k_ele><r_ele><reb>がっこう</reb></r_ele></entry>\n";

// Entity upon entity, each ten of the one before: a few hundred bytes that would expand to gigabytes.
std::string billion_laughs() {
  std::string declarations = "<!ENTITY l0 \"laugh\">\n";
  for (int i = 1; i <= 9; ++i) {
    declarations += "<!ENTITY l" + std::to_string(i) + " \"";
    // Each level names the one below ten times, so l9 stands for 10 to the 9th copies of "laugh",
    // five billion bytes.
    for (int k = 0; k < 10; ++k) declarations += "&l" + std::to_string(i - 1) + ";";
    declarations += "\">\n";
  }
  return jmdict("<entry><k_ele><keb>&l9;</keb></k_ele><r_ele><reb>が</reb></r_ele></entry>\n", declarations);
}

// One run of the binary with what it must leave behind. Since an empty written means that the old
// dictionary is still there, a case that expects a dictionary without entries gives its end mark
// alone, "\x1A".
struct Hostile {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // written into the folder first
  dic::Arguments arguments;
  int exit_code;
  // Looked for anywhere in standard error, so a part of a line is enough and other messages may
  // stand around it.
  std::string message;       // a line standard error holds
  std::string written;       // what out.dic holds afterwards: empty for the old dictionary, untouched
  std::string preload = {};  // a library loaded before all others, to play another program's part
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Hostile. Without it a failure would print the case some other way, and the files of some cases
// run to hundreds of kilobytes.
void PrintTo(const Hostile& hostile, std::ostream* os) {
  *os << hostile.name;
}

// Both suites below share this fixture and its one test; a new case needs only another Hostile.
class DicHostile : public ::testing::TestWithParam<Hostile> {};

TEST_P(DicHostile, AClearMessageNothingReplacedMemoryBounded) {
  const Hostile& hostile = GetParam();
  const std::string folder = make_folder();
  ASSERT_FALSE(folder.empty());
  // The old dictionary is in place before the command starts, so that a failed run can be seen to
  // leave it alone and a successful one to replace it.
  write_whole(folder + "/out.dic", old_output);
  for (const auto& [name, bytes] : hostile.files) write_whole(folder + "/" + name, bytes);

  // The memory figure comes from the runner between this process and the binary; the alarm of 60
  // seconds is run_limited's default.
  dic_binary::Run run = run_limited(folder, hostile.arguments, address_limit, hostile.preload);
  // The runner ends by the same signal as the program, so a crash or a kill by the alarm shows up
  // here. The test stops at that point because an exit code has no meaning after a signal.
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal "
                                     << (WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0) << "\n"
                                     << run.errors.substr(0, 2000);
  EXPECT_EQ(WEXITSTATUS(run.status), hostile.exit_code) << run.errors.substr(0, 2000);
  EXPECT_NE(run.errors.find(hostile.message), std::string::npos) << run.errors.substr(0, 2000);
  // Compared byte for byte: a dictionary cut short, or one with an entry too many, fails as much
  // as a replaced one.
  EXPECT_EQ(read_whole(folder + "/out.dic"), hostile.written.empty() ? old_output : hostile.written);
  // If the runner wrote no figure, read_whole gives an empty text and atol gives 0, which would
  // pass the upper bound unnoticed.
  EXPECT_GT(run.peak_kilobytes, 0);
  EXPECT_LT(run.peak_kilobytes, peak_limit_kilobytes);
}

// What most import cases must write: their input holds trouble beside one good pair, 学校, and that
// pair has to come through alone.
const std::string gakko = entry_line("学校", "がっこう") + "\x1A";

// Two lines in Shift-JIS and one in UTF-8.
const std::string shift_jis_words =
    "\x93\xfa\x96{\t\x82\xc9\x82\xd9\x82\xf1\n学校\tがっこう\n\x8aw\x8dZ\t\x82\xaa\n";

// A dictionary that another program cuts to half its length while the command reads it.
const std::string shrinking = entry_line("学校", "がっこう") + entry_line("日本", "にほん") +
                              entry_line("本日", "ほんじつ") + entry_line("入口", "いりぐち") + "\x1A";

// The file is whole when the command starts and loses its end while it is read. With exit code 2
// and an empty written, the old out.dic must survive in each case. In Merge another, sound
// dictionary is read as well, and its entries must not be written without the rest. List writes no
// file, but must report the change too instead of passing off half a listing as complete.
INSTANTIATE_TEST_SUITE_P(ChangedWhileRead, DicHostile,
                         ::testing::Values(Hostile{"Merge",
                                                   {{"shrinking.dic", shrinking}, {"taro.dic", gakko}},
                                                   {"merge", "taro.dic", "shrinking.dic", "-o", "out.dic"},
                                                   2,
                                                   "cannot read shrinking.dic: it changed while it was read",
                                                   "",
                                                   SHRINK_AT_READ},
                                           Hostile{
                                               "Import",
                                               {{"shrinking.dic", shrinking}},
                                               {"import", "--from", "tsv", "shrinking.dic", "-o", "out.dic"},
                                               2,
                                               "cannot read shrinking.dic: it changed while it was read",
                                               "",
                                               SHRINK_AT_READ},
                                           Hostile{"List",
                                                   {{"shrinking.dic", shrinking}},
                                                   {"list", "shrinking.dic"},
                                                   2,
                                                   "cannot read shrinking.dic: it changed while it was read",
                                                   "",
                                                   SHRINK_AT_READ}));

// Damage to single lines is survived with exit code 0: the bad lines are left out and counted.
// Broken XML, or a file mostly in no known encoding, gives 2 and keeps the old dictionary; with
// --from the same list of 2 bad lines in 3 is read after all. The limit of 1000 pairs leaves one
// entry because the first spelling is paired with 1000 readings, of which 999 are then duplicates
// of its compound. In JmdictNoExternalEntityLoaded the entity comes out empty, so that pair falls
// to the length check, although secret.txt holds a good compound.
INSTANTIATE_TEST_SUITE_P(
    Import, DicHostile,
    ::testing::Values(
        // 13,000 spellings times 11,000 readings on one line of 200 KB.
        Hostile{"EdictManySpellings",
                {{"edict", many_spelling_edict(13000, 11000, "")}},
                {"import", "edict", "-o", "out.dic"},
                0,
                "edict:1: the entry gives more than 1000 pairs; the rest are left out\n",
                entry_line(kanji_pair(0), kana_word(0)) + "\x1A"},
        // Notes on every reading, which a reader could compare with every spelling for every pair.
        Hostile{"EdictNotedReadings",
                {{"edict", many_spelling_edict(4000, 6000, "(P)")}},
                {"import", "edict", "-o", "out.dic"},
                0,
                "read 1000 pairs, kept 1,",
                entry_line(kanji_pair(0), kana_word(0)) + "\x1A"},
        Hostile{"EdictUnclosedBrackets",
                {{"edict", "日本(" + std::string(200000, '(') + " [にほん] /(n) Japan/\n"}},
                {"import", "edict", "-o", "out.dic"},
                0,
                "edict: EDICT dictionary in UTF-8, 1 pairs\n",
                entry_line("日本", "にほん") + "\x1A"},
        Hostile{"JmdictManySpellings",
                {{"JMdict_e", many_spelling_jmdict(10000, 10000, false)}},
                {"import", "JMdict_e", "-o", "out.dic"},
                0,
                "JMdict_e:3: the entry gives more than 1000 pairs; the rest are left out\n",
                entry_line(kanji_pair(0), kana_word(0)) + "\x1A"},
        // Every reading limited to a spelling the entry lacks: a reader could compare each limit
        // with each spelling for each reading.
        Hostile{"JmdictRestrictedReadings",
                {{"JMdict_e", many_spelling_jmdict(12000, 12000, true)}},
                {"import", "JMdict_e", "-o", "out.dic"},
                0,
                "JMdict_e: JMdict XML, 0 pairs\n",
                "\x1A"},
        Hostile{"JmdictBillionLaughs",
                {{"JMdict_e", billion_laughs()}},
                {"import", "JMdict_e", "-o", "out.dic"},
                2,
                "JMdict_e: XML error at line 15: limit on input amplification factor (from DTD and entities) "
                "breached: "
                "nothing is written\n",
                ""},
        Hostile{"JmdictCutShort",
                {{"JMdict_e", jmdict(gakko_entry + gakko_entry).substr(0, 200)}},
                {"import", "JMdict_e", "-o", "out.dic"},
                2,
                "JMdict_e: XML error at line 6: unclosed token: nothing is written\n",
                ""},
        Hostile{
            "JmdictNoExternalEntityLoaded",
            {{"secret.txt", "学校"},
             {"JMdict_e", jmdict("<entry><k_ele><keb>&secret;</keb></k_ele><r_ele><reb>がっこう</reb></r_ele>"
                                 "</entry>\n" +
                                     gakko_entry,
                                 "<!ENTITY secret SYSTEM \"secret.txt\">\n")}},
            {"import", "JMdict_e", "-o", "out.dic"},
            0,
            "read 2 pairs, kept 1, dropped 1: 0 not all kanji, 1 not 2 characters,",
            gakko},
        Hostile{"SkkReadAsJmdict",
                {{"SKK-JISYO.S", ";; okuri-nasi entries.\nがっこう /学校/\n"}},
                {"import", "--from", "jmdict", "SKK-JISYO.S", "-o", "out.dic"},
                2,
                "SKK-JISYO.S: XML error at line 1: not well-formed (invalid token): nothing is written\n",
                ""},
        Hostile{
            "JmdictMarkupThatHoldsNoEntry",
            {{"JMdict_e",
              jmdict(
                  "<!-- <entry><k_ele><keb>日本</keb></k_ele><r_ele><reb>にほん</reb></r_ele></entry> -->\n"
                  "<?note <entry><k_ele><keb>本日</keb></k_ele><r_ele><reb>ほんじつ</reb></r_ele></entry> "
                  "?>\n"
                  "<entry><k_ele><keb>学校</keb></k_ele><r_ele><reb>がっこう</reb></r_ele>"
                  "<sense><gloss><![CDATA[<entry><k_ele><keb>入口</keb></k_ele><r_ele><reb>いりぐち</reb>"
                  "</r_ele></entry>]]></gloss></sense></entry>\n")}},
            {"import", "JMdict_e", "-o", "out.dic"},
            0,
            "JMdict_e: JMdict XML, 1 pairs\n",
            gakko},
        Hostile{
            "JmdictReferencesAndEntities",
            {{"JMdict_e",
              jmdict("<entry><k_ele><keb>&#x5B66;&#26657;</keb></k_ele><r_ele><reb>がっこう</reb></r_ele></"
                     "entry>\n"
                     "<entry><k_ele><keb>&nh;</keb></k_ele><r_ele><reb>に&#x307B;ん</reb></r_ele></entry>\n",
                     "<!ENTITY nh \"日本\">\n")}},
            {"import", "JMdict_e", "-o", "out.dic"},
            0,
            "JMdict_e: JMdict XML, 2 pairs\n",
            entry_line("学校", "がっこう") + entry_line("日本", "にほん") + "\x1A"},
        Hostile{"JmdictTagsAsXmlWritesThem",
                {{"JMdict_e", jmdict("<entry id=\"1\"><k_ele ><keb\n>学校</keb ></k_ele>"
                                     "<r_ele><reb>まなびや</reb><re_nokanji /></r_ele>"
                                     "<r_ele kind='x'><reb>がっこう</reb></r_ele></entry>\n")}},
                {"import", "JMdict_e", "-o", "out.dic"},
                0,
                "JMdict_e: JMdict XML, 1 pairs\n",
                gakko},
        Hostile{"JmdictInUtf16",
                {{"JMdict_e", encoded(jmdict(gakko_entry, "", "UTF-16"), "UTF-16")}},
                {"import", "JMdict_e", "-o", "out.dic"},
                0,
                "JMdict_e: JMdict XML, 1 pairs\n",
                gakko},
        Hostile{"JmdictInEucJp",
                {{"JMdict_e", encoded(jmdict(gakko_entry, "", "EUC-JP"), "EUC-JP")}},
                {"import", "JMdict_e", "-o", "out.dic"},
                0,
                "JMdict_e: JMdict XML, 1 pairs\n",
                gakko},
        Hostile{"EdictOneStrayByte",
                {{"edict", "日本 [にほん] /(n) Japan\xff/\n学校 [がっこう] /(n) school/\n"}},
                {"import", "edict", "-o", "out.dic"},
                0,
                "edict: 1 of 2 lines are not valid UTF-8 and are left out (the first: line 1)\n",
                gakko},
        Hostile{
            "SkkDeclaredOnLineTwoWithoutASpace",
            {{"SKK-JISYO.S",
              ";; -*- mode: fundamental -*-\n;; coding:utf-8\n;; okuri-nasi entries.\nがっこう /学校/\n"}},
            {"import", "SKK-JISYO.S", "-o", "out.dic"},
            0,
            "SKK-JISYO.S: SKK dictionary in UTF-8, 1 pairs\n",
            gakko},
        Hostile{"SkkUndeclaredUtf8",
                {{"SKK-JISYO.S", ";; okuri-nasi entries.\nがっこう /学校/\n"}},
                {"import", "SKK-JISYO.S", "-o", "out.dic"},
                0,
                "SKK-JISYO.S: SKK dictionary in UTF-8, 1 pairs\n",
                gakko},
        Hostile{"TabListWithAByteOrderMark",
                {{"words.txt", "\xEF\xBB\xBF学校\tがっこう\n"}},
                {"import", "words.txt", "-o", "out.dic"},
                0,
                "read 1 pairs, kept 1,",
                gakko},
        Hostile{"TabListInUtf16",
                {{"words.txt", encoded("学校\tがっこう\r\n", "UTF-16")}},
                {"import", "words.txt", "-o", "out.dic"},
                0,
                "words.txt: tab-separated list in UTF-16",
                gakko},
        // 日本 in overlong four-byte forms.
        Hostile{"OverlongUtf8",
                {{"words.txt", "\xf0\x86\x97\xa5\xf0\x86\x9c\xac\tにほん\n学校\tがっこう\n"}},
                {"import", "words.txt", "-o", "out.dic"},
                0,
                "words.txt: 1 of 2 lines are not valid UTF-8 and are left out (the first: line 1)\n",
                gakko},
        // Shift-JIS, which import does not read: most lines decode as neither UTF-8 nor EUC-JP.
        Hostile{"MostLinesInNoEncoding",
                {{"words.txt", shift_jis_words}},
                {"import", "words.txt", "-o", "out.dic"},
                2,
                "words.txt: most of its lines are in no encoding it could be in",
                ""},
        Hostile{"MostLinesInNoEncodingWithFrom",
                {{"words.txt", shift_jis_words}},
                {"import", "--from", "tsv", "words.txt", "-o", "out.dic"},
                0,
                "words.txt: 2 of 3 lines are not valid UTF-8 and are left out (the first: line 1)\n",
                gakko}));

}  // namespace
