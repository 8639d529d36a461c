#include "words/dictionary_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "words/dictionary_line.h"

namespace {

using namespace std::string_literals;
using scenario::sjis;

// What a load would make of a text: compound, reading and line of each entry, in UTF-8.
struct Read {
  std::string compound;
  std::string reading;
  std::size_t line;
  bool operator==(const Read&) const = default;
};

std::vector<Read> read_all(std::string bytes) {
  std::vector<Read> out;
  words::read_entries(bytes, [&out](const words::Token& token) {
    out.push_back({token.compound.data(), token.reading.data(), token.line});
    return true;
  });
  return out;
}

void PrintTo(const Read& r, std::ostream* os) {
  *os << r.compound << "/" << r.reading << "@" << r.line;
}

struct ReaderCase {
  const char* name;
  std::string text;  // Shift-JIS
  std::vector<Read> expected;
};

std::string line(const std::string& compound, const std::string& reading) {
  return sjis("\"" + compound + "\",\"" + reading + "\"") + "\r\n";
}

const std::string long_compound = "一二三四五六七八九";
const std::string long_reading = "いちにさんしごろくしちはちきゅうじゅういちにさんしごろくしちはち";

std::vector<ReaderCase> reader_cases() {
  return {
      {"WrittenLines",
       line("日本", "にっぽん") + line("本日", "ほんじつ") + "\x1A",
       {{"日本", "にっぽん", 1}, {"本日", "ほんじつ", 2}}},
      {"WithoutQuotes", sjis("日本,にっぽん\r\n"), {{"日本", "にっぽん", 1}}},
      {"ThirdFieldIgnored", sjis("\"日本\",\"にっぽん\",\"余分\"\r\n"), {{"日本", "にっぽん", 1}}},
      {"HalfWidthSpaceSplitsALine",
       sjis("\"日 本\",\"にっぽん\"\r\n"),
       {{"日", "", 1}, {"本", "にっぽん", 1}}},
      {"BlankLinesAndSpacesSkipped",
       "\r\n  \t" + line("日本", "にっぽん") + "\r\n\r\n \v\f" + line("本日", "ほんじつ"),
       {{"日本", "にっぽん", 2}, {"本日", "ほんじつ", 5}}},
      {"CarriageReturnAloneIsWhiteSpace",
       sjis("日本,にっぽん\r本日,ほんじつ"),
       {{"日本", "にっぽん", 1}, {"本日", "ほんじつ", 1}}},
      {"NothingAfterTheEndMark",
       line("日本", "にっぽん") + "\x1A" + line("本日", "ほんじつ") + "\x1A",
       {{"日本", "にっぽん", 1}}},
      {"EndMarkInsideAToken", sjis("\"日本\",\"にっ") + "\x1A" + sjis("ぽん\""), {{"日本", "にっ", 1}}},
      {"NoEndMark", line("日本", "にっぽん"), {{"日本", "にっぽん", 1}}},
      {"EmptyWhiteSpaceAndEndMarkOnly", " \r\n\t\x1A" + line("日本", "にっぽん"), {}},
      {"OnlyDelimitersSkipped", sjis("\"\",\"\"\r\n,,,\r\n\"\r\n日本,にっぽん"), {{"日本", "にっぽん", 4}}},
      {"CompoundWithoutReading", sjis("\"日本\"\r\n日本,\r\n"), {{"日本", "", 1}, {"日本", "", 2}}},
      {"MissingLineEndJoinsTheNextLine",
       sjis("\"日本\",\"にっぽん\"\"本日\",\"ほんじつ\"\r\n"),
       {{"日本", "にっぽん", 1}}},
      {"LongFieldsWhole",
       line(long_compound, long_reading) + line(long_compound + long_compound, "あ"),
       {{long_compound, long_reading, 1}, {long_compound + long_compound, "あ", 2}}},
      {"ZeroByteEndsAFieldAsAString", std::string("ab\0cd,ef", 8), {{"ab", "ef", 1}}},
  };
}

class Reader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(Reader, ReadsWhatTheGameLoads) {
  const ReaderCase& c = GetParam();
  std::vector<Read> expected;
  for (const Read& r : c.expected) expected.push_back({sjis(r.compound), sjis(r.reading), r.line});
  EXPECT_EQ(read_all(c.text), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reader, ::testing::ValuesIn(reader_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(Reader, CountsPiecesAndStopsWhenAsked) {
  std::string text =
      sjis("\"日本\",\"にっぽん\",\"余分\",\"もう一つ\"\r\n本日,ほんじつ\r\n本当,ほんとう\r\n");
  std::vector<std::size_t> pieces;
  words::read_entries(text, [&pieces](const words::Token& token) {
    pieces.push_back(token.pieces);
    return pieces.size() < 2;
  });
  EXPECT_EQ(pieces, (std::vector<std::size_t>{4, 2}));
}

TEST(Reader, TextEndsAtTheFirstEndMark) {
  EXPECT_EQ(words::text_length("ab\x1A"
                               "cd\x1A"),
            2u);
  EXPECT_EQ(words::text_length("abcd"), 4u);
  EXPECT_EQ(words::text_length(""), 0u);
}

// The reading rules taken one at a time, byte by byte: the text up to the first end mark, tokens
// between runs of white space, pieces between runs of quotes and commas, each piece a string up
// to its first zero byte; a token without a piece gives nothing.
std::vector<Read> read_by_the_rules(const std::string& bytes) {
  const std::string text = bytes.substr(0, words::text_length(bytes));
  std::vector<Read> out;
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    if (std::strchr(" \t\n\r\v\f", text[i]) != nullptr && text[i] != 0) {
      line += text[i++] == '\n';
      continue;
    }
    std::size_t token_end = i;
    while (token_end < text.size() &&
           (text[token_end] == 0 || std::strchr(" \t\n\r\v\f", text[token_end]) == nullptr))
      ++token_end;
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t k = i; k <= token_end; ++k) {
      if (k == token_end || text[k] == '"' || text[k] == ',') {
        if (!piece.empty()) pieces.push_back(piece.c_str());
        piece.clear();
      } else {
        piece += text[k];
      }
    }
    if (!pieces.empty()) out.push_back({pieces[0], pieces.size() > 1 ? pieces[1] : "", line});
    i = token_end;
  }
  return out;
}

// Random texts of the bytes that matter to the reader, among them the field bytes below the
// characters' range (control bytes, "!", "#", a zero) and the bytes around the delimiters, in
// pieces long and short, so that every piece end falls at every place of an eight-byte step, in
// texts of many steps and at the very end of the text.
TEST(Reader, ReadsRandomTextsByTheRules) {
  const std::string bytes =
      "\x82\xA0\x88\x9F"
      "abcdefgh"
      "!#+\x2D\x7F\x80\x19\x1B\x01"
      "\0"
      " \t\n\r\v\f"
      "\"\"\",,,"
      "\x1A"s;
  std::mt19937 random(20);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 300)(random);
    // Mostly characters, so that pieces run long; now and then an end mark.
    std::uniform_int_distribution<std::size_t> any(0, bytes.size() - (round % 4 == 0 ? 1 : 2));
    for (int k = 0; k < length; ++k) text += random() % 3 == 0 ? bytes[any(random)] : bytes[random() % 8];
    std::string cut = text;
    words::TextReader reader{cut.data(), cut.data() + cut.size()};
    std::vector<Read> read;
    words::Token token;
    while (words::next_token(reader, token))
      read.push_back({token.compound.data(), token.reading.data(), token.line});
    ASSERT_EQ(read, read_by_the_rules(text)) << ::testing::PrintToString(text);
    ASSERT_EQ(static_cast<std::size_t>(reader.end - cut.data()), words::text_length(text))
        << ::testing::PrintToString(text);
  }
}

// The lines that written_line_at takes as they stand, and near misses that it must leave to the
// reader: a line it takes is read as that one entry, and is the very bytes the game writes for it.
struct WrittenLineCase {
  std::string text;
  std::size_t length;  // 0: not taken
};

TEST(WrittenLine, TakesOnlyLinesAsTheGameWritesThem) {
  const std::vector<WrittenLineCase> cases = {
      {sjis("\"日本\",\"にほん\"\r\n"), 17},
      {sjis("\"日本\",\"にほん\"\r\n\"次\",\"つぎ\"\r\n"), 17},
      {"\"ab\",\"cd\"\r\n", 11},
      {"\"ab\",\"cd\"\n", 0},  // LF alone: the reader's line, not the game's
      {"\"ab\",\"cd\"\r", 0},  // the text ends inside the line end
      {"\"ab\",\"cd\" \r\n", 0},
      {"\"\",\"cd\"\r\n", 0},  // no compound: the reader takes cd for it
      {"\"ab\",\"\"\r\n", 0},
      {"\"a!b\",\"cd\"\r\n", 0},        // a field byte below 2Dh
      {"\"a\0b\",\"cd\"\r\n"s, 0},      // a zero inside
      {"\"ab\",\"cd\",\"ef\"\r\n", 0},  // a third piece
      {"\"ab\",,\"cd\"\r\n", 0},
      {"\"ab,\"cd\"\r\n", 0},
      {"ab,cd\r\n", 0},
      {"\"ab\",\"c\x1A\"\r\n", 0},  // an end mark
  };
  for (const WrittenLineCase& c : cases) {
    std::size_t compound_length = 0;
    EXPECT_EQ(words::written_line_at(c.text.data(), c.text.data() + c.text.size(), compound_length), c.length)
        << ::testing::PrintToString(c.text);
  }
}

// Random texts that begin with a line as the game writes it, or one a byte or two away from it: a
// line taken is the reader's first entry, whose line append_entry_line makes of the same bytes,
// and the reading goes on behind it as if it had read the line itself.
TEST(WrittenLine, AgreesWithTheReaderOnRandomLines) {
  const std::string odd = "!\0\x1A\" ,\r\n\t\x2C\x2D\x81"s;
  const std::string plain =
      "\x88\x9F\x82\xA0"
      "ab-~\x2D\xFC";
  std::mt19937 random(21);
  std::size_t taken = 0;
  for (int round = 0; round < 20000; ++round) {
    auto piece = [&] {
      std::string p;
      for (int k = std::uniform_int_distribution<int>(0, 9)(random); k > 0; --k)
        p += plain[random() % plain.size()];
      return p;
    };
    std::string text = "\"" + piece() + "\",\"" + piece() + "\"\r\n";
    for (int k = std::uniform_int_distribution<int>(-2, 2)(random); k > 0; --k) {
      const std::size_t at = random() % (text.size() + 1);
      if (random() % 2 == 0 && at < text.size()) {
        text.erase(at, 1);
      } else {
        text.insert(at, 1, odd[random() % odd.size()]);
      }
    }
    text += random() % 2 == 0 ? "\"x\",\"y\"\r\n" : "";
    std::size_t compound_length = 0;
    const std::size_t length =
        words::written_line_at(text.data(), text.data() + text.size(), compound_length);
    if (length == 0) continue;
    ++taken;
    std::vector<Read> read = read_all(text);
    ASSERT_FALSE(read.empty()) << ::testing::PrintToString(text);
    std::string line;
    words::append_entry_line(line, read[0].compound, read[0].reading);
    ASSERT_EQ(line, text.substr(0, length)) << ::testing::PrintToString(text);
    ASSERT_EQ(read[0].compound, text.substr(1, compound_length)) << ::testing::PrintToString(text);
    std::vector<Read> rest = read_all(text.substr(length));
    ASSERT_EQ(rest.size() + 1, read.size()) << ::testing::PrintToString(text);
    for (std::size_t k = 0; k < rest.size(); ++k) {
      ASSERT_EQ(rest[k].compound, read[k + 1].compound) << ::testing::PrintToString(text);
      ASSERT_EQ(rest[k].reading, read[k + 1].reading) << ::testing::PrintToString(text);
    }
  }
  // Enough of them taken to mean something.
  EXPECT_GT(taken, 5000u);
}

}  // namespace
