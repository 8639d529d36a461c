#include <gtest/gtest.h>

#include <string>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/text/encoding.h"
#include "shell/name_entry.h"
#include "shell/state.h"
#include "support/play_story.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"

namespace {

using play_story::message_lines;
using scenario::Outcome;
using scenario::Story;

// Runs the name entry alone over a screen of colour 12 and reports both names, in UTF-8, as
// "player_name" and "dictionary_file_name".
void run_name_entry() {
  scenario::open_screen();
  platform::fep_open();
  platform::draw_box({0, 0, 639, 399, 12, platform::box_rectangle, platform::box_filled, 12});
  shell::enter_player_name();
  scenario::report("player_name", platform::sjis_to_utf8(shell::player_name.data()));
  scenario::report("dictionary_file_name", platform::sjis_to_utf8(words::dictionary_file_name.data()));
}

struct NameCase {
  std::string typed;  // UTF-8, typed through the input method
  int lone_byte;      // a byte typed on its own after the text (0: none)
  std::string name;   // player_name afterwards; "ok" when the line was refused and "ok" taken next
  std::string file;   // dictionary_file_name afterwards
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
  return out << c.typed << " +" << c.lone_byte;
}

class NameEntry : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameEntry, TakesOrRefusesTheLine) {
  const NameCase& c = GetParam();
  Story story;
  if (!c.typed.empty()) story.type(c.typed);
  if (c.lone_byte != 0) story.key(c.lone_byte);
  story.key(platform::enter_key).line("ok");
  Outcome outcome = scenario::run(story, run_name_entry);
  ASSERT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.reported("player_name"), c.name);
  EXPECT_EQ(outcome.reported("dictionary_file_name"), c.file);
}

const char* const refused = "ok";
const char* const refused_file = "ok.dic";

INSTANTIATE_TEST_SUITE_P(
    Table, NameEntry,
    ::testing::Values(NameCase{"たろう", 0, "たろう", "たろう.dic"},
                      NameCase{"たろう様", 0, "たろう様", "たろう様.dic"},
                      NameCase{"たろうさま", 0, refused, refused_file},
                      NameCase{"abcd", 0, "abcd", "abcd.dic"}, NameCase{"abcde", 0, refused, refused_file},
                      NameCase{"ｱｲｳｴ", 0, "ｱｲｳｴ", "ｱｲｳｴ.dic"}, NameCase{"", 0, "あなた　", "wordlink.dic"},
                      // More than the 19 bytes of the line: the rest is discarded and the line refused.
                      NameCase{"abcdefghijklmnopqrstuvwxyz", 0, refused, refused_file},
                      NameCase{"a/b", 0, refused, refused_file}, NameCase{"a\\b", 0, refused, refused_file},
                      NameCase{"c:", 0, refused, refused_file},
                      // Characters that Shift-JIS lacks would each become "?" and share one file; a
                      // "?" typed as itself is a character like any other.
                      NameCase{"😀", 0, refused, refused_file}, NameCase{"한", 0, refused, refused_file},
                      NameCase{"𠮷田", 0, refused, refused_file}, NameCase{"a?", 0, "a?", "a?.dic"},
                      // 表 and ソ end in the byte of "\", as the second byte of the character.
                      NameCase{"表", 0, "表", "表.dic"}, NameCase{"ソ", 0, "ソ", "ソ.dic"},
                      // A lead byte left alone is not counted, but four characters and it do not fit.
                      NameCase{"あいうえ", 0x88, refused, refused_file},
                      NameCase{"", 0x88, "あなた　", "wordlink.dic"}));

TEST(NameEntry, PromptsInTheFieldAndLeavesTheScreenAsItFoundIt) {
  Story story;
  story.type("たろうさま").snapshot("typing").key(platform::enter_key).snapshot("again").line("たろう");
  Outcome outcome = scenario::run(story, run_name_entry);
  ASSERT_EQ(outcome.exit_code, 0);
  const scenario::Screen& typing = outcome.snapshots.at("typing");
  EXPECT_EQ(typing.speech(), message_lines(24));
  EXPECT_EQ(typing.text(30, 15, 10), "たろうさま");
  EXPECT_EQ(typing.cell(30, 15).colour, platform::console_colour_to_palette(6));
  EXPECT_TRUE(typing.conversion_on);
  EXPECT_TRUE(typing.cursor_on);
  const scenario::Screen& again = outcome.snapshots.at("again");
  EXPECT_EQ(again.row(15), "") << "a refused name is erased before the prompt comes again";
  EXPECT_EQ(again.text_column, 30);
  EXPECT_EQ(again.speech(), message_lines(24));
  EXPECT_EQ(outcome.screen.row(15), "");
  EXPECT_FALSE(outcome.screen.conversion_on);
  EXPECT_FALSE(outcome.screen.cursor_on);
  for (int y = 192; y <= 272; ++y) {
    for (int x = 180; x <= 420; ++x) ASSERT_EQ(outcome.screen.pixel(x, y), 12) << x << ", " << y;
  }
}

}  // namespace
