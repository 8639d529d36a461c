#pragma once
// The one file service, for the game and its dictionary utility alike: the game's files in the
// current directory, named by Shift-JIS names (opened under their UTF-8 form on the host, so a
// personal dictionary たろう.dic shows under that name in a file manager), and the utility's files
// named by the host's own paths. What either opens is a regular file: nothing here blocks on a
// FIFO or a device, follows a symbolic link for what it creates, or follows one that is not the
// player's own to a file of the player's for the game. Implemented once per operating system
// (files_posix.cpp, files_windows.cpp).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
  changed,         // the file grew or shrank while it was read: another program was writing it
  failed,          // any other error of the host (an I/O error, a name too long, ...)
};

// Which file a name leads to, how long it was and when it was last written: a file replaced,
// shortened or written under the game shows here as another device, inode, length or time.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t length = -1;
  std::int64_t modified_ns = 0;  // the last write's time, in nanoseconds
  bool operator==(const FileIdentity&) const = default;
};

// Whether the host can give a file this name at all. Windows refuses the names it keeps for its
// devices (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension) and names ending in a dot or a
// space; Linux refuses none. The name entry asks again for a name whose file could not be made.
bool usable_file_name(const char* sjis_name);

// Opens an existing regular file for reading, or for reading and writing, without blocking and
// without creating it. A symbolic link is followed only when it and its target belong to the
// player and the target is a regular file.
FileProblem open_existing(File& file, const char* sjis_name, bool writing);

// How long a lock is waited for while another program holds it.
enum class LockWait {
  patient,  // five seconds at most, each pass of the wait given to the lock wait pass
  one_try,  // not at all: busy at once
};

// What a wait for another program's lock does between its tries (ended false), about ten
// milliseconds long, and once when a wait that made passes is over (ended true: nothing is waited
// for then). The file service's own pass sleeps; the game sets one that serves its window (the
// picture shown, the pointer drawn following the mouse, a quit request answered) and takes the
// pointer away again at the end. A pass answers false once the program is ending: the wait then
// gives up after a second (another window's save takes milliseconds), so that a quit is never
// held by a program that keeps its lock.
using LockWaitPass = bool (*)(bool ended);
void set_lock_wait_pass(LockWaitPass pass);

// As open_existing for writing, then takes the file's exclusive advisory lock (waiting as wait
// says for another program to give it up) and makes sure that the name still leads to the locked
// file. The lock goes with close_file.
FileProblem open_locked(File& file, const char* sjis_name, LockWait wait = LockWait::patient);

// As open_existing for reading, then takes the file's shared lock the same way, so that what is
// read is the file before or after another program's save, never in the middle of one. busy (the
// file closed) when the lock could not be had.
FileProblem open_shared(File& file, const char* sjis_name);

// Called with file open_locked: puts bytes in the place of the whole file, whole or not at all,
// so that a kill at any moment leaves the file as it was or as bytes: written under the hidden
// temporary name beside it (beside a link's target), with the file's permissions, synced, renamed
// over it, the folder synced. The name then leads to the new file; file still holds the old one
// and its lock until close_file. folder_locked when the folder takes no new file.
FileProblem replace_locked(File& file, const char* sjis_name, std::string_view bytes);

// Called before a dictionary is read or replaced: removes what interrupted writes left beside it,
// the temporary files .NAME.XXXXXX of this service, and only those that are regular files of the
// player's, unwritten for ten seconds and not locked by a writer that still runs (a writer keeps its
// temporary file locked until it has its name). Anything else is left alone.
void remove_leftovers(const char* sjis_name);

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

// What went wrong with a file named by a host path: the problem, and the host's own words for it
// ("Is a directory", "No such file or directory"), for the utility's messages.
struct FileFailure {
  FileProblem problem = FileProblem::none;
  std::string reason;
};

// Reads the whole regular file at a host path into out (a symbolic link followed wherever it
// leads, as a player's downloads often are), without blocking: a directory, a FIFO, a device or a
// socket is refused as not_a_file before a byte is read. changed when what was read is not the
// length the file had when it was opened, or the file's length changed meanwhile: a half-written
// file is never taken for a whole one.
FileFailure read_whole(const std::string& path, std::string& out);

// Opens the regular file at a host path for reading as read_whole does, for a command that reads
// it a block at a time with read_at; length gets its length at the opening. Closed with
// close_file (already closed on a failure).
FileFailure open_input(File& file, const std::string& path, std::int64_t& length);

// Reads up to length bytes at offset into data: the bytes read, 0 at the file's end, -1 on an
// error (errno says which).
std::int64_t read_at(File& file, std::int64_t offset, void* data, std::size_t length);

// Called by a command that will replace the file at a host path, before it reads anything: takes
// the save lock the game takes (open_locked), waiting as long as a save would for a game to finish
// its save, and keeps it in lock until close_file; lock stays closed when there is no file yet.
// not_a_file when something other than a regular file stands there (a device, a FIFO, a
// directory; a link to a regular file is fine), busy when another program keeps the lock.
FileFailure lock_for_replacement(File& lock, const std::string& path);

// Replaces the file at a host path (or creates it) with bytes, whole or not at all (first removing
// what interrupted writes left beside it, as remove_leftovers does): written under
// the hidden temporary name create_whole uses, beside the file (beside a link's target, which is
// what is replaced), with an existing file's permissions or a new file's under the umask, synced,
// renamed over the old file, and the folder synced. On a failure the path is as it was and no
// other file is left behind; not_a_file as for lock_for_replacement.
FileFailure replace_whole(const std::string& path, std::string_view bytes);

// The new bytes of a replacement, made while they are written: called once, hands them to put in
// order, a piece at a time (a megabyte or so each, written as it comes), and answers whether it gave
// them all. It stops once put answers false (a write failed).
using PiecePut = std::function<bool(std::string_view piece)>;
using ReplacementPieces = std::function<bool(const PiecePut& put)>;

// As replace_whole, with the bytes that pieces gives, so that they never lie in memory whole. When
// pieces answers false, nothing is replaced (the temporary file is removed): the failure is the
// failed write's when a put failed, else failed.
FileFailure replace_whole(const std::string& path, const ReplacementPieces& pieces);

// Whether two host paths lead to one file (through links, or spelt differently).
bool same_file(const std::string& a, const std::string& b);

}  // namespace platform
