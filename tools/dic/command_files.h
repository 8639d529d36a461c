#pragma once
// The utility's inputs and outputs, through the platform's one file service (platform/dos/files.h)
// that the game's saves use too, with the utility's messages on standard error.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos/files.h"
#include "words/dictionary_reader.h"

namespace dic {

// Reads the whole dictionary or source file at path; false after a message on standard error when
// it cannot be read or is no regular file (a directory, a FIFO, a device).
bool read_input(const std::string& path, std::string& bytes);

// White space as the dictionary reader sees it.
inline bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// An input read a block at a time: opens the file at path as read_input does (false after the
// same messages), then hands each block to text (length bytes, and one byte behind them that text
// may overwrite), cut behind its last white space so that the tokens of the dictionary reader end
// inside the block, up to the file's first end mark, or past it when past_end_mark says so: the
// blocks behind it come with hidden true and every further mark turned into a line end. False
// after a message when a read fails or the file changed meanwhile. identity, when given, gets the
// file's identity once it is read, for a command that reads it again.
bool read_input_in_blocks(const std::string& path,
                          const std::function<void(char* text, std::size_t length, bool hidden)>& text,
                          bool past_end_mark = false, platform::FileIdentity* identity = nullptr);

// Calls entry(const words::Token&) for each entry the game loads from the file at path, in file
// order, a block at a time (the token's pieces stay valid only during the call); hidden, when
// given, gets the entries behind the first end mark added to it, counted as load_file counts them.
// identity as for read_input_in_blocks.
template <typename Entry>
bool read_entries_in_blocks(const std::string& path, Entry entry, std::size_t* hidden = nullptr,
                            platform::FileIdentity* identity = nullptr) {
  return read_input_in_blocks(
      path,
      [&](char* text, std::size_t length, bool behind_mark) {
        words::TextReader reader{text, text + length};
        words::Token token;
        while (words::next_token(reader, token)) {
          if (behind_mark) {
            ++*hidden;
          } else {
            entry(token);
          }
        }
      },
      hidden != nullptr, identity);
}

// As read_entries_in_blocks, for a command that can take a line as the game writes it as it stands
// (words::written_line_at): calls written(char* line, std::size_t length, std::size_t
// compound_length) for each such entry, its bytes as in the file (the call may change them), and
// entry(const words::Token&) for each other, in file order.
template <typename Written, typename Entry>
bool read_lines_in_blocks(const std::string& path, Written written, Entry entry,
                          std::size_t* hidden = nullptr, platform::FileIdentity* identity = nullptr) {
  return read_input_in_blocks(
      path,
      [&](char* text, std::size_t length, bool behind_mark) {
        words::TextReader reader{text, text + length};
        words::Token token;
        if (behind_mark) {
          while (words::next_token(reader, token)) ++*hidden;
          return;
        }
        for (char* p = text;;) {
          while (p != reader.end && is_white_space(*p)) ++p;
          std::size_t compound_length = 0;
          if (const std::size_t line = words::written_line_at(p, reader.end, compound_length)) {
            written(p, line, compound_length);
            p += line;
            continue;
          }
          reader.at = p;
          if (!words::next_token(reader, token)) break;
          entry(token);
          p = reader.at;
        }
      },
      hidden != nullptr, identity);
}

// The message of a file that changed between two reads, or during one: "cannot read PATH: it
// changed while it was read ...".
void say_changed(const std::string& path);

// The save lock that the game takes on a dictionary, held on an output from before the command
// reads its inputs until the new file has the name: a game saving meanwhile either finishes first
// (and its compounds are read) or waits and then appends to the new file.
struct OutputLock {
  platform::File file;  // the locked file; closed when there was none to lock
  ~OutputLock();
};

// Called by import -o and merge -o before they read anything. Locks the existing regular file at
// path (nothing when there is none), waiting as long as a game's save would; false after a message
// on standard error when the lock could not be had or something other than a regular file stands
// at path.
bool lock_output(const std::string& path, OutputLock& lock);

// Replaces the file at path (or creates it) with bytes, whole or not at all, keeping an existing
// file's permissions and writing through a symbolic link to its target. Called by import -o and
// merge -o once their text is complete. False after a message on standard error; path is then as
// it was, and no other file is left behind.
bool replace_output(const std::string& path, std::string_view bytes);

// The message of a replacement that failed: "cannot write PATH: REASON".
void say_cannot_write(const std::string& path, const platform::FileFailure& failure);

}  // namespace dic
