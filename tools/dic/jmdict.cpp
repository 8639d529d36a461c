#include <expat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "decoding_host.h"
#include "sources.h"

namespace dic {
namespace {

// The longest text of one element that is kept: a spelling or reading this long is far beyond
// any compound the game takes, and a crafted entity cannot make one take the memory it expands to.
constexpr std::size_t longest_text = 4096;

// The bytes expat is given at a time, between two reports of progress.
constexpr std::size_t chunk_bytes = 1 << 16;

// The entities that JMdict and JMnedict use for the name types, beside the part of speech n-pr.
// JMdict's "fem" and "male" mark a woman's or a man's word, not a name, and are not among them.
bool is_name_entity(std::string_view name) {
  static const std::unordered_set<std::string_view> names = {
      "n-pr",  "surname", "place",        "unclass", "company", "product", "work", "masc", "person",
      "given", "station", "organization", "char",    "creat",   "dei",     "doc",  "ev",   "fict",
      "group", "leg",     "myth",         "obj",     "oth",     "relig",   "serv", "ship"};
  return names.contains(name);
}

struct Reading {
  std::string text{};
  std::vector<std::string> limits;  // re_restr: the spellings it goes with (all when none)
  bool no_kanji = false;            // re_nokanji: it goes with none
};

// What the parser has seen of the entry under way, and of the document so far.
struct Reader {
  const PairSink& sink;
  XML_Parser parser = nullptr;
  std::unordered_set<std::string> name_texts{};  // what the name-type entities expand to
  std::vector<std::string> spellings{};
  std::vector<Reading> readings{};
  std::size_t entry_line = 0;
  std::size_t senses = 0;
  std::size_t named_senses = 0;
  bool sense_named = false;
  bool collecting = false;  // inside an element whose text is kept
  std::string text{};
};

void on_entity_declaration(void* data, const XML_Char* name, int parameter, const XML_Char* value,
                           int value_length, const XML_Char*, const XML_Char*, const XML_Char*,
                           const XML_Char*) {
  auto& reader = *static_cast<Reader*>(data);
  if (!parameter && value != nullptr && is_name_entity(name)) {
    reader.name_texts.emplace(value, static_cast<std::size_t>(value_length));
  }
}

bool named(const XML_Char* element, const char* name) {
  return std::strcmp(element, name) == 0;
}

// The elements whose text the pairs and the name marks are made of.
bool keeps_text(const XML_Char* element) {
  for (const char* name : {"keb", "reb", "re_restr", "misc", "pos", "name_type"}) {
    if (named(element, name)) return true;
  }
  return false;
}

void on_start(void* data, const XML_Char* element, const XML_Char**) {
  auto& reader = *static_cast<Reader*>(data);
  if (named(element, "entry")) {
    reader.spellings.clear();
    reader.readings.clear();
    reader.senses = reader.named_senses = 0;
    reader.entry_line = XML_GetCurrentLineNumber(reader.parser);
  } else if (named(element, "r_ele")) {
    reader.readings.emplace_back();
  } else if (named(element, "re_nokanji")) {
    if (!reader.readings.empty()) reader.readings.back().no_kanji = true;
  } else if (named(element, "sense") || named(element, "trans")) {
    ++reader.senses;
    reader.sense_named = false;
  }
  reader.collecting = keeps_text(element);
  reader.text.clear();
}

void on_text(void* data, const XML_Char* text, int length) {
  auto& reader = *static_cast<Reader*>(data);
  if (!reader.collecting) return;
  std::size_t room = longest_text - std::min(longest_text, reader.text.size());
  reader.text.append(text, std::min(room, static_cast<std::size_t>(length)));
}

// The entry's pairs: each spelling with the readings that go with it, in order, linear in the
// entry and in the pairs given.
void give_entry_pairs(Reader& reader) {
  EntryPairs entry{reader.sink, reader.entry_line, reader.senses > 0 && reader.named_senses == reader.senses};
  std::vector<std::size_t> unlimited;
  std::unordered_map<std::string_view, std::vector<std::size_t>> limited_to;
  for (std::size_t r = 0; r < reader.readings.size(); ++r) {
    const Reading& reading = reader.readings[r];
    if (reading.no_kanji) continue;
    if (reading.limits.empty()) unlimited.push_back(r);
    for (const std::string& limit : reading.limits) {
      std::vector<std::size_t>& list = limited_to[limit];
      if (list.empty() || list.back() != r) list.push_back(r);
    }
  }
  static const std::vector<std::size_t> none;
  for (const std::string& spelling : reader.spellings) {
    auto found = limited_to.find(spelling);
    const std::vector<std::size_t>& own = found == limited_to.end() ? none : found->second;
    std::size_t u = 0;
    std::size_t o = 0;
    while (u < unlimited.size() || o < own.size()) {
      std::size_t r =
          o == own.size() || (u < unlimited.size() && unlimited[u] < own[o]) ? unlimited[u++] : own[o++];
      if (!give_pair(entry, spelling, reader.readings[r].text)) return;
    }
  }
}

void on_end(void* data, const XML_Char* element) {
  auto& reader = *static_cast<Reader*>(data);
  if (named(element, "keb")) {
    reader.spellings.push_back(reader.text);
  } else if (named(element, "reb")) {
    if (!reader.readings.empty()) reader.readings.back().text = reader.text;
  } else if (named(element, "re_restr")) {
    if (!reader.readings.empty()) reader.readings.back().limits.push_back(reader.text);
  } else if (named(element, "misc") || named(element, "pos")) {
    reader.sense_named = reader.sense_named || reader.name_texts.contains(reader.text);
  } else if (named(element, "name_type")) {
    reader.sense_named = true;
  } else if (named(element, "sense") || named(element, "trans")) {
    reader.named_senses += reader.sense_named;
  } else if (named(element, "entry")) {
    give_entry_pairs(reader);
    reader.spellings.clear();
    reader.readings.clear();
  }
  reader.collecting = false;
  reader.text.clear();
}

// The code point of one UTF-8 character (as the host's decoder writes it), or -1 when the text is
// not exactly one.
int only_code_point(const std::string& utf8) {
  if (utf8.empty()) return -1;
  auto first = static_cast<unsigned char>(utf8[0]);
  std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  if (utf8.size() != length) return -1;
  int code = length == 1 ? first : first & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return code;
}

// EUC-JP for expat, which reads only UTF-8, UTF-16, ISO-8859-1 and US-ASCII itself: the length
// of each character by its first byte, and the character through the host's decoder.
int convert_euc_jp(void* data, const char* bytes) {
  auto decoder = static_cast<LineDecoder*>(data);
  std::size_t length = static_cast<unsigned char>(bytes[0]) == 0x8F ? 3 : 2;
  std::string utf8;
  if (!decode_line(*decoder, std::string_view(bytes, length), utf8)) return -1;
  return only_code_point(utf8);
}

void release_euc_jp(void* data) {
  auto decoder = static_cast<LineDecoder*>(data);
  close_line_decoder(*decoder);
  delete decoder;
}

int on_unknown_encoding(void*, const XML_Char* name, XML_Encoding* info) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::erase_if(lower, [](char c) { return c == '-' || c == '_'; });
  if (lower != "eucjp" && lower != "xeucjp") return XML_STATUS_ERROR;
  auto decoder = std::make_unique<LineDecoder>();
  if (!open_line_decoder(Encoding::euc_jp, *decoder)) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) {
    info->map[byte] = byte < 0x80 ? byte : byte == 0x8F ? -3 : byte == 0x8E || byte >= 0xA1 ? -2 : -1;
  }
  info->map[0xFF] = -1;
  info->data = decoder.release();
  info->convert = convert_euc_jp;
  info->release = release_euc_jp;
  return XML_STATUS_OK;
}

}  // namespace

bool read_jmdict_pairs(std::string_view bytes, const PairSink& sink, std::string& error) {
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
  if (!parser) {
    error = "the XML parser cannot start";
    return false;
  }
  Reader reader{sink};
  reader.parser = parser.get();
  XML_SetUserData(parser.get(), &reader);
  // No external DTD or entity is ever fetched; the internal ones expand under expat's own
  // protection against entities that multiply their text (billion laughs).
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetEntityDeclHandler(parser.get(), on_entity_declaration);
  XML_SetElementHandler(parser.get(), on_start, on_end);
  XML_SetCharacterDataHandler(parser.get(), on_text);
  XML_SetUnknownEncodingHandler(parser.get(), on_unknown_encoding, nullptr);
  for (std::size_t done = 0;;) {
    std::size_t size = std::min(chunk_bytes, bytes.size() - done);
    bool last = done + size == bytes.size();
    if (XML_Parse(parser.get(), bytes.data() + done, static_cast<int>(size), last) != XML_STATUS_OK) {
      error = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
              XML_ErrorString(XML_GetErrorCode(parser.get()));
      return false;
    }
    done += size;
    if (sink.progress) sink.progress(done, bytes.size());
    if (last) return true;
  }
}

}  // namespace dic
