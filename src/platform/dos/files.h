#pragma once
// Files in the current directory, named by Shift-JIS names (opened under their UTF-8 form on the
// host, so a personal dictionary たろう.dic shows under that name in a file manager). What the
// game opens is a regular file: nothing here blocks on a FIFO or a device, follows a symbolic
// link for what it creates, or follows one that is not the player's own to a file of the
// player's.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct File {
  int descriptor = -1;
};

// Why a file could not be opened, created or locked.
enum class FileProblem {
  none,
  missing,         // no file of that name (the only case in which a new one may be made)
  not_permitted,   // the player may not read it, or not write it (or the disk is read-only)
  not_a_file,      // a directory, a FIFO, a device or a socket
  untrusted_link,  // a symbolic link that is someone else's, leads to someone else's file, or nowhere
  no_space,        // the disk (or the player's quota on it) is full
  folder_locked,   // a new file cannot be made: the player may not write the folder, or its disk is read-only
  busy,            // another program kept the file locked
  taken,           // another program gave the name to a file of its own while this one made its
  failed,          // any other error of the host (an I/O error, a name too long, ...)
};

// Which file a name leads to, and how long it was: a file replaced or shortened under the game
// shows here as another device, inode or length.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t length = -1;
  bool operator==(const FileIdentity&) const = default;
};

// Opens an existing regular file for reading, or for reading and writing, without blocking and
// without creating it. A symbolic link is followed only when it and its target belong to the
// player and the target is a regular file.
FileProblem open_existing(File& file, const char* sjis_name, bool writing);

// As open_existing for writing, then takes the file's advisory lock (waiting a few seconds at
// most for another program to give it up) and makes sure that the name still leads to the locked
// file. The lock goes with close_file.
FileProblem open_locked(File& file, const char* sjis_name);

// Makes a new file that holds bytes, whole or not at all: written under a temporary name in the
// same folder, synced, given its name only while that name is still free (taken when another
// program made a file of that name meanwhile; its file stays as it is), and the folder synced.
FileProblem create_whole(const char* sjis_name, const std::string& bytes);

// The open file's device, inode and current length (length -1 on error).
FileIdentity identify(File& file);

// Appends the whole file from offset 0 to out; false on a read error.
bool read_file(File& file, std::string& out);

// Reads one byte at offset; -1 when there is none or on error.
int read_byte_at(File& file, std::int64_t offset);

// Writes all of data at offset (retrying short writes); false if any of it could not be written.
bool write_at(File& file, std::int64_t offset, const void* data, std::size_t length);

// Cuts or extends the file to length bytes.
bool truncate_file(File& file, std::int64_t length);

// Flushes the file's data to stable storage.
bool sync_file(File& file);

// Closes the file (and gives up its lock); false when the close reported an error.
bool close_file(File& file);

}  // namespace platform
