/*
 * Checks the computer's side of a word-chain game: which compound it answers or opens with, what
 * it learns from the player, and what it marks as played. The game state is global: the linked
 * list behind word_list, and saved_count, which says how many entries from the front may be drawn
 * as answers. A test on the list fills it, sets saved_count and calls prepare_game, then seeds the
 * generator and plays; both globals must be emptied afterwards, or the next test inherits them.
 * The last tests run in a scenario and look at the screen and the saved file.
 */
#include "rules/computer_answer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/random.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "support/default_dictionary.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"
#include "words/word_list.h"

namespace {

using scenario::sjis;
using words::saved_count;
using words::word_list;
using words::WordEntry;

// UTF-8 pairs of compound and reading. Several tests rely on their order: 日本, 本日, 本当, 当日, 入口.
const std::vector<std::pair<std::string, std::string>>& five_defaults = default_dictionary::entries;

WordEntry* find(const std::string& utf8) {
  const std::string compound = sjis(utf8);
  for (WordEntry* entry = word_list.next; entry != nullptr; entry = entry->next) {
    if (compound == entry->compound) return entry;
  }
  return nullptr;
}

std::vector<std::string> list_compounds() {
  std::vector<std::string> out;
  for (const WordEntry* entry = word_list.next; entry != nullptr; entry = entry->next)
    out.emplace_back(entry->compound);
  return out;
}

// A 256-byte game buffer with a guard behind it that nothing may touch.
struct Buffer {
  char bytes[rules::text_buffer_bytes + 64];
  // The fill holds no zero, so text() may be called only after the game has written a terminated
  // text. An 'X' still in the first byte shows that nothing was written.
  Buffer() { std::memset(bytes, 'X', sizeof bytes); }
  std::string text() const { return bytes; }
  bool guard_intact() const {
    for (std::size_t i = rules::text_buffer_bytes; i < sizeof bytes; ++i) {
      if (bytes[i] != 'X') return false;
    }
    return true;
  }
};

// The word list of a new dictionary, as after load_dictionary and prepare_game.
class FiveDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    WordEntry* place = &word_list;
    for (const auto& [compound, reading] : five_defaults) {
      // insert_after returns the new entry; moving place along with it keeps the list in file
      // order, where inserting behind the head each time would reverse it.
      place = words::insert_after(place, sjis(compound).c_str(), sjis(reading).c_str());
    }
    saved_count = five_defaults.size();
    rules::prepare_game();
  }
  void TearDown() override {
    words::clear_list(&word_list);
    saved_count = 0;
  }
  // The computer's answer to the player's compound, as UTF-8 compound, or "no answer".
  std::string answer(const std::string& player_compound, const std::string& player_reading = "よみ") {
    rules::TurnResult code = rules::computer_answer(
        sjis(player_compound).c_str(), sjis(player_reading).c_str(), compound.bytes, reading.bytes);
    if (code == rules::no_answer) return "no answer";
    EXPECT_EQ(code, rules::play_goes_on);
    // These are the bytes the game wrote, in Shift-JIS, so callers compare them with sjis(...).
    return compound.text();
  }
  Buffer compound;
  Buffer reading;
};

// 日本 and the first byte of 日: what a damaged file can hold.
const char broken_japan[] = {"日本"_sj[0], "日本"_sj[1], "日本"_sj[2], "日本"_sj[3], "日本"_sj[0], 0};

struct ChainCase {
  const char* compound;
  const char* previous;
  rules::TurnResult expected;
};

class Chain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chain, FirstCharacterMustBeThePreviousLastOne) {
  const ChainCase& c = GetParam();
  EXPECT_EQ(rules::breaks_chain(c.compound, c.previous), c.expected);
}

// An empty text on either side has no character to match and breaks the chain. Letters are
// compared with their case: "ab" follows "ba" but not "bA".
INSTANTIATE_TEST_SUITE_P(
    Cases, Chain,
    ::testing::Values(ChainCase{"本日"_sj, "日本"_sj, rules::play_goes_on},
                      ChainCase{"本当"_sj, "日本"_sj, rules::play_goes_on},
                      ChainCase{"日本"_sj, "日本"_sj, rules::chain_broken},
                      ChainCase{"", "日本"_sj, rules::chain_broken},
                      ChainCase{"日本"_sj, "", rules::chain_broken},
                      // 日 and 入 share their first byte; the whole character is compared.
                      ChainCase{"入口"_sj, "本日"_sj, rules::chain_broken},
                      // A lead byte before the zero is no character; a previous of only that has none.
                      ChainCase{"本日"_sj, broken_japan, rules::play_goes_on},
                      ChainCase{"日本"_sj, broken_japan + 4, rules::chain_broken},
                      ChainCase{"ab", "ba", rules::play_goes_on},
                      ChainCase{"ab", "bA", rules::chain_broken}));

TEST_F(FiveDefaults, RepeatAndKnownTestsLookAtTheWholeListAndTheChainComesFirst) {
  // already_played counts only entries with this mark, while already_known finds 本当 below without
  // one.
  find("本日")->used = 1;
  EXPECT_EQ(rules::already_played("本日"_sj), rules::compound_repeated);
  EXPECT_EQ(rules::already_played("本当"_sj), rules::play_goes_on);
  EXPECT_EQ(rules::already_known("本当"_sj), rules::compound_repeated);
  EXPECT_EQ(rules::already_known("本気"_sj), rules::play_goes_on);
  EXPECT_EQ(rules::check_player_compound("本日"_sj, "日本"_sj), rules::compound_repeated);
  EXPECT_EQ(rules::check_player_compound("本当"_sj, "日本"_sj), rules::play_goes_on);
  EXPECT_EQ(rules::check_player_compound("本日"_sj, "入口"_sj), rules::chain_broken)
      << "played and breaking: the chain decides";
  EXPECT_EQ(rules::check_taught_compound("本当"_sj, "日本"_sj), rules::compound_repeated);
  EXPECT_EQ(rules::check_taught_compound("当日"_sj, "日本"_sj), rules::chain_broken)
      << "known and breaking: the chain decides";
  EXPECT_EQ(rules::check_taught_compound("本気"_sj, "日本"_sj), rules::play_goes_on);
}

TEST_F(FiveDefaults, NothingBeginsWithTheLastKanjiOfIriguchi) {
  EXPECT_EQ(answer("入口"), "no answer");
  EXPECT_EQ(compound.bytes[0], 'X') << "buffers untouched";
  EXPECT_EQ(reading.bytes[0], 'X');
  // 入口 is already among the saved entries, so the existing entry is marked and none is inserted.
  EXPECT_EQ(find("入口")->used, 1) << "the player's compound is marked played";
}

TEST_F(FiveDefaults, OneCandidateIsTheAnswerWhateverIsDrawn) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    platform::random_seed(seed);
    // Clears the marks of the previous pass; 当日 would otherwise still count as played and leave no
    // answer.
    rules::prepare_game();
    find("日本")->used = 1;
    ASSERT_EQ(answer("本当"), sjis("当日")) << "seed " << seed;
    EXPECT_EQ(reading.text(), sjis("とうじつ"));
    EXPECT_EQ(find("当日")->used, 1);
    EXPECT_EQ(find("本当")->used, 1);
  }
}

TEST_F(FiveDefaults, TheDrawCountsBackFromTheLastCandidateInListOrder) {
  std::set<std::string> seen;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    platform::random_seed(seed);
    // Draws once to learn the number, then seeds again so that computer_answer draws the same one.
    // With r = 4, k is 4 % 2 + 1 = 1, the last candidate 本当; with r = 7, k is 2, which is 本日.
    int r = platform::random_draw();
    platform::random_seed(seed);
    rules::prepare_game();
    // Candidates for 日本 in list order: 本日, 本当; the draw k counts from the last of them.
    std::string expected = sjis(r % 2 + 1 == 1 ? "本当" : "本日");
    ASSERT_EQ(answer("日本"), expected) << "seed " << seed;
    EXPECT_EQ(rules::already_played(expected.c_str()), rules::compound_repeated);
    seen.insert(expected);
  }
  // Both answers must have come up, or the loop would have tested only one end of the count.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FiveDefaults, ThePlayersCompoundIsNeverItsOwnCandidate) {
  words::insert_after(find("入口"), "日日"_sj, "ひび"_sj);
  // Brings 日日 into the saved part. It begins with its own last character, so only the mark set
  // before the candidates are gathered keeps it out, and 日本 is left as the sole answer.
  saved_count = 6;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    platform::random_seed(seed);
    rules::prepare_game();
    ASSERT_EQ(answer("日日"), sjis("日本")) << "seed " << seed;
  }
}

TEST_F(FiveDefaults, ANewCompoundIsLearnedBehindTheSavedPartAndIsNoCandidateInTheSameGame) {
  EXPECT_EQ(answer("本棚", "ほんだな"), "no answer");
  WordEntry* learned = find("本棚");
  ASSERT_NE(learned, nullptr);
  EXPECT_EQ(learned->used, 1);
  // 入口 is the fifth and last saved entry, so the new one stands directly behind the saved part.
  EXPECT_EQ(learned->prev, find("入口"));
  EXPECT_EQ(std::string(learned->reading), sjis("ほんだな"));
  EXPECT_EQ(saved_count, 5u);
  // With the mark gone, 本棚 would fit after 日本; only its place beyond saved_count now keeps it from
  // being drawn.
  learned->used = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    platform::random_seed(seed);
    EXPECT_NE(answer("日本"), sjis("本棚")) << "seed " << seed;
    // Frees both candidates for the next pass. Without this they would be used up after two
    // passes, and "no answer" would satisfy the check without testing anything.
    find("本日")->used = 0;
    find("本当")->used = 0;
  }
}

TEST_F(FiveDefaults, LearnedEntriesStandInReverseOrderOfPlaying) {
  answer("本気", "ほんき");
  answer("気分", "きぶん");
  std::vector<std::string> expected;
  // Each learned compound goes directly behind the last saved entry and pushes earlier ones back,
  // so 気分, played second, stands before 本気.
  for (const char* c : {"日本", "本日", "本当", "当日", "入口", "気分", "本気"}) expected.push_back(sjis(c));
  EXPECT_EQ(list_compounds(), expected);
}

TEST_F(FiveDefaults, PrepareGameClearsTheMarksAndLeavesUnsavedEntriesPending) {
  answer("本気", "ほんき");
  rules::prepare_game();
  EXPECT_EQ(saved_count, 5u) << "本気 is not in the file until a save writes it";
  // The walk covers the whole list, so the mark on 本気 behind the saved part must be cleared too.
  for (const WordEntry* entry = word_list.next; entry != nullptr; entry = entry->next)
    EXPECT_EQ(entry->used, 0);
}

TEST_F(FiveDefaults, TheOpeningIsTheDrawnEntryAndIsMarked) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    platform::random_seed(seed);
    // The opening is counted from zero: a draw of 12 gives 12 % 5 = 2, which is 本当. Seeding again
    // below lets choose_opening repeat this draw.
    std::size_t n = static_cast<std::size_t>(platform::random_draw()) % 5;
    platform::random_seed(seed);
    rules::prepare_game();
    ASSERT_EQ(rules::choose_opening(compound.bytes, reading.bytes), rules::play_goes_on);
    EXPECT_EQ(compound.text(), sjis(five_defaults[n].first));
    EXPECT_EQ(reading.text(), sjis(five_defaults[n].second));
    EXPECT_EQ(find(five_defaults[n].first)->used, 1);
  }
}

// Adds no entries of its own, so it needs the list and saved_count to have been left empty by the
// tests before it.
TEST(Opening, AnEmptyDictionaryHasNoOpeningAndLeavesTheBuffers) {
  rules::prepare_game();
  Buffer compound;
  Buffer reading;
  EXPECT_EQ(rules::choose_opening(compound.bytes, reading.bytes), rules::no_answer);
  EXPECT_EQ(compound.bytes[0], 'X');
  EXPECT_EQ(reading.bytes[0], 'X');
}

TEST(Opening, AnOverlongEntryIsCutAtACharacterAndNeverRunsPastTheBuffer) {
  std::string compound_text;
  for (int i = 0; i < 150; ++i) compound_text += "日"_sj;
  std::string reading_text(400, 'a');
  words::insert_after(&word_list, compound_text.c_str(), reading_text.c_str());
  saved_count = 1;
  rules::prepare_game();
  Buffer compound;
  Buffer reading;
  EXPECT_EQ(rules::choose_opening(compound.bytes, reading.bytes), rules::play_goes_on);
  // 150 characters make 300 bytes, and the buffer holds 255 and a zero. 255 would split a two-byte
  // character, so the copy stops after 127 of them, at 254; the one-byte reading fills all 255.
  EXPECT_EQ(compound.text(), compound_text.substr(0, 254));
  EXPECT_EQ(reading.text(), reading_text.substr(0, 255));
  EXPECT_TRUE(compound.guard_intact());
  EXPECT_TRUE(reading.guard_intact());
  words::clear_list(&word_list);
  saved_count = 0;
}

TEST(LargeDictionary, CountsAndWalksPastSixteenBits) {
  // More than 16 bits can count: a 16-bit counter would wrap to 70000 - 65536 = 4464.
  constexpr std::size_t entries = 70000;
  WordEntry* place = &word_list;
  for (std::size_t i = 1; i <= entries; ++i) {
    place = words::insert_after(place, ("e" + std::to_string(i)).c_str(), "r");
  }
  saved_count = entries;
  rules::prepare_game();
  EXPECT_EQ(saved_count, entries);
  unsigned seed = 1;
  // Looks for a seed whose draw lands on an index of 65536 or more, so that the opening has to be
  // found beyond the 16-bit range.
  while ((platform::random_seed(seed), static_cast<std::size_t>(platform::random_draw()) % entries) < 65536)
    ++seed;
  platform::random_seed(seed);
  // The names start at e1 while the drawn index starts at 0, hence the + 1: index 65536 is
  // "e65537".
  std::size_t n = static_cast<std::size_t>(platform::random_draw()) % entries + 1;
  platform::random_seed(seed);
  Buffer compound;
  Buffer reading;
  ASSERT_EQ(rules::choose_opening(compound.bytes, reading.bytes), rules::play_goes_on);
  EXPECT_EQ(compound.text(), "e" + std::to_string(n));
  // No entry begins with "w", so there is no answer, but the unknown compound is still learned.
  EXPECT_EQ(rules::computer_answer("new"_sj, "r", compound.bytes, reading.bytes), rules::no_answer);
  EXPECT_EQ(place->next != nullptr ? std::string(place->next->compound) : "", "new")
      << "learned behind entry 70,000";
  words::clear_list(&word_list);
  saved_count = 0;
}

TEST(ComputerCompound, ShowsInTheUpperBoxInMagentaWithMessageFive) {
  scenario::Outcome outcome = scenario::run(scenario::Story{}, [] {
    scenario::open_screen();
    // Leaves old text inside the box, on row 8, which must be gone once the compound is shown.
    platform::set_text_position(28, 8);
    platform::console_printf("%s", "stale");
    rules::show_computer_compound("本日"_sj, "ほんじつ"_sj);
    // Prints one character afterwards, because the colour of this cell shows which console colour
    // the call left behind.
    platform::set_text_position(1, 1);
    platform::console_printf("%s", "w");
  });
  const scenario::Screen& screen = outcome.screen;
  EXPECT_EQ(screen.text(28, 7, 4), "本日");
  EXPECT_EQ(screen.text(28, 10, 8), "ほんじつ");
  EXPECT_EQ(screen.cell(28, 7).colour, 5);
  EXPECT_EQ(screen.cell(28, 10).colour, 5);
  EXPECT_EQ(screen.text(28, 8, 5), "     ") << "rows 7 to 10 are cleared first";
  EXPECT_EQ(screen.speech()[0], "よーし！　それじゃ　");
  EXPECT_EQ(screen.cell(1, 1).colour, 7) << "console colour back to white";
}

TEST(ComputerAnswer, LearnedCompoundsReachTheFileBeforeATaughtOne) {
  scenario::Outcome outcome = scenario::run(scenario::Story{}, [] {
    scenario::open_screen();
    words::load_dictionary();
    rules::prepare_game();
    char compound[rules::text_buffer_bytes] = {};
    char reading[rules::text_buffer_bytes] = {};
    rules::choose_opening(compound, reading);
    rules::computer_answer("本気"_sj, "ほんき"_sj, compound, reading);
    rules::computer_answer("気分"_sj, "きぶん"_sj, compound, reading);
    // A taught compound goes to the very end of the list, behind the two learned ones, and saving
    // writes the new entries in list order.
    WordEntry* last = &word_list;
    while (last->next != nullptr) last = last->next;
    words::insert_after(last, "分野"_sj, "ぶんや"_sj);
    words::save_new_entries();
  });
  // Builds one file line: 4 bytes of compound, 6 of reading, four quotes, a comma and CR LF make
  // 17.
  auto line = [](const char* compound, const char* reading) {
    return sjis(std::string("\"") + compound + "\",\"" + reading + "\"") + "\r\n";
  };
  std::string file = outcome.file("wordlink.dic");
  // The five default lines take 95 bytes and the closing 0x1A one more. The new lines start at
  // offset 95, where that end mark stood, and a single mark follows them: 96 + 51 = 147 bytes.
  ASSERT_EQ(file.size(), 96u + 3 * 17u);
  EXPECT_EQ(file.substr(95),
            line("気分", "きぶん") + line("本気", "ほんき") + line("分野", "ぶんや") + "\x1A");
  EXPECT_EQ(outcome.screen.speech()[0], "今考えているから　　");
}

}  // namespace
