#include "words/dictionary_file.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/machine/console.h"
#include "platform/text/sjis_literal.h"
#include "shell/speech.h"
#include "shell/state.h"
#include "words/dictionary_line.h"
#include "words/dictionary_reader.h"
#include "words/word_list.h"

namespace words {
namespace {

// One entry of a new dictionary, in the 10- and 20-byte fields the reader holds its pieces in.
struct DefaultEntry {
  std::array<char, 10> compound;
  std::array<char, 20> reading;
};

// What a new dictionary holds, so that the computer can open the first game of a new player.
constexpr std::array<DefaultEntry, 5> default_entries = {{
    {platform::sjis::field<10, "日本">(), platform::sjis::field<20, "にっぽん">()},
    {platform::sjis::field<10, "本日">(), platform::sjis::field<20, "ほんじつ">()},
    {platform::sjis::field<10, "本当">(), platform::sjis::field<20, "ほんとう">()},
    {platform::sjis::field<10, "当日">(), platform::sjis::field<20, "とうじつ">()},
    {platform::sjis::field<10, "入口">(), platform::sjis::field<20, "いりぐち">()},
}};

const char* file_name() {
  return shell::dictionary_file_name.data();
}

[[noreturn]] void cannot_create() {
  platform::fatal(platform::FatalEnding::standard_error, 1, "%s\n", "ファイルが作成できません。"_sj);
}

// Fills word_list from an open file; loading stops where memory runs out, so that saved_count
// never counts an entry the list does not hold.
void read_into_list(platform::File& file) {
  std::string bytes;
  // A read error leaves what was read; the file itself is untouched, so nothing is lost.
  platform::read_file(file, bytes);
  platform::close_file(file);
  saved_count = 0;
  WordEntry* place = &word_list;
  read_entries(bytes, [&place](const Token& token) {
    WordEntry* entry = insert_after(place, token.compound.data(), token.reading.data());
    if (entry == nullptr) {
      platform::print_error("メモリ不足です。熟語の数を減らして下さい。\n"_sj);
      return false;
    }
    place = entry;
    ++saved_count;
    return true;
  });
}

// Puts the file back to its length before a failed save, with the end mark the save wrote over.
void restore(std::int64_t length, bool had_end_mark) {
  platform::File file;
  if (!platform::open_file(file, file_name(), platform::FileMode::append_read)) return;
  if (platform::truncate_file(file, length) && had_end_mark) {
    platform::write_at(file, length - 1, &end_mark, 1);
  }
  platform::sync_file(file);
  platform::close_file(file);
}

}  // namespace

void load_dictionary() {
  for (bool created = false;; created = true) {
    shell::say(shell::message(4), 5);
    platform::File file;
    if (platform::open_file(file, file_name(), platform::FileMode::read)) {
      read_into_list(file);
      return;
    }
    // Trying again for ever would hang the game: a file it has just written and still cannot read will
    // not become readable by another try.
    if (created) cannot_create();
    create_dictionary();
  }
}

void create_dictionary() {
  platform::File file;
  if (!platform::open_file(file, file_name(), platform::FileMode::create)) cannot_create();
  std::string text;
  for (const DefaultEntry& entry : default_entries) {
    append_entry_line(text, entry.compound.data(), entry.reading.data());
  }
  text += end_mark;
  bool written = platform::write_at(file, 0, text.data(), text.size()) && platform::sync_file(file);
  // Half a dictionary would load as damaged entries; an empty one loads as none.
  if (!written) platform::truncate_file(file, 0);
  bool closed = platform::close_file(file);
  if (!written || !closed) cannot_create();
}

void save_new_entries() {
  platform::File file;
  if (!platform::open_file(file, file_name(), platform::FileMode::append_read)) cannot_create();
  const std::int64_t length = platform::file_length(file);
  const bool had_end_mark = length > 0 && platform::read_byte_at(file, length - 1) == end_mark;
  // The new lines go where the end mark stood, and a new end mark behind them: "at+" of a DOS
  // text stream, without ever reading or rewriting what the file holds.
  const std::int64_t append_at = had_end_mark ? length - 1 : length;

  const WordEntry* entry = word_list.next;
  for (std::size_t i = 0; i < saved_count && entry != nullptr; ++i) entry = entry->next;
  std::string lines;
  std::size_t added = 0;
  for (; entry != nullptr; entry = entry->next) {
    append_entry_line(lines, entry->compound, entry->reading);
    ++added;
  }
  lines += end_mark;

  bool saved = length >= 0 && platform::write_at(file, append_at, lines.data(), lines.size()) &&
               platform::sync_file(file);
  saved = platform::close_file(file) && saved;
  if (!saved) {
    if (length >= 0) restore(length, had_end_mark);
    platform::print_error("ファイルに書き込めませんでした。新しいことばは次にまた書き込みます。\n"_sj);
    return;
  }
  saved_count += added;
}

}  // namespace words
