#include <gtest/gtest.h>

#include "platform/text/encoding.h"
#include "platform/text/sjis_literal.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct ConversionCase {
  const char* utf8;
  std::string sjis;
};

class Utf8ToSjis : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Utf8ToSjis, ConvertsLikeCodePage932) {
  EXPECT_EQ(platform::utf8_to_sjis(GetParam().utf8), GetParam().sjis);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToSjis,
    ::testing::Values(ConversionCase{"日本", bytes({0x93, 0xFA, 0x96, 0x7B})},
                      ConversionCase{"ｱ\\~", bytes({0xB1, 0x5C, 0x7E})},
                      // NEC special row and the IBM extension, which plain Shift-JIS lacks.
                      ConversionCase{"①", bytes({0x87, 0x40})}, ConversionCase{"髙", bytes({0xFB, 0xFC})},
                      ConversionCase{"ソ", bytes({0x83, 0x5C})},
                      // What code page 932 cannot hold becomes one refused byte, never nothing.
                      ConversionCase{"寿司🍣", bytes({0x8E, 0xF5, 0x8E, 0x69, '?'})},
                      ConversionCase{"a\xE6\x97", bytes({'a', '?', '?'})}));

TEST(SjisToUtf8, RoundTripsTextAndMarksBytesWithoutACharacter) {
  const std::string text = "モジツナギ Ver.1.00　ﾏｲｸﾛｿﾌﾄ製  MOUSE.COM①髙";
  EXPECT_EQ(platform::sjis_to_utf8(platform::utf8_to_sjis(text)), text);
  EXPECT_EQ(platform::sjis_to_utf8(bytes({'a', 0xA0, 'b'})),
            "a\xEF\xBF\xBD"
            "b");
  // A lead byte at the very end is a character of its own, never a read past the end.
  EXPECT_EQ(platform::sjis_to_utf8(bytes({0x93})), "\xEF\xBF\xBD");
}

// The zero-terminated form converts what the text holds up to its zero, as the sized one converts
// that part: a lead byte right before the zero, or before a zero inside, stands for itself.
TEST(SjisStringToUtf8, IsTheSizedConversionUpToTheZero) {
  for (const std::string& text :
       {bytes({0x93, 0xFA, 0x96, 0x7B}), bytes({0x93, 0xFA, 0x93}), bytes({'a', 0xA0, 0x87, 0x40}),
        bytes({0x93, 0x00, 0xFA}), bytes({0x93, 0xFA, 0x00, 0x96, 0x7B}), std::string()}) {
    const std::string sized = platform::sjis_to_utf8(text.substr(0, text.find('\0')));
    std::string out(3 * text.size() + 1, '\0');
    out.resize(
        static_cast<std::size_t>(platform::write_sjis_string_as_utf8(out.data(), text.c_str()) - out.data()));
    EXPECT_EQ(out, sized);
  }
}

TEST(SjisLiteral, IsTheSameAsTheRuntimeConversion) {
  EXPECT_EQ(std::string("拡張グラフィックスが使えません。"_sj),
            platform::utf8_to_sjis("拡張グラフィックスが使えません。"));
  EXPECT_EQ(std::string("あなた　"_sj).size(), 8u);
  auto field = platform::sjis::field<9, "あなた　">();
  EXPECT_EQ(field[8], 0);
  EXPECT_EQ(std::string(field.data()), std::string("あなた　"_sj));
}

}  // namespace
