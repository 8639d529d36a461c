#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lines.h"
#include "sources.h"

namespace dic {
namespace {

// One spelling or reading of a line, with the notes in brackets behind it ("かじ(漢字)"): notes
// [first_note, first_note + notes) of the line's note list.
struct Word {
  std::string_view text;
  std::size_t first_note;
  std::size_t notes;
};

// Notes of one bracket ("P", "iK", or the spellings a reading goes with), separated by ";" or ",".
void split_notes(std::string_view bracket, std::vector<std::string_view>& notes) {
  for (std::size_t from = 0; from <= bracket.size();) {
    std::size_t to = std::min(bracket.find_first_of(";,", from), bracket.size());
    notes.push_back(bracket.substr(from, to - from));
    from = to + 1;
  }
}

// The words of a list separated by ";" outside brackets, each with its notes, in one pass.
void split_words(std::string_view list, std::vector<Word>& words, std::vector<std::string_view>& notes) {
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    char c = i < list.size() ? list[i] : ';';
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    // The list's end closes the last word even inside an unclosed bracket.
    if (c != ';' || (depth > 0 && i < list.size())) continue;
    std::string_view piece = list.substr(start, i - start);
    start = i + 1;
    std::size_t open = piece.find('(');
    Word word{piece.substr(0, open), notes.size(), 0};
    while (open != std::string_view::npos) {
      std::size_t close = piece.find(')', open);
      split_notes(piece.substr(open + 1, close == std::string_view::npos ? close : close - open - 1), notes);
      open = close == std::string_view::npos ? close : piece.find('(', close);
    }
    word.notes = notes.size() - word.first_note;
    if (!word.text.empty()) words.push_back(word);
  }
}

// The tags that mark a sense as a name, as ENAMDICT writes them (surname, place, unclassified,
// given, female and male given name, full name, product, company, organization, station, work)
// and EDICT2 writes a proper noun. JMdict's long names ("place", "company") are left alone: at the
// start of an EDICT gloss they are as often a word of the gloss itself ("(company) announcement").
bool is_name_tag(std::string_view tag) {
  static const std::unordered_set<std::string_view> names = {"s",  "p", "u", "g",  "f",  "m",   "h",
                                                             "pr", "c", "o", "st", "wk", "n-pr"};
  return names.contains(tag);
}

// True when every sense of the glosses ("(n) (1) gloss/(n-pref) (2) gloss/(P)/") has a name tag
// among the bracketed tags that open its fields; a field with a sense number starts a sense.
bool names_only(std::string_view glosses) {
  bool any_sense = false;
  bool every_named = true;
  bool named = false;
  for (std::size_t from = 0; from < glosses.size();) {
    std::size_t to = std::min(glosses.find('/', from), glosses.size());
    std::string_view field = glosses.substr(from, to - from);
    from = to + 1;
    bool numbered = false;
    bool has_name = false;
    for (std::size_t at = 0;;) {
      at = std::min(field.find_first_not_of(' ', at), field.size());
      if (at == field.size() || field[at] != '(') break;
      std::size_t close = field.find(')', at);
      if (close == std::string_view::npos) break;
      std::string_view group = field.substr(at + 1, close - at - 1);
      for (std::size_t t = 0; t <= group.size();) {
        std::size_t end = std::min(group.find(',', t), group.size());
        std::string_view tag = group.substr(t, end - t);
        numbered =
            numbered || (!tag.empty() && tag.find_first_not_of("0123456789") == std::string_view::npos);
        has_name = has_name || is_name_tag(tag);
        t = end + 1;
      }
      at = close + 1;
    }
    if (!any_sense || numbered) {
      if (any_sense) every_named = every_named && named;
      any_sense = true;
      named = false;
    }
    named = named || has_name;
  }
  return any_sense && every_named && named;
}

// The first line of EDICT names the file itself: "　？？？ /EDICT, ... /".
constexpr std::string_view header_word = "\u3000\uFF1F\uFF1F\uFF1F";

// The pairs of one line, each spelling with the readings that go with it, in order: a reading goes
// with every spelling unless its notes name spellings of the line (EDICT2 writes "かじ(漢字)" for a
// reading of 漢字 only); notes that name none are tags such as (P). Linear in the line and in the
// pairs given, however many spellings and readings the line has.
void pair_line(EntryPairs& entry, const std::vector<Word>& spellings, const std::vector<Word>& readings,
               const std::vector<std::string_view>& notes) {
  std::unordered_set<std::string_view> spelling_texts;
  for (const Word& spelling : spellings) spelling_texts.insert(spelling.text);
  std::vector<std::size_t> unlimited;
  std::unordered_map<std::string_view, std::vector<std::size_t>> limited_to;
  for (std::size_t r = 0; r < readings.size(); ++r) {
    bool limited = false;
    for (std::size_t n = 0; n < readings[r].notes; ++n) {
      std::string_view note = notes[readings[r].first_note + n];
      if (!spelling_texts.contains(note)) continue;
      limited = true;
      std::vector<std::size_t>& list = limited_to[note];
      if (list.empty() || list.back() != r) list.push_back(r);
    }
    if (!limited) unlimited.push_back(r);
  }
  static const std::vector<std::size_t> none;
  for (const Word& spelling : spellings) {
    auto found = limited_to.find(spelling.text);
    const std::vector<std::size_t>& own = found == limited_to.end() ? none : found->second;
    std::size_t u = 0;
    std::size_t o = 0;
    while (u < unlimited.size() || o < own.size()) {
      std::size_t r =
          o == own.size() || (u < unlimited.size() && unlimited[u] < own[o]) ? unlimited[u++] : own[o++];
      if (!give_pair(entry, spelling.text, readings[r].text)) return;
    }
  }
}

}  // namespace

void read_edict_pairs(std::string_view text, const PairSink& sink) {
  std::vector<Word> spellings;
  std::vector<Word> readings;
  std::vector<std::string_view> notes;
  for_each_numbered_line(text, sink, [&](std::string_view line, std::size_t number) {
    std::size_t glosses = line.find(" /");
    if (glosses == std::string_view::npos) return;
    std::string_view head = line.substr(0, glosses);
    if (head.empty() || head == header_word) return;
    EntryPairs entry{sink, number, names_only(line.substr(glosses + 2))};
    spellings.clear();
    readings.clear();
    notes.clear();
    std::size_t bracket = head.find(" [");
    split_words(head.substr(0, bracket), spellings, notes);
    if (bracket == std::string_view::npos || !head.ends_with(']')) {
      // A word written in kana only is its own reading.
      for (const Word& word : spellings) {
        if (!give_pair(entry, word.text, word.text)) return;
      }
      return;
    }
    split_words(head.substr(bracket + 2, head.size() - bracket - 3), readings, notes);
    pair_line(entry, spellings, readings, notes);
  });
}

}  // namespace dic
