/*
 * Holds the wording of the opponent's messages and lays it out as one flat block of bytes while
 * compiling. The lines are first gathered as separate strings by message and line;
 * build_speech_table then copies each into a fixed-size cell, and the result initialises
 * speech_table. Readers such as message() find a text by arithmetic alone, so the order of the
 * messages is part of the interface: inserting or moving one changes what every later number
 * shows.
 */
#include <array>
#include <cstddef>

#include "platform/text/sjis_literal.h"
#include "widgets/speech.h"

namespace widgets {
namespace {

// Written in UTF-8 here and turned into Shift-JIS when compiled. Every message has the line
// widths 20, 22, 22, 20, 20 bytes, so each one covers the one shown before it completely.
constexpr const char* speech_lines[message_count][lines_per_message] = {
    // 0
    {"よーし！　いよいよ　"_sj, "　　　　　　　　　　　"_sj, "勝負をはじめるんだね　"_sj,
     "　　　　　　　　　　"_sj, "本気でいくぞ　　　　"_sj},
    // 1
    {"　　　えっ！　　　　"_sj, "　　　　　　　　　　　"_sj, "　もうやめるの？　　　"_sj,
     "　　　　　　　　　　"_sj, "　またあそんでね　　"_sj},
    // 2
    {"わーい！　ことばを　"_sj, "　　　　　　　　　　　"_sj, "おしえてくれるんだね　"_sj,
     "　　　　　　　　　　"_sj, "でも、うそはいやだよ"_sj},
    // 3
    {"何をするのかを　　　"_sj, "　　　　　　　　　　　"_sj, "マウスで選んでね　　　"_sj,
     "　　　　　　　　　　"_sj, "左のボタンを押してね"_sj},
    // 4
    {"今準備をしているから"_sj, "　　　　　　　　　　　"_sj, "ちょっと待ってね　　　"_sj,
     "　　　　　　　　　　"_sj, "何もさわらないでね　"_sj},
    // 5
    {"よーし！　それじゃ　"_sj, "　　　　　　　　　　　"_sj, "こんなのでどうだ　　　"_sj,
     "　　　　　　　　　　"_sj, "まじめにこたえてよ　"_sj},
    // 6
    {"今考えているから　　"_sj, "　　　　　　　　　　　"_sj, "　ちょっとまってね　　"_sj,
     "　　　　　　　　　　"_sj, "あわてないあわてない"_sj},
    // 7
    {"　うーん！　ざんねん"_sj, "ぼくのまけです　　　　"_sj, "あなた強いねぇ (;_;)　"_sj,
     "　マウスのボタンを　"_sj, "　　おしてね。　　　"_sj},
    // 8
    {"　☆やったぁ！☆　　"_sj, "しりとりになってないよ"_sj, "ぼくのかちだぁv(^_^)v "_sj,
     "　マウスのボタンを　"_sj, "　　おしてね。　　　"_sj},
    // 9
    {"　☆やったぁ！☆　　"_sj, "それって、前にでたよ　"_sj, "ぼくのかちだぁv(^_^)v "_sj,
     "　マウスのボタンを　"_sj, "　　おしてね。　　　"_sj},
    // 10
    {"今、あなたの答えた　"_sj, "　　　　　　　　　　　"_sj, "じゅくごに続くことばを"_sj,
     "　　　　　　　　　　"_sj, "　おしえてください。"_sj},
    // 11
    {"　　☆だめだよ☆　　"_sj, "　　　　　　　　　　　"_sj, "ちゃんと正しいことばを"_sj,
     "　　　　　　　　　　"_sj, "　おしえてよ。　　　"_sj},
    // 12
    {"　　ごめんね！　　　"_sj, "そのことばは、もう知っ"_sj, "てるから、他のことばを"_sj,
     "おしえてくださいな　"_sj, "　本当にゴメンネ。　"_sj},
    // 13
    {"　あの・・・もう・・"_sj, "そのことばは、知ってる"_sj, "んだ。本当にごめんね。"_sj,
     "　マウスのボタンを　"_sj, "　　おしてね。　　　"_sj},
    // 14
    {"　　☆だめだよ☆　　"_sj, "　　　　　　　　　　　"_sj, "ちゃんと漢字でいれてく"_sj,
     "　　　　　　　　　　"_sj, "れなくちゃ。　　　　"_sj},
    // 15
    {"　　☆だめだよ☆　　"_sj, "　　　　　　　　　　　"_sj, "よみがなは、ひらがな　"_sj,
     "　　　　　　　　　　"_sj, "だけでいれてよ。　　"_sj},
    // 16
    {"　　☆だめだよ☆　　"_sj, "　　　　　　　　　　　"_sj, "よみがなを、しっかりと"_sj,
     "　　　　　　　　　　"_sj, "おしえてくれなきゃ。"_sj},
    // 17
    {"　　☆だめだよ☆　　"_sj, "このしりとりじゅくごの"_sj, "じゅくごの文字の数は　"_sj,
     "２個だけなんだから、"_sj, "ちゃんといれてよ。　"_sj},
    // 18
    {"　　☆だめだよ☆　　"_sj, "じゅくごの文字の数は、"_sj, "２　個から　　　個まで"_sj,
     "なんだからね。だから"_sj, "ちゃんといれてよ。　"_sj},
    // 19
    {"　　☆だめだよ☆　　"_sj, "じゅくごなんだからね。"_sj, "文字の数は１個じゃだめ"_sj,
     "でしょ。　だから、　"_sj, "ちゃんといれてよ。　"_sj},
    // 20
    {"さぁ、次はよみがなを"_sj, "　　　　　　　　　　　"_sj, "ちゃんとひらがなだけで"_sj,
     "　　　　　　　　　　"_sj, "いれてね。　　　　　"_sj},
    // 21
    {"さぁ、どのデータで　"_sj, "勝負する。　　　　　　"_sj, "マウスで選んで、　　　"_sj,
     "マウスの左ボタンを　"_sj, "おしてね。　　　　　"_sj},
    // 22
    {"　みんなのデータを　"_sj, "　　　　　　　　　　　"_sj, "使うんだね。　　　　　"_sj,
     "　　　　　　　　　　"_sj, "きっと手ごわいぞ。　"_sj},
    // 23
    {"　自分用のデータを　"_sj, "　　　　　　　　　　　"_sj, "使うんだね。　　　　　"_sj,
     "　　　　　　　　　　"_sj, "がんばって強くしてね"_sj},
    // 24
    {"　あなたの名前を　　"_sj, "教えて下さい。　　　　"_sj, "名前は４文字までだから"_sj,
     "気をつけてね。　　　"_sj, "～様も使っていいよ。"_sj},
    // 25
    {"えっ！　ほんとうに　"_sj, "やめちゃうの？　　　　"_sj, "マウスで選んで、　　　"_sj,
     "マウスの左ボタンを　"_sj, "おしてね。　　　　　"_sj},
    // 26
    {"　よーし！あいてが　"_sj, "　　　　　　　　　　　"_sj, "かわるんだね。　　　　"_sj,
     "　　　　　　　　　　"_sj, "どーんと　こい。　　"_sj},
    // 27
    {"　えぇー！あらまぁ　"_sj, "　　　　　　　　　　　"_sj, "ほんとうにやめちゃうの"_sj,
     "　　　　　　　　　　"_sj, "にげるんだね。ふふん"_sj},
};

// Runs in constant evaluation, because its result initialises a constexpr object; an index outside
// the table would therefore stop the build instead of writing past the array.
constexpr std::array<char, speech_table_bytes> build_speech_table() {
  // The empty braces zero all 5600 bytes. The copy below relies on this, as it writes neither a
  // terminator nor padding.
  std::array<char, speech_table_bytes> table{};
  for (std::size_t n = 0; n < message_count; ++n) {
    for (std::size_t k = 0; k < lines_per_message; ++k) {
      const char* line = speech_lines[n][k];
      std::size_t at = (n * lines_per_message + k) * speech_cell_bytes;
      // The zero that ends the string is not copied; a 22-byte line leaves 18 zero bytes behind
      // it. A line may have at most 39 bytes: with 40 it would have no zero of its own and would
      // run on into the next cell.
      for (std::size_t i = 0; line[i] != 0; ++i) table[at + i] = line[i];
    }
  }
  return table;
}

}  // namespace

// The extern declaration in speech.h gives this constant external linkage. Without that include,
// constexpr would make it local to this source file, and message() could not link to it.
constexpr std::array<char, speech_table_bytes> speech_table = build_speech_table();

}  // namespace widgets
