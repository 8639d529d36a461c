/*
 * Exercises the linked list of compounds through insert_after and clear_list: links in both
 * directions, order, ownership of the strings, reuse after clearing, a very long list and memory
 * running out. The fixture tests build behind a head that the fixture holds and clears afterwards,
 * so a test may end with entries still linked. The memory test lowers its own address-space limit
 * inside a scenario, which carries the results out as reports for the expectations that follow.
 */
#include "words/word_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "sanitized.h"
#include "support/scenario.h"

namespace {

using words::clear_list;
using words::insert_after;
using words::WordEntry;

// Starts behind the head, so the head's own strings stay out, and follows next alone: a wrong prev
// does not show here.
std::vector<std::string> compounds(const WordEntry& head) {
  std::vector<std::string> out;
  for (const WordEntry* entry = head.next; entry != nullptr; entry = entry->next)
    out.emplace_back(entry->compound);
  return out;
}

// A head record of the test's own, released after each test.
class WordList : public ::testing::Test {
 protected:
  // Also runs after tests that have already cleared the list, so clear_list has to accept an empty
  // one.
  void TearDown() override { clear_list(&head); }
  WordEntry head;
};

TEST_F(WordList, FirstEntryBehindAnEmptyHead) {
  WordEntry* entry = insert_after(&head, "日本", "にっぽん");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(head.next, entry);
  EXPECT_EQ(entry->prev, &head);
  EXPECT_EQ(entry->next, nullptr);
  EXPECT_EQ(entry->used, 0);
  EXPECT_STREQ(entry->compound, "日本");
  EXPECT_STREQ(entry->reading, "にっぽん");
  EXPECT_EQ(head.prev, nullptr);
}

TEST_F(WordList, InsertingInTheMiddleKeepsTheFollowersPrev) {
  WordEntry* first = insert_after(&head, "A", "a");
  // C goes in before B, so that inserting B finds a follower whose prev could change.
  WordEntry* third = insert_after(first, "C", "c");
  WordEntry* second = insert_after(first, "B", "b");
  EXPECT_EQ(compounds(head), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(second->prev, first);
  EXPECT_EQ(second->next, third);
  // B now stands between A and C, yet C's prev still names A: walking back by prev from C would
  // skip B.
  EXPECT_EQ(third->prev, first) << "prev is set once, at insertion";
}

TEST_F(WordList, AppendingBehindTheLastGivesInsertionOrderBehindTheHeadReverseOrder) {
  WordEntry* place = &head;
  // Moving place to each returned entry appends; the second loop keeps inserting behind the head,
  // which pushes earlier entries back.
  for (const char* c : {"1", "2", "3", "4", "5"}) place = insert_after(place, c, "");
  EXPECT_EQ(compounds(head), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  clear_list(&head);
  for (const char* c : {"1", "2", "3", "4", "5"}) insert_after(&head, c, "");
  EXPECT_EQ(compounds(head), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST_F(WordList, EntriesOwnCopiesOfTheirStrings) {
  char compound[] = "本日";
  char reading[] = "ほんじつ";
  WordEntry* entry = insert_after(&head, compound, reading);
  compound[0] = 'X';
  reading[0] = 'Y';
  EXPECT_STREQ(entry->compound, "本日");
  EXPECT_STREQ(entry->reading, "ほんじつ");
  EXPECT_NE(entry->compound, entry->reading);
}

TEST_F(WordList, ClearingEmptiesTheListAndAFreshOneStartsBehindTheSameHead) {
  clear_list(&head);
  EXPECT_EQ(head.next, nullptr);
  insert_after(&head, "A", "a");
  insert_after(head.next, "B", "b");
  clear_list(&head);
  EXPECT_EQ(head.next, nullptr);
  EXPECT_EQ(head.prev, nullptr);
  insert_after(&head, "C", "c");
  EXPECT_EQ(compounds(head), (std::vector<std::string>{"C"}));
}

TEST_F(WordList, AMillionEntriesClearWithoutRecursion) {
  WordEntry* place = &head;
  // A clear_list that called itself once per entry would need a million nested calls here and
  // could exhaust the stack.
  for (int i = 0; i < 1000000; ++i) place = insert_after(place, "日本", "にっぽん");
  clear_list(&head);
  EXPECT_EQ(head.next, nullptr);
}

TEST(WordListMemory, AFailedAllocationGivesNullAndLeavesTheListAsItWas) {
#ifdef MOJITSUNAGI_SANITIZED
  GTEST_SKIP() << "the sanitizers' allocator does not return null when the address space runs out";
#else
  // Memory really runs out: the address space is capped below what the long reading needs.
  scenario::Outcome outcome = scenario::run(scenario::Story{}, [] {
    WordEntry head;
    WordEntry* first = insert_after(&head, "日本", "にっぽん");
    // Built before the limit drops, because this 512 MiB string must itself be allocated
    // successfully.
    std::string reading(std::size_t{512} << 20, 'a');
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    // The cap is the present size, counted in 4096-byte pages, plus 256 MiB: too little for a
    // second copy of the reading, enough for the short insert after it.
    limit.rlim_cur = pages * 4096 + (std::size_t{256} << 20);
    setrlimit(RLIMIT_AS, &limit);
    WordEntry* failed = insert_after(first, "本日", reading.c_str());
    // Goes behind the same entry as the failed insert, so first->next shows whether that one left
    // anything linked.
    WordEntry* after = insert_after(first, "本当", "ほんとう");
    scenario::report("failed insert gave null", failed == nullptr);
    scenario::report("first entry kept", head.next == first);
    scenario::report("next insert behind the first", first->next == after);
    scenario::report("next insert is last", after != nullptr && after->next == nullptr);
  });
  EXPECT_EQ(outcome.reported("failed insert gave null"), "1");
  EXPECT_EQ(outcome.reported("first entry kept"), "1");
  EXPECT_EQ(outcome.reported("next insert behind the first"), "1");
  EXPECT_EQ(outcome.reported("next insert is last"), "1");
#endif
}

}  // namespace
