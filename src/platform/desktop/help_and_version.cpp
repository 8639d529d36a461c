// The two options every desktop program answers, beside the game's own /F and /M.
#include "platform/desktop/help_and_version.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/desktop/desktop_start.h"
#include "platform/desktop/terminal_language.h"
#include "platform/machine/detail/host_text.h"

namespace platform {
namespace {

// The usage in English, for every terminal language but Japanese: the options, the system's own
// after them, the rest, and where the menu's entry plays.
constexpr const char* english_options = R"(Usage: mojitsunagi [/Fname] [/Mn]
       mojitsunagi --help | --version
Kanji-compound shiritori against a computer that learns every compound you play.

Options (the letter in either case):
  /Fname      play the shared dictionary from the file "name" (1 to 12 bytes)
              instead of wordlink.dic
  /Mn         allow compounds of up to n kanji (n from 2 to 9, 2 by default)
  --help      show this help and exit
  --version   show the version and exit
)";
// Begins without a blank line because the text before it ends inside the list of options: where
// desktop.options is empty it follows --version directly, and on Windows --data-folder comes
// between.
constexpr const char* english_rest = R"(Any other argument is ignored.

Files, in the current folder:
  wordlink.dic   the shared dictionary ("みんなのデータ")
  NAME.dic       a player's own dictionary ("自分用のデータ"), named after the player
A missing dictionary is created with five compounds; what the computer learns is
appended to it. Shift-JIS text, one "compound","reading" pair a line.

Keys:
  F11, Alt+Enter     full screen on and off
  F12, PrintScreen   save the screen as a PNG in your pictures folder
  closing the window saves what the computer learned and quits
The game is played with the mouse; compounds are typed through the desktop's
input method.
)";

// The same usage for a Japanese terminal.
constexpr const char* japanese_options = R"(使い方: mojitsunagi [/Fファイル名] [/Mn]
        mojitsunagi --help | --version
熟語しりとり。コンピューターは、あなたが使った熟語をすべて覚えます。

オプション (英字は大文字でも小文字でも):
  /Fファイル名  みんなのデータを wordlink.dic の代わりにこのファイル
                (1〜12バイト) から読みます
  /Mn           n 文字までの熟語を使えます (n は 2〜9、ふつうは 2)
  --help        この説明を表示して終わります
  --version     版を表示して終わります
)";
// Goes with japanese_options: one flag picks both halves, and one desktop_usage text is put
// between them, so a change to the order of the parts has to be made in both languages.
constexpr const char* japanese_rest = R"(ほかの引数は無視します。

ファイル (今いるフォルダーにあります):
  wordlink.dic   みんなのデータ
  名前.dic       自分用のデータ (プレイヤーの名前が付きます)
辞書がなければ五つの熟語で作ります。コンピューターが覚えた熟語は、
そのあとに書き足します。シフトJISのテキストで、一行に "熟語","よみ" が一組です。

キー:
  F11、Alt+Enter     全画面表示の切り替え
  F12、PrintScreen   画面を PNG にしてピクチャフォルダーに保存
  ウィンドウを閉じると、覚えた熟語を保存して終わります
マウスで遊び、熟語はデスクトップの入力メソッドで入力します。
)";

}  // namespace

int answer_help_or_version(int argc, char** argv) {
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    // The whole argument is compared, so --helpme or --HELP does not match. The || keeps an
    // earlier match, so a later argument cannot clear it.
    help = help || std::strcmp(argv[i], "--help") == 0;
    version = version || std::strcmp(argv[i], "--version") == 0;
  }
  std::string text;
  // With both options given, in either order, help wins and the version is not printed.
  if (help) {
    // Asked for the usage alone, since the version line has no words to translate.
    const bool japanese = terminal_is_japanese();
    const DesktopUsage desktop = desktop_usage(japanese);
    // The first piece is made a std::string because two plain char pointers cannot be added. Each
    // piece ends its own last line, so they join without separators.
    text = std::string(japanese ? japanese_options : english_options) + desktop.options +
           (japanese ? japanese_rest : english_rest) + desktop.menu_folder;
  } else if (version) {
    text = std::string("mojitsunagi ") + MOJITSUNAGI_VERSION + "\n";
  } else {
    // Nothing has been written by now, and -1 cannot be mistaken for the exit codes 0 and 1.
    return -1;
  }
  return write_host_text(stdout, text) ? 0 : 1;
}

}  // namespace platform
