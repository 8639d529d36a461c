#include "platform/machine/detail/font.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/machine/detail/machine.h"
#include "platform/text/detail/sjis_tables.h"
#include "platform/text/encoding.h"

namespace platform {
namespace {

// Shift-JIS lead bytes in table order: 81h-9Fh then E0h-FCh; trail bytes 40h-FCh.
constexpr int lead_count = 31 + 29;
constexpr int trail_count = 0xFC - 0x40 + 1;

int lead_index(unsigned lead) {
  return lead <= 0x9F ? static_cast<int>(lead - 0x81) : static_cast<int>(lead - 0xE0 + 31);
}

struct FontTables {
  bool loaded = false;
  std::array<std::array<std::uint8_t, 16>, 256> half{};  // single-byte glyphs
  std::vector<std::array<std::uint8_t, 32>> full = std::vector<std::array<std::uint8_t, 32>>(
      static_cast<std::size_t>(lead_count * trail_count));  // double-byte glyphs
  std::vector<bool> has_full = std::vector<bool>(static_cast<std::size_t>(lead_count * trail_count));
};

// The character generator's ROM, filled once from the font file.
FontTables& font() {
  static FontTables tables;
  return tables;
}

// Drawn for codes the font has no glyph for (the user-defined area): a hollow box.
constexpr std::array<std::uint8_t, 32> placeholder = {
    0x00, 0x00, 0x7F, 0xFE, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02,
    0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x40, 0x02, 0x7F, 0xFE, 0x00, 0x00};

// Hex digit values by byte; -1 for a byte that is not one.
constexpr std::array<std::int8_t, 256> hex_digits = [] {
  std::array<std::int8_t, 256> digits{};
  digits.fill(-1);
  for (int d = 0; d < 10; ++d) digits[static_cast<std::size_t>('0' + d)] = static_cast<std::int8_t>(d);
  for (int d = 0; d < 6; ++d) {
    digits[static_cast<std::size_t>('A' + d)] = static_cast<std::int8_t>(10 + d);
    digits[static_cast<std::size_t>('a' + d)] = static_cast<std::int8_t>(10 + d);
  }
  return digits;
}();

int hex_digit(char c) {
  return hex_digits[static_cast<unsigned char>(c)];
}

// One glyph of the hex file: 16 rows, either 1 byte (8 wide) or 2 bytes (16 wide) a row.
struct HexGlyph {
  std::uint8_t bytes[32] = {};
  std::uint8_t width = 0;
};

// Where a code's glyph stands in the file: the offset of its hex digits and how many there are
// (32 or 64; 0 for a code the file has no well-formed line for).
struct GlyphLine {
  std::uint32_t offset = 0;
  std::uint8_t digits = 0;
};

// The file's text, read in one piece; false when it cannot be read.
bool read_whole(std::FILE* file, std::string& text) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  text.resize(static_cast<std::size_t>(size));
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return true;
}

// Finds every code's line, decoding only the code before each colon: the glyphs themselves are
// decoded later, and only for the few thousand codes that code page 932 can show. A later line
// for a code replaces an earlier one.
void index_lines(const std::string& text, std::vector<GlyphLine>& lines) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* line = begin; line < end;) {
    const char* line_end =
        static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    if (line_end == nullptr) line_end = end;
    const char* colon =
        static_cast<const char*>(std::memchr(line, ':', static_cast<std::size_t>(line_end - line)));
    if (colon != nullptr && colon > line) {
      long code = 0;
      bool ok = true;
      for (const char* k = line; k < colon && ok && code < 0x10000; ++k) {
        int d = hex_digit(*k);
        ok = d >= 0;
        code = code * 16 + d;
      }
      std::size_t digits = static_cast<std::size_t>(line_end - colon - 1);
      if (digits > 0 && line_end[-1] == '\r') --digits;
      if (ok && code < 0x10000 && (digits == 32 || digits == 64)) {
        lines[static_cast<std::size_t>(code)] = {static_cast<std::uint32_t>(colon + 1 - begin),
                                                 static_cast<std::uint8_t>(digits)};
      }
    }
    line = line_end + 1;
  }
}

// The glyph of an indexed line; width 0 when its digits are not all hex.
HexGlyph decode(const std::string& text, GlyphLine line) {
  HexGlyph g;
  if (line.digits == 0) return g;
  const char* digits = text.data() + line.offset;
  for (std::size_t k = 0; k < line.digits / 2u; ++k) {
    int hi = hex_digit(digits[2 * k]);
    int lo = hex_digit(digits[2 * k + 1]);
    if (hi < 0 || lo < 0) return HexGlyph{};
    g.bytes[k] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  g.width = line.digits == 32 ? 8 : 16;
  return g;
}

}  // namespace

bool load_font() {
  FontTables& tables = font();
  if (tables.loaded) return true;
  std::FILE* file = open_font_file();
  if (!file) return false;
  std::string text;
  bool read = read_whole(file, text);
  std::fclose(file);
  if (!read) return false;
  std::vector<GlyphLine> lines(0x10000);
  index_lines(text, lines);
  for (const sjis::SjisPair& pair : sjis::sjis_to_unicode_table) {
    if (pair.unicode >= 0x10000) continue;
    const HexGlyph g = decode(text, lines[pair.unicode]);
    if (g.width == 0) continue;
    if (pair.sjis < 0x100) {
      if (g.width == 8) {
        for (int row = 0; row < 16; ++row)
          tables.half[pair.sjis][static_cast<std::size_t>(row)] = g.bytes[row];
      }
      continue;
    }
    unsigned lead = pair.sjis >> 8;
    unsigned trail = pair.sjis & 0xFF;
    auto index = static_cast<std::size_t>(lead_index(lead) * trail_count + static_cast<int>(trail - 0x40));
    auto& cell = tables.full[index];
    for (int row = 0; row < 16; ++row) {
      if (g.width == 16) {
        cell[static_cast<std::size_t>(2 * row)] = g.bytes[2 * row];
        cell[static_cast<std::size_t>(2 * row + 1)] = g.bytes[2 * row + 1];
      } else {
        // Only 8 pixels wide in this font (symbols, Greek, Cyrillic): centred in the 16-pixel cell.
        cell[static_cast<std::size_t>(2 * row)] = static_cast<std::uint8_t>(g.bytes[row] >> 4);
        cell[static_cast<std::size_t>(2 * row + 1)] = static_cast<std::uint8_t>(g.bytes[row] << 4);
      }
    }
    tables.has_full[index] = true;
  }
  tables.loaded = true;
  return true;
}

const std::uint8_t* font_glyph_8x16(std::uint8_t byte) {
  return font().half[byte].data();
}

const std::uint8_t* font_glyph_16x16(std::uint16_t sjis_code) {
  unsigned lead = sjis_code >> 8;
  unsigned trail = sjis_code & 0xFF;
  if (!is_sjis_lead(static_cast<unsigned char>(lead)) || trail < 0x40 || trail > 0xFC)
    return placeholder.data();
  auto index = static_cast<std::size_t>(lead_index(lead) * trail_count + static_cast<int>(trail - 0x40));
  return font().has_full[index] ? font().full[index].data() : placeholder.data();
}

}  // namespace platform
