#pragma once
// The code page 932 tables, generated at build time from the host's iconv.
#include <cstdint>

namespace platform::sjis {

struct SjisPair {
  std::uint16_t sjis;  // one byte (below 100h) or lead byte * 256 + trail byte
  char32_t unicode;
};

#include "sjis_tables.inc"

}  // namespace platform::sjis
