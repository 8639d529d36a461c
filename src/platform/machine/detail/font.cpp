#include "platform/machine/detail/font.h"

#include <array>
#include <cstdio>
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

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One glyph of the hex file: 16 rows, either 1 byte (8 wide) or 2 bytes (16 wide) a row.
struct HexGlyph {
  std::uint8_t bytes[32] = {};
  std::uint8_t width = 0;
};

bool parse_hex_file(std::FILE* file, std::vector<HexGlyph>& glyphs) {
  std::string text;
  char chunk[1 << 16];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    std::size_t colon = text.find(':', i);
    if (colon != std::string::npos && colon < end) {
      long code = 0;
      bool ok = colon > i;
      for (std::size_t k = i; k < colon && ok; ++k) {
        int d = hex_digit(text[k]);
        ok = d >= 0;
        code = code * 16 + d;
      }
      std::size_t digits = end - colon - 1;
      if (digits > 0 && text[end - 1] == '\r') --digits;
      if (ok && code < 0x10000 && (digits == 32 || digits == 64)) {
        HexGlyph& g = glyphs[static_cast<std::size_t>(code)];
        g.width = digits == 32 ? 8 : 16;
        for (std::size_t k = 0; k < digits / 2; ++k) {
          int hi = hex_digit(text[colon + 1 + 2 * k]);
          int lo = hex_digit(text[colon + 2 + 2 * k]);
          if (hi < 0 || lo < 0) {
            g.width = 0;
            break;
          }
          g.bytes[k] = static_cast<std::uint8_t>(hi << 4 | lo);
        }
      }
    }
    i = end + 1;
  }
  return true;
}

}  // namespace

const char* font_file_path() {
  return MOJITSUNAGI_FONT_FILE;
}

bool load_font() {
  FontTables& tables = font();
  if (tables.loaded) return true;
  std::FILE* file = std::fopen(font_file_path(), "rb");
  if (!file) return false;
  std::vector<HexGlyph> glyphs(0x10000);
  parse_hex_file(file, glyphs);
  std::fclose(file);
  for (const sjis::SjisPair& pair : sjis::sjis_to_unicode_table) {
    if (pair.unicode >= 0x10000) continue;
    const HexGlyph& g = glyphs[pair.unicode];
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
