#include <string>
#include <vector>

#include "euc_jp.h"
#include "lines.h"
#include "sources.h"

namespace dic {
namespace {

// One spelling or reading of a line, with the notes in brackets behind it ("かじ(漢字)").
struct Word {
  std::string_view text;
  std::vector<std::string_view> notes;
};

// The words of a list separated by ";" outside brackets, each with its notes (themselves
// separated by ";" or ",").
std::vector<Word> split_words(std::string_view list) {
  std::vector<Word> words;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    char c = i < list.size() ? list[i] : ';';
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c != ';' || depth > 0) continue;
    std::string_view piece = list.substr(start, i - start);
    start = i + 1;
    Word word{piece.substr(0, piece.find('(')), {}};
    for (std::size_t open = piece.find('('); open != std::string_view::npos;
         open = piece.find('(', open + 1)) {
      std::size_t close = piece.find(')', open);
      std::string_view notes =
          piece.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
      for (std::size_t from = 0; from <= notes.size();) {
        std::size_t to = notes.find_first_of(";,", from);
        if (to == std::string_view::npos) to = notes.size();
        word.notes.push_back(notes.substr(from, to - from));
        from = to + 1;
      }
    }
    if (!word.text.empty()) words.push_back(word);
  }
  return words;
}

// A reading goes with a spelling unless its notes name other spellings of the line (EDICT2
// writes "かじ(漢字)" for a reading of 漢字 only); notes that name none are tags such as (P).
bool goes_with(const Word& reading, std::string_view spelling, const std::vector<Word>& spellings) {
  bool limited = false;
  for (std::string_view note : reading.notes) {
    if (note == spelling) return true;
    for (const Word& other : spellings) limited = limited || note == other.text;
  }
  return !limited;
}

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i++]);
    std::size_t extra = byte < 0x80             ? 0
                        : (byte & 0xE0) == 0xC0 ? 1
                        : (byte & 0xF0) == 0xE0 ? 2
                        : (byte & 0xF8) == 0xF0 ? 3
                                                : 4;
    if (extra == 4 || text.size() - i < extra) return false;
    for (; extra > 0; --extra, ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    }
  }
  return true;
}

// The first line of EDICT names the file itself: "　？？？ /EDICT, ... /".
constexpr std::string_view header_word = "\u3000\uFF1F\uFF1F\uFF1F";

}  // namespace

void read_edict_pairs(std::string_view bytes, const PairHandler& pair) {
  std::string utf8 = valid_utf8(bytes) ? std::string(bytes) : euc_jp_to_utf8(bytes);
  for_each_line(utf8, [&pair](std::string_view line) {
    std::size_t glosses = line.find(" /");
    if (glosses == std::string_view::npos) return;
    std::string_view head = line.substr(0, glosses);
    if (head.empty() || head == header_word) return;
    std::size_t bracket = head.find(" [");
    std::vector<Word> spellings = split_words(head.substr(0, bracket));
    if (bracket == std::string_view::npos || !head.ends_with(']')) {
      // A word written in kana only is its own reading.
      for (const Word& word : spellings) pair(word.text, word.text);
      return;
    }
    std::vector<Word> readings = split_words(head.substr(bracket + 2, head.size() - bracket - 3));
    for (const Word& spelling : spellings) {
      for (const Word& reading : readings) {
        if (goes_with(reading, spelling.text, spellings)) pair(spelling.text, reading.text);
      }
    }
  });
}

}  // namespace dic
