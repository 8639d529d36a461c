// The utility's usage: on standard error for a mistaken command line, on standard output in the
// terminal's language for --help.
#include <algorithm>
#include <cstdio>

#include "console_text.h"
#include "dic.h"
#include "messages.h"
#include "platform/desktop/terminal_language.h"

namespace dic {
namespace {

// Some facts here are written out by hand and must follow the code: the default of 2 repeats
// Import::max_chars, and --from covers only later SOURCEs because import_command stores the
// current format with each one.
constexpr const char* english_usage =
    "usage: mojitsunagi-dic list FILE\n"
    "       mojitsunagi-dic check FILE [/M n]\n"
    "       mojitsunagi-dic next KANJI FILE [/M n]\n"
    "       mojitsunagi-dic stats FILE [/M n] [--top K] [--tsv]\n"
    "       mojitsunagi-dic import [--max N] [--names] [--from FORMAT] [-o FILE] SOURCE...\n"
    "       mojitsunagi-dic merge FILE... -o OUT\n"
    "       mojitsunagi-dic --help | --version\n"
    "SOURCE: compound<TAB>reading lines, an SKK dictionary, an EDICT dictionary (UTF-8, EUC-JP or\n"
    "UTF-16 each) or JMdict XML; FORMAT (tsv, skk, edict, jmdict or auto) names the format of the\n"
    "SOURCEs after it, detected when not given. --names keeps entries marked as proper names.\n"
    "n, N: the longest compound in kanji, 2 to 9 (the game's /M option; 2 without it).\n"
    "K: rows in each list of stats (10 without it; 0 for all).\n";

// Says the same as english_usage, so a changed option needs both. Continuation lines are indented
// by eight columns, the width of the Japanese heading, not seven.
constexpr const char* japanese_usage =
    "使い方: mojitsunagi-dic list ファイル\n"
    "        mojitsunagi-dic check ファイル [/M n]\n"
    "        mojitsunagi-dic next 漢字 ファイル [/M n]\n"
    "        mojitsunagi-dic stats ファイル [/M n] [--top K] [--tsv]\n"
    "        mojitsunagi-dic import [--max N] [--names] [--from 形式] [-o ファイル] 元の辞書...\n"
    "        mojitsunagi-dic merge ファイル... -o 出力\n"
    "        mojitsunagi-dic --help | --version\n"
    "元の辞書: 熟語<TAB>よみ の行、SKK 辞書、EDICT 辞書 (どれも UTF-8、EUC-JP、UTF-16)、\n"
    "JMdict の XML。形式 (tsv、skk、edict、jmdict、auto) はそのあとの元の辞書の形式で、\n"
    "指定しなければ中身から判断します。--names を付けると固有名詞の印がある項目も取り込みます。\n"
    "n、N: 熟語の最大の文字数、2〜9 (ゲームの /M オプション。指定しなければ 2)。\n"
    "K: stats の各一覧の行数 (指定しなければ 10、0 ですべて)。\n";

}  // namespace

// Returns the exit status, so a command can end with return usage().
int usage() {
  // Passed as an argument, not as the format, so a percent sign added to the text stays literal.
  say("%s", english_usage);
  return 2;
}

// Returns the exit status once it has answered, or -1 when neither option is given. The options
// count at any position, so "import --help" prints the help too.
int answer_help_or_version(const Arguments& arguments) {
  auto given = [&arguments](const char* option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
  };
  if (given("--help")) {
    write_text(stdout, platform::terminal_is_japanese() ? japanese_usage : english_usage);
  } else if (given("--version")) {
    std::printf("mojitsunagi-dic %s\n", MOJITSUNAGI_VERSION);
  } else {
    return -1;
  }
  // Buffered output may fail only when flushed, for example on a full disk; that gives 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace dic
