#include "words/dictionary_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/file_bytes.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/text/sjis_literal.h"
#include "widgets/save_warning.h"
#include "widgets/speech.h"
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

// Where this game last saw the dictionary's end mark: in which file, at which length, and the
// offset of the first 0x1A (the length when there was none). A save that finds the same file at
// the same length, its end mark the last byte or missing, writes there without reading the file;
// any other file is read whole under the lock to find its end mark as it is now.
struct SeenEnd {
  platform::FileIdentity file;
  std::int64_t end_mark_at = -1;
};
SeenEnd seen;

const char* file_name() {
  return dictionary_file_name.data();
}

// The reason behind "ファイルが作成できません。", in a line of its own.
const char* reason(platform::FileProblem problem) {
  using platform::FileProblem;
  switch (problem) {
    case FileProblem::not_permitted:
      return "：このファイルを読み書きする許可がありません。\n"_sj;
    case FileProblem::not_a_file:
      return "：ふつうのファイルではありません（フォルダ、FIFO、デバイスなど）。\n"_sj;
    case FileProblem::untrusted_link:
      return "：ほかの人のもの、またはどこにもつながらないシンボリックリンクです。\n"_sj;
    case FileProblem::busy:
      return "：ほかのプログラムが使っています。\n"_sj;
    case FileProblem::no_space:
      return "：ディスクに空きがありません。\n"_sj;
    case FileProblem::folder_locked:
      return "：このフォルダにはファイルを作れません（書き込む許可がないか、読み出し専用のディスクです）。\n"_sj;
    default:
      return "：読み書きできませんでした。\n"_sj;
  }
}

[[noreturn]] void cannot_create(platform::FileProblem problem) {
  platform::fatal(platform::FatalEnding::standard_error, 1, "%s\n%s%s", "ファイルが作成できません。"_sj,
                  file_name(), reason(problem));
}

void say_out_of_memory() {
  platform::print_error("メモリ不足です。熟語の数を減らして下さい。\n"_sj);
}

// Fills word_list from an open file, its entries pointing into the file's bytes, which the list
// keeps; loading stops where memory runs out, so that saved_count never counts an entry the list
// does not hold. Unless the file was read under its lock, where its end mark stands is looked for
// afresh at the next save.
void read_into_list(platform::File& file, bool locked) {
  platform::FileBytes bytes;
  // A read error leaves what was read; the file itself is untouched, so nothing is lost.
  const platform::FileBytesRead read = platform::read_file_bytes(file, bytes);
  platform::FileIdentity identity = platform::identify(file);
  platform::close_file(file);
  saved_count = 0;
  seen = {identity, -1};
  char* const text = bytes.data.get();
  if (read == platform::FileBytesRead::no_memory || !keep_text(bytes.data.release())) {
    say_out_of_memory();
    return;
  }
  // The entries are the pieces as strings, where the reader cut them: a zero byte inside one
  // ends it there.
  TextReader reader{text, text + bytes.size};
  Token token;
  WordEntry* place = &word_list;
  bool out_of_memory = false;
  while (!out_of_memory && next_token(reader, token)) {
    WordEntry* entry = insert_in_place(place, token.compound.data(), token.reading.data());
    out_of_memory = entry == nullptr;
    if (out_of_memory) {
      say_out_of_memory();
    } else {
      place = entry;
      ++saved_count;
    }
  }
  // A read that another window's save overlapped tells nothing about where the end mark is now.
  if (!locked || read != platform::FileBytesRead::whole ||
      identity.length != static_cast<std::int64_t>(bytes.size))
    return;
  // A load cut short has not met the end mark yet: none stands before where it stopped.
  const void* end_at = reader.end;
  if (out_of_memory)
    end_at = std::memchr(reader.at, end_mark, static_cast<std::size_t>(reader.end - reader.at));
  seen.end_mark_at =
      end_at != nullptr ? static_cast<const char*>(end_at) - text : static_cast<std::int64_t>(bytes.size);
}

// The first entry of word_list that its file does not hold yet, or null.
WordEntry* pending_entry() {
  WordEntry* entry = word_list.next;
  for (std::size_t i = 0; i < saved_count && entry != nullptr; ++i) entry = entry->next;
  return entry;
}

// The lines of every entry behind the first saved_count, in list order; count is set to their number.
std::string pending_lines(std::size_t& count) {
  std::string lines;
  count = 0;
  for (const WordEntry* entry = pending_entry(); entry != nullptr; entry = entry->next) {
    append_entry_line(lines, entry->compound, entry->reading);
    ++count;
  }
  return lines;
}

// Where the file's text ends now: the offset of its first end mark, or its length.
bool find_end_mark(platform::File& file, const platform::FileIdentity& now, std::int64_t& at,
                   std::string& tail) {
  const bool last_byte = seen.end_mark_at == now.length - 1;
  if (now == seen.file && (seen.end_mark_at == now.length ||
                           (last_byte && platform::read_byte_at(file, seen.end_mark_at) == end_mark))) {
    at = seen.end_mark_at;
    tail = last_byte ? std::string(1, end_mark) : std::string();
    return true;
  }
  std::string bytes;
  if (!platform::read_file(file, bytes) || static_cast<std::int64_t>(bytes.size()) != now.length)
    return false;
  at = static_cast<std::int64_t>(text_length(bytes));
  tail = bytes.substr(static_cast<std::size_t>(at));
  return true;
}

// Writes lines at the file's end mark, under the lock, and a new end mark behind them. A file
// with more behind its first end mark (a damaged one) keeps all of it, behind the new lines: its
// new state is written beside it and renamed over it, so that a kill at any moment leaves it as it
// was or as it is after. Where no file can be made beside it (a read-only folder, someone else's
// file) it is mended in place, the moved bytes written and synced first. A failure puts back the
// length and the bytes that were overwritten.
bool append_at_end_mark(platform::File& file, const char* name, const std::string& lines) {
  const platform::FileIdentity now = platform::identify(file);
  std::int64_t at = 0;
  std::string tail;  // the file's bytes from its first end mark on
  if (now.length < 0 || !find_end_mark(file, now, at, tail)) return false;
  const std::string ending = tail.empty() ? std::string(1, end_mark) : tail;
  const auto length = static_cast<std::int64_t>(lines.size());
  bool written = true;
  if (ending.size() == 1) {
    const std::string bytes = lines + ending;
    written = platform::write_at(file, at, bytes.data(), bytes.size()) && platform::sync_file(file);
  } else if (!lines.empty()) {
    std::string whole;
    if (platform::read_file(file, whole) && static_cast<std::int64_t>(whole.size()) == now.length) {
      whole.insert(static_cast<std::size_t>(at), lines);
      if (platform::replace_locked(file, name, whole) == platform::FileProblem::none) {
        seen = {};
        return true;
      }
    }
    written = platform::write_at(file, at + length, ending.data(), ending.size()) &&
              platform::sync_file(file) && platform::write_at(file, at, lines.data(), lines.size()) &&
              platform::sync_file(file);
  }
  if (!written) {
    if (platform::truncate_file(file, now.length)) platform::write_at(file, at, tail.data(), tail.size());
    platform::sync_file(file);
    return false;
  }
  seen = {platform::identify(file), at + length};
  return true;
}

// Writes lines at the named file's end mark under its lock; a file removed since it was loaded is
// made anew with them, as "at+" did.
platform::FileProblem write_lines(const char* name, const std::string& lines) {
  platform::File file;
  // With nothing to write, another program's lock is not waited for: nothing can be lost.
  platform::FileProblem problem = platform::open_locked(
      file, name, lines.empty() ? platform::LockWait::one_try : platform::LockWait::patient);
  if (problem == platform::FileProblem::none) {
    bool saved = append_at_end_mark(file, name, lines);
    saved = platform::close_file(file) && saved;
    return saved ? platform::FileProblem::none : platform::FileProblem::failed;
  }
  if (problem != platform::FileProblem::missing) return problem;
  seen = {};
  return platform::create_whole(name, lines + end_mark);
}

// Compounds that a dictionary's file could not take before its player changed, kept by file name
// for the rest of the run: the file's next load takes them back, and the quit tries them again.
struct SetAsideEntry {
  std::string compound;
  std::string reading;
};
struct SetAside {
  std::string name;
  std::vector<SetAsideEntry> entries;
};
std::vector<SetAside> set_aside;

std::string lines_of(const SetAside& file) {
  std::string lines;
  for (const SetAsideEntry& entry : file.entries) append_entry_line(lines, entry.compound, entry.reading);
  return lines;
}

// Moves copies of the pending entries to the set-aside store under the file's name; saved_count
// then counts them, so that nothing pending is left in the list to be written twice.
void set_aside_pending() {
  WordEntry* entry = pending_entry();
  if (entry == nullptr) return;
  SetAside kept{file_name(), {}};
  for (; entry != nullptr; entry = entry->next) {
    kept.entries.push_back({entry->compound, entry->reading});
    ++saved_count;
  }
  set_aside.push_back(std::move(kept));
}

// Called after a load: what was set aside for this file and the file does not hold yet goes back
// behind the saved part, pending, and the warning stands again. A compound the file holds already
// (another window wrote it) is dropped, so that it is in the list once.
void take_back_set_aside() {
  auto kept = std::find_if(set_aside.begin(), set_aside.end(),
                           [](const SetAside& file) { return file.name == file_name(); });
  if (kept == set_aside.end()) return;
  std::vector<SetAsideEntry> entries = std::move(kept->entries);
  set_aside.erase(kept);
  WordEntry* last = &word_list;
  for (WordEntry* entry = word_list.next; entry != nullptr; last = entry, entry = entry->next) {
    std::erase_if(entries, [entry](const SetAsideEntry& e) { return e.compound == entry->compound; });
  }
  std::vector<SetAsideEntry> left;
  for (const SetAsideEntry& entry : entries) {
    WordEntry* taken = insert_after(last, entry.compound.c_str(), entry.reading.c_str());
    if (taken == nullptr) {
      left.push_back(entry);
    } else {
      last = taken;
    }
  }
  // Without memory for them in the list, they wait for the quit.
  if (!left.empty()) set_aside.push_back({file_name(), std::move(left)});
  if (!entries.empty()) widgets::show_save_warning(true);
}

}  // namespace

std::array<char, 13> default_dictionary_file_name = platform::sjis::field<13, "wordlink.dic">();
std::array<char, 13> dictionary_file_name = platform::sjis::field<13, "wordlink.dic">();

void load_dictionary() {
  platform::remove_leftovers(file_name());
  for (bool created = false;; created = true) {
    widgets::say(widgets::message(4), 5);
    platform::show_screen_now();
    platform::File file;
    // Read under the shared lock, so that another window's save is seen before or after, never
    // half done; a lock kept longer than a save takes does not keep the player from the game.
    platform::FileProblem problem = platform::open_shared(file, file_name());
    const bool locked = problem != platform::FileProblem::busy;
    if (!locked) problem = platform::open_existing(file, file_name(), false);
    if (problem == platform::FileProblem::none) {
      read_into_list(file, locked);
      widgets::forget_save_warning();
      take_back_set_aside();
      return;
    }
    // Only a dictionary that is not there is made anew: one that cannot be read still holds
    // compounds. Nor is it tried again for ever: a file just written and still not found will not
    // be found by another try.
    if (problem != platform::FileProblem::missing || created) cannot_create(problem);
    create_dictionary();
  }
}

void create_dictionary() {
  std::string text;
  for (const DefaultEntry& entry : default_entries) {
    append_entry_line(text, entry.compound.data(), entry.reading.data());
  }
  text += end_mark;
  platform::FileProblem problem = platform::create_whole(file_name(), text);
  // A file that another window made meanwhile is loaded as it is.
  if (problem != platform::FileProblem::none && problem != platform::FileProblem::taken)
    cannot_create(problem);
}

void save_new_entries() {
  std::size_t added = 0;
  const std::string lines = pending_lines(added);
  // Nothing pending loses nothing: a file that cannot be opened now is no cause for a warning.
  if (write_lines(file_name(), lines) != platform::FileProblem::none && added > 0) {
    platform::print_error("ファイルに書き込めませんでした。新しいことばは次にまた書き込みます。\n"_sj);
    widgets::show_save_warning(true);
    return;
  }
  saved_count += added;
  widgets::show_save_warning(false);
}

void keep_unsaved_entries() {
  if (pending_entry() == nullptr) return;
  save_new_entries();
  set_aside_pending();
}

bool save_before_quit() {
  // What the list holds pending joins what other dictionaries kept: each file is tried once.
  set_aside_pending();
  for (std::size_t i = 0; i < set_aside.size();) {
    if (write_lines(set_aside[i].name.c_str(), lines_of(set_aside[i])) == platform::FileProblem::none) {
      set_aside.erase(set_aside.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (set_aside.empty()) return true;
  // Nothing is lost without a word: each compound as the line that gives it back to its file.
  std::string listing =
      "ファイルに書き込めなかったことばです。次の行を辞書に書き足せば、もとどおりになります。\n"_sj;
  for (const SetAside& file : set_aside) {
    listing += file.name + "："_sj + "\n";
    for (const SetAsideEntry& entry : file.entries) {
      listing += "\"" + entry.compound + "\",\"" + entry.reading + "\"\n";
    }
  }
  platform::print_error(listing.c_str());
  return false;
}

}  // namespace words
