// Arbitrary bytes as a source of one importer (IMPORT_FORMAT: edict, skk, jmdict or tsv), read as
// import reads it: the decoding and the reader must stay in bounds, give only pairs in valid
// UTF-8, keep each entry within its pairs, and the pairs must go through the game's conversion and
// entry checks as import sends them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/encoding.h"
#include "rules/characters.h"
#include "sources.h"

namespace {

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80                    ? 1
                         : byte >= 0xC2 && byte <= 0xDF ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                         : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void check_pair(std::string_view compound, std::string_view reading) {
  if (!valid_utf8(compound) || !valid_utf8(reading)) std::abort();
  const std::string sjis_compound = platform::utf8_to_sjis(compound);
  const std::string sjis_reading = platform::utf8_to_sjis(reading);
  if (!sjis_compound.empty()) rules::compound_fault(sjis_compound.c_str(), 9);
  rules::reading_fault(sjis_reading.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t pairs = 0;
  std::size_t cuts = 0;
  std::size_t last_cut = 0;
  dic::PairSink sink{[&](std::string_view compound, std::string_view reading, bool) {
                       ++pairs;
                       check_pair(compound, reading);
                     },
                     [&](std::size_t line) {
                       // One note for each cut entry, in the order of the source.
                       if (cuts > 0 && line < last_cut) std::abort();
                       ++cuts;
                       last_cut = line;
                     },
                     [&](std::size_t done, std::size_t total) {
                       if (done > total) std::abort();
                     }};
  dic::SourceReport report;
  const bool read = dic::read_source(dic::SourceFormat::IMPORT_FORMAT, bytes, sink, report);
  if (read != report.error.empty()) std::abort();
  if (report.format == dic::SourceFormat::jmdict) return 0;
  // A line gives one entry at most, and an entry pairs_per_entry pairs at most.
  const std::size_t lines = report.text.lines + report.text.bad_lines + 1;
  if (report.text.bad_lines > report.text.lines || pairs > lines * dic::pairs_per_entry) std::abort();
  if (cuts > lines) std::abort();
  return 0;
}
