#pragma once
// What the utility's tests share: running one command in a scenario's directory, and fixture
// text in EUC-JP or another encoding (lines in the game's format come from support/default_dictionary.h).
#include <iconv.h>

#include <cstdio>
#include <map>
#include <string>

#include "dic.h"
#include "platform/dos/program.h"
#include "support/scenario.h"

namespace dic_story {

// Runs one command of the utility in a scenario's directory; its result is the exit code.
inline scenario::Outcome run_dic(const scenario::Story& story, const dic::Arguments& arguments) {
  return scenario::run(story, [arguments] {
    static const std::map<std::string, int (*)(const dic::Arguments&)> commands = {
        {"list", dic::list_command},   {"check", dic::check_command},   {"next", dic::next_command},
        {"stats", dic::stats_command}, {"import", dic::import_command}, {"merge", dic::merge_command},
    };
    dic::Arguments rest(arguments.begin() + 1, arguments.end());
    int code = commands.at(arguments[0])(rest);
    std::fflush(stdout);
    platform::exit_program(code);
  });
}

// Fixture text written in UTF-8, in another encoding as iconv names it (room for UTF-16 or UTF-32
// with a byte-order mark).
inline std::string encoded(const std::string& utf8, const char* encoding) {
  iconv_t converter = iconv_open(encoding, "UTF-8");
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  iconv(converter, &in, &in_left, &at, &out_left);
  iconv_close(converter);
  out.resize(out.size() - out_left);
  return out;
}

inline std::string euc_jp(const std::string& utf8) {
  return encoded(utf8, "EUC-JP");
}

}  // namespace dic_story
