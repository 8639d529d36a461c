#pragma once
// The host's part of reading a source's encoding: one line (or one character) in a known encoding
// to UTF-8, refusing what is not valid in it. Implemented once per operating system
// (decoding_posix.cpp with iconv, decoding_windows.cpp with MultiByteToWideChar); decoding.cpp and
// the JMdict reader call it, and check the UTF-8 shape themselves where a host is lax.
#include <string>
#include <string_view>

#include "decoding.h"

namespace dic {

struct LineDecoder {
  void* handle = nullptr;  // the host's converter
  Encoding encoding = Encoding::utf8;
};

// Prepares a decoder from encoding; false when the host cannot convert it.
bool open_line_decoder(Encoding encoding, LineDecoder& decoder);

// Appends line, converted to UTF-8, to out; false, with out as it was, when the line is not valid
// in the encoding (an incomplete character at its end included).
bool decode_line(LineDecoder& decoder, std::string_view line, std::string& out);

// Releases what open_line_decoder took.
void close_line_decoder(LineDecoder& decoder);

}  // namespace dic
