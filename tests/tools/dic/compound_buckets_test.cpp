// The bucketed deduplication that stats, next and merge count by finds the same first entries as
// a set of the compounds as the game compares them, on random files with long compounds that
// share their first bytes, lone lead bytes, empty compounds and entries left out.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "compound_buckets.h"
#include "rules/characters.h"

namespace {

// Bytes from a small alphabet, so that compounds often share a beginning or are equal: two
// kanji (lead 88h, 89h), an ASCII letter and a lead byte that may end the text alone.
std::string random_compound(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"\x88\x9F", "\x89\x40", "A", "\x93"};
  std::string text;
  int length = std::uniform_int_distribution<int>(0, 7)(random);
  for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
  return text;
}

TEST(FirstCompounds, AreTheFirstOfEachCompoundAsTheGameComparesThem) {
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> compounds(std::uniform_int_distribution<int>(0, 400)(random));
    for (auto& c : compounds) c = random_compound(random);
    std::vector<bool> left_out(compounds.size());
    for (std::size_t i = 0; i < compounds.size(); ++i) left_out[i] = random() % 5 == 0;

    dic::CompoundBuckets buckets;
    for (std::size_t i = 0; i < compounds.size(); ++i) {
      if (!left_out[i]) dic::add_compound(buckets, compounds[i].c_str(), static_cast<std::uint32_t>(i));
    }
    std::vector<bool> first(compounds.size(), false);
    std::size_t count = dic::mark_first_compounds(buckets, first);

    std::set<std::string> seen;
    ASSERT_EQ(first.size(), compounds.size());
    for (std::size_t i = 0; i < compounds.size(); ++i) {
      bool expected = !left_out[i] && seen.insert(std::string(dic::game_text(compounds[i].c_str()))).second;
      ASSERT_EQ(first[i], expected) << "round " << round << ", entry " << i;
    }
    EXPECT_EQ(count, seen.size());
  }
}

// Without tags (next's count) and for some first characters only, each compound comes once, as
// its text and last character, in the bucket of an integer of one or two words or in that of the
// long compounds.
TEST(FirstCompounds, CountedWithoutTagsForTheCharactersWanted) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<bool> wanted(0x10000, false);
    for (int code : {0x889F, 0x8940, 0x41, 0}) wanted[code] = random() % 2 == 0;
    dic::CompoundBuckets buckets;
    buckets.tagged = false;
    std::set<std::string> expected;
    for (int i = std::uniform_int_distribution<int>(0, 400)(random); i > 0; --i) {
      const std::string compound = random_compound(random);
      dic::add_compound(buckets, compound.c_str(), 0);
      const std::string text(dic::game_text(compound.c_str()));
      if (wanted[rules::character_code(text.c_str())]) expected.insert(text);
    }

    std::multiset<std::string> visited;
    std::size_t count = dic::visit_first_compounds(buckets, &wanted, [&](const dic::FirstCompound& compound) {
      const std::string text = dic::compound_text(compound);
      visited.insert(text);
      EXPECT_EQ(compound.first, rules::character_code(text.c_str()));
      const char* last = rules::last_character(text.c_str());
      EXPECT_EQ(dic::last_character_code(compound), last == nullptr ? 0 : rules::character_code(last));
    });
    EXPECT_EQ(visited, std::multiset<std::string>(expected.begin(), expected.end())) << "round " << round;
    EXPECT_EQ(count, expected.size());
  }
}

}  // namespace
