#include "words/dictionary_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace {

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

}  // namespace
