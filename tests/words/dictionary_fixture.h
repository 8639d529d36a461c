#pragma once
// What the dictionary scenarios share: lines and the five defaults as the file holds them, the
// host's files, compounds taught and played, and the faults a save meets (a file-size limit, a
// player for whom permissions hold), seen from inside a scenario's child.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine/detail/machine.h"
#include "platform/text/encoding.h"
#include "platform/text/sjis_literal.h"
#include "rules/computer_answer.h"
#include "support/scenario.h"
#include "words/word_list.h"

namespace dictionary_fixture {

using scenario::sjis;

// Someone who is not the superuser, for whom permissions hold.
inline constexpr uid_t player_uid = 65534;

inline const std::string failure_line =
    "ファイルに書き込めませんでした。新しいことばは次にまた書き込みます。\n";
inline const std::string warning =
    "ファイルに書き込めなかったよ。新しいことばは覚えていて、次にまた書き込むね。";

inline std::string line(const std::string& compound, const std::string& reading) {
  return sjis("\"" + compound + "\",\"" + reading + "\"") + "\r\n";
}

inline const std::string defaults = line("日本", "にっぽん") + line("本日", "ほんじつ") +
                                    line("本当", "ほんとう") + line("当日", "とうじつ") +
                                    line("入口", "いりぐち");

inline std::string read_host(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_host(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// A compound taught from the menu: behind every entry.
inline void teach(const std::string& compound, const std::string& reading) {
  words::WordEntry* last = &words::word_list;
  while (last->next != nullptr) last = last->next;
  words::insert_after(last, sjis(compound).c_str(), sjis(reading).c_str());
}

// A compound of the player's in a game: learned behind the saved part.
inline void play(const std::string& compound) {
  char answer[rules::text_buffer_bytes] = {};
  char reading[rules::text_buffer_bytes] = {};
  rules::computer_answer(sjis(compound).c_str(), "よみ"_sj, answer, reading);
}

// The disk takes only `bytes` more than the file holds: a write past that fails with EFBIG.
inline void limit_file_size(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

inline void lift_file_size_limit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// From here on permissions bite: the child is an ordinary user (the tests run as root in CI).
inline void become_player() {
  ::chmod(".", 0777);
  if (::geteuid() == 0 && (::setgid(player_uid) != 0 || ::setuid(player_uid) != 0)) std::abort();
}

// The bottom text row as the machine holds it: its text (UTF-8, trailing blanks removed), then
// the palette colour of its first cell.
inline void record_bottom_row(const char* name) {
  std::string bytes;
  const platform::Machine& m = platform::machine();
  for (int column = 0; column < 80; ++column) {
    const platform::TextCell& cell = m.text[static_cast<std::size_t>(24 * 80 + column)];
    if (cell.half == 2) continue;
    bytes += static_cast<char>(cell.byte);
    if (cell.half == 1) bytes += static_cast<char>(cell.trail);
  }
  std::string text = platform::sjis_to_utf8(bytes);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  write_host(name, text + "\n" + std::to_string(m.text[24 * 80].colour));
}

}  // namespace dictionary_fixture
