// A game's save and nothing else, as its own process, for the tests that end a process in the
// middle of a save: loads wordlink.dic in the current folder, teaches 学校 and saves once. Exit
// code 0 when the save wrote it.
#include "platform/dos/program.h"
#include "platform/headless/script.h"
#include "platform/text/sjis_literal.h"
#include "support/scenario.h"
#include "words/dictionary_file.h"
#include "words/word_list.h"

int main() {
  platform::headless::install({});
  scenario::open_screen();
  words::load_dictionary();
  words::WordEntry* last = &words::word_list;
  while (last->next != nullptr) last = last->next;
  words::insert_after(last, "学校"_sj, "がっこう"_sj);
  const std::size_t before = words::saved_count;
  words::save_new_entries();
  platform::exit_program(words::saved_count == before + 1 ? 0 : 3);
}
