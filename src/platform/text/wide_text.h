#pragma once
// Text in the UTF-16 of Windows' wide API, for the Windows host's files (*_windows.cpp): the one
// conversion each way, so that every file of that host reads names alike.
#include <cstdio>
#include <string>

namespace platform {

// Code pages of the narrow side: the game's names, the host's UTF-8, the system's own.
enum class NarrowText : unsigned { shift_jis = 932, utf8 = 65001, system = 0 };

// The UTF-16 form of text in the given code page; empty when it is empty or, strict, when its
// bytes are not valid there. Called by the Windows host before each wide call.
std::wstring to_wide(const std::string& text, NarrowText code_page, bool strict = false);

// The UTF-8 form of UTF-16 text (a known folder's path, say); empty when it is empty.
std::string to_utf8(const wchar_t* text);

// UTF-8 text for standard output or standard error (stream), written through the wide API when
// that is a console, so that it reads rightly on every code page (as bytes it would be read in
// the console's, 932 on a Japanese system). Called by the host's and the utility's text writers,
// which write the bytes themselves when it says not_console (a file, a pipe).
enum class ConsoleWrite { written, failed, not_console };
ConsoleWrite write_to_console(std::FILE* stream, const std::string& utf8);

}  // namespace platform
