// files.h on Windows: the game's Shift-JIS names are code page 932, the system's own, turned into
// UTF-16 for the wide API, so たろう.dic is たろう.dic whatever the system's code page. A File holds
// the C runtime's descriptor of the Windows handle.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwctype>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/files.h"
#include "platform/text/wide_text.h"

namespace platform {
namespace {

// How long a save waits for another window's save to give the lock up: a save takes
// milliseconds, so a lock held longer belongs to a program that will not give it up soon.
constexpr auto lock_patience = std::chrono::seconds(5);
// How long a program that is ending still waits for a lock: long enough for another window's
// save, short enough that a quit is not held up.
constexpr auto quit_patience = std::chrono::seconds(1);
// How old a temporary file must be before it can be a leftover (in 100 ns, the file times' unit).
constexpr std::int64_t leftover_age = 10LL * 10000000;

// Windows locks are mandatory: a locked byte cannot be read by anyone else. The save lock is one
// byte far beyond any file's end, so that another window still reads the dictionary while one
// saves, as with the advisory lock on Linux.
constexpr DWORD lock_offset_high = 0x7FFFFFFF;
constexpr DWORD lock_offset_low = 0xFFFFFFFE;

HANDLE handle_of(const File& file) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(file.descriptor));
}

FileProblem problem_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileProblem::missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return FileProblem::not_permitted;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileProblem::busy;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileProblem::taken;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileProblem::no_space;
    default:
      return FileProblem::failed;
  }
}

// The UTF-16 form of a code page 932 name; empty when the bytes are not code page 932.
std::wstring wide_name(const char* sjis_name) {
  return to_wide(sjis_name, NarrowText::shift_jis, true);
}

std::size_t base_start(const std::wstring& name) {
  std::size_t separator = name.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? 0 : separator + 1;
}

// Windows opens these names as devices in any folder, with any extension; and it drops a
// trailing dot or space, so that such a name would lead to another file.
bool usable_wide(const std::wstring& name) {
  std::wstring base = name.substr(base_start(name));
  if (base.empty() || base.back() == L'.' || base.back() == L' ') return false;
  std::wstring stem = base.substr(0, base.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(c));
  if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL" || stem == L"CONIN$" ||
      stem == L"CONOUT$") {
    return false;
  }
  bool numbered = stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT"));
  return !(numbered && stem[3] >= L'1' && stem[3] <= L'9');
}

struct Identity {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  bool operator==(const Identity&) const = default;
};

bool identity_of(HANDLE handle, Identity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return false;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// Whether the name leads to the file now, looked up afresh without opening its contents.
bool name_leads_to(const std::wstring& name, const Identity& expected) {
  HANDLE handle = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  Identity now;
  bool same = identity_of(handle, now) && now == expected;
  ::CloseHandle(handle);
  return same;
}

bool adopt(File& file, HANDLE handle, bool writing) {
  int descriptor =
      ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), (writing ? _O_RDWR : _O_RDONLY) | _O_BINARY);
  if (descriptor < 0) {
    ::CloseHandle(handle);
    return false;
  }
  file.descriptor = descriptor;
  return true;
}

bool sleep_a_moment(bool ended) {
  if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

LockWaitPass lock_wait_pass = sleep_a_moment;

// One try at the save lock's byte, exclusive or shared: true when it is held, or when the file
// system has no locks (used unlocked, as on Linux).
bool try_lock_once(HANDLE handle, bool exclusive, bool& contended) {
  OVERLAPPED at{};
  at.Offset = lock_offset_low;
  at.OffsetHigh = lock_offset_high;
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (::LockFileEx(handle, flags, 0, 1, 0, &at)) return true;
  DWORD error = ::GetLastError();
  contended = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
  return !contended;
}

// Waits for the lock as wait says, giving each pass to the lock wait pass.
bool lock(HANDLE handle, bool exclusive, LockWait wait) {
  const auto start = std::chrono::steady_clock::now();
  bool passed = false;
  bool locked = false;
  for (;;) {
    bool contended = false;
    if (try_lock_once(handle, exclusive, contended)) {
      locked = true;
      break;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (wait == LockWait::one_try || waited > lock_patience) break;
    passed = true;
    if (!lock_wait_pass(false) && waited > quit_patience) break;
  }
  if (passed) lock_wait_pass(true);
  return locked;
}

// The save lock stands on a file of its own beside the dictionary (.NAME.lock, hidden), not on the
// dictionary: Windows moves no new file over one that any program holds open, even one shared for
// deletion, so a lock that must keep other writers out until the new file has the name cannot be
// held through a handle on the file that is replaced. Every open of the game's and the utility's
// takes this lock before it opens the dictionary, so none holds the dictionary open while a new
// file takes its name.
std::wstring lock_file_name(const std::wstring& name) {
  std::size_t start = base_start(name);
  return name.substr(0, start) + L"." + name.substr(start) + L".lock";
}

// The lock file of the dictionary at name, made when missing; INVALID_HANDLE_VALUE where none can
// be made or opened (a read-only folder or disk): the lock is then the dictionary's own, and no new
// file can be made there to replace it either.
HANDLE open_lock_file(const std::wstring& name) {
  HANDLE handle = ::CreateFileW(lock_file_name(name).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// The lock files held for open dictionaries, by the dictionary's descriptor; close_file gives the
// lock up after the dictionary's handle.
struct HeldLock {
  int descriptor = -1;
  HANDLE handle = INVALID_HANDLE_VALUE;
};
std::vector<HeldLock> held_locks;

std::vector<HeldLock>::iterator held_lock_of(const File& file) {
  return std::find_if(held_locks.begin(), held_locks.end(),
                      [&](const HeldLock& held) { return held.descriptor == file.descriptor; });
}

bool write_all(HANDLE handle, const char* bytes, std::size_t length, std::int64_t offset) {
  while (length > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    DWORD piece = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
    if (!::WriteFile(handle, bytes, piece, &written, &at) || written == 0) return false;
    bytes += written;
    length -= written;
    offset += written;
  }
  return true;
}

// Reads up to length bytes at offset; -1 on an error.
long long read_piece(HANDLE handle, char* out, std::size_t length, std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  DWORD piece = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
  if (!::ReadFile(handle, out, piece, &got, &at)) return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  return got;
}

}  // namespace

bool usable_file_name(const char* sjis_name) {
  std::wstring name = wide_name(sjis_name);
  return !name.empty() && usable_wide(name);
}

FileProblem open_existing(File& file, const char* sjis_name, bool writing) {
  file.descriptor = -1;
  const std::wstring name = wide_name(sjis_name);
  if (name.empty()) return FileProblem::failed;
  if (!usable_wide(name)) return FileProblem::not_a_file;
  DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return problem_of(::GetLastError());
  // A symbolic link or junction could send the game's writes into any file of the player's.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return FileProblem::untrusted_link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileProblem::not_a_file;
  // Refused by its mark rather than by the open, which an administrator's (or Wine's root's)
  // rights may let through.
  if (writing && (attributes & FILE_ATTRIBUTE_READONLY)) return FileProblem::not_permitted;
  // Shared for deletion too, so that another window can rename a new file over the name.
  HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | (writing ? GENERIC_WRITE : 0),
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return problem_of(::GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    // Changed between the look and the open, or a device: whatever stands there was not looked at.
    ::CloseHandle(handle);
    return FileProblem::not_a_file;
  }
  return adopt(file, handle, writing) ? FileProblem::none : FileProblem::failed;
}

void set_lock_wait_pass(LockWaitPass pass) {
  lock_wait_pass = pass;
}

namespace {

// The lock on the dictionary itself, where no lock file can be had.
FileProblem open_locking_itself(File& file, const char* sjis_name, const std::wstring& name, bool writing,
                                LockWait wait) {
  // A file renamed over the name while this one waited for the lock is opened anew.
  for (int attempt = 0; attempt < 8; ++attempt) {
    FileProblem problem = open_existing(file, sjis_name, writing);
    if (problem != FileProblem::none) return problem;
    if (!lock(handle_of(file), writing, wait)) {
      close_file(file);
      return FileProblem::busy;
    }
    Identity opened;
    if (identity_of(handle_of(file), opened) && name_leads_to(name, opened)) return FileProblem::none;
    close_file(file);
  }
  return FileProblem::busy;
}

FileProblem open_with_lock(File& file, const char* sjis_name, bool writing, LockWait wait) {
  file.descriptor = -1;
  const std::wstring name = wide_name(sjis_name);
  if (name.empty()) return FileProblem::failed;
  if (!usable_wide(name)) return FileProblem::not_a_file;
  // No lock file is made beside a dictionary that is not there.
  if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return problem_of(::GetLastError());
  HANDLE lock_handle = open_lock_file(name);
  if (lock_handle == INVALID_HANDLE_VALUE) return open_locking_itself(file, sjis_name, name, writing, wait);
  if (!lock(lock_handle, writing, wait)) {
    ::CloseHandle(lock_handle);
    return FileProblem::busy;
  }
  FileProblem problem = open_existing(file, sjis_name, writing);
  if (problem != FileProblem::none) {
    ::CloseHandle(lock_handle);
    return problem;
  }
  held_locks.push_back({file.descriptor, lock_handle});
  return FileProblem::none;
}

// A finished temporary file beside a name (.NAME.XXXXXX, hidden), still open and locked so that
// no clean-up takes it for a leftover until it has its name; shared for deletion, so that it can
// be moved while open. handle is INVALID_HANDLE_VALUE when it could not be made (nothing is then
// left behind; error says why).
struct Temporary {
  std::wstring name;
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = 0;
};

// error is ERROR_CANCELLED when pieces gave up without a failed write.
Temporary write_temporary(const std::wstring& name, const ReplacementPieces& pieces) {
  static std::mt19937 random(static_cast<unsigned>(::GetTickCount64() ^ ::GetCurrentProcessId()));
  constexpr wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::size_t start = base_start(name);
  Temporary temporary;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring suffix;
    for (int k = 0; k < 6; ++k) suffix += letters[random() % 62];
    temporary.name = name.substr(0, start) + L"." + name.substr(start) + L"." + suffix;
    temporary.handle =
        ::CreateFileW(temporary.name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (temporary.handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (temporary.handle == INVALID_HANDLE_VALUE) {
    temporary.error = ::GetLastError();
    return temporary;
  }
  bool contended = false;
  try_lock_once(temporary.handle, true, contended);
  std::int64_t offset = 0;
  DWORD error = 0;
  auto put = [&](std::string_view piece) {
    if (!write_all(temporary.handle, piece.data(), piece.size(), offset)) {
      error = ::GetLastError();
      return false;
    }
    offset += static_cast<std::int64_t>(piece.size());
    return true;
  };
  if (!pieces(put)) {
    temporary.error = error != 0 ? error : ERROR_CANCELLED;
  } else if (!::FlushFileBuffers(temporary.handle)) {
    temporary.error = ::GetLastError();
  } else {
    return temporary;
  }
  ::CloseHandle(temporary.handle);
  ::DeleteFileW(temporary.name.c_str());
  temporary.handle = INVALID_HANDLE_VALUE;
  return temporary;
}

Temporary write_temporary(const std::wstring& name, std::string_view bytes) {
  return write_temporary(name, [bytes](const PiecePut& put) { return put(bytes); });
}

// A refusal to make the temporary file is the folder's: the file itself is not there yet.
FileProblem temporary_problem(DWORD error) {
  FileProblem problem = problem_of(error);
  return problem == FileProblem::not_permitted ? FileProblem::folder_locked : problem;
}

// Gives a finished temporary file the name: over an existing file when replacing, else only while
// the name is free. Its hidden mark is traded for attributes before the move, so that the file
// never stands under its name hidden; an existing read-only file, which Windows' move refuses to
// replace, loses its mark for the move and gets it back when the move fails. On a failure the
// temporary file is removed and error says why; its handle is closed either way.
bool move_into_place(Temporary& temporary, const std::wstring& name, DWORD attributes, bool replacing,
                     DWORD& error) {
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = attributes;
  ::SetFileInformationByHandle(temporary.handle, FileBasicInfo, &basic, sizeof basic);
  const DWORD old_attributes = replacing ? ::GetFileAttributesW(name.c_str()) : INVALID_FILE_ATTRIBUTES;
  const bool unmarked = old_attributes != INVALID_FILE_ATTRIBUTES &&
                        (old_attributes & FILE_ATTRIBUTE_READONLY) &&
                        ::SetFileAttributesW(name.c_str(), (old_attributes & ~FILE_ATTRIBUTE_READONLY) == 0
                                                               ? FILE_ATTRIBUTE_NORMAL
                                                               : old_attributes & ~FILE_ATTRIBUTE_READONLY);
  const bool moved = ::MoveFileExW(temporary.name.c_str(), name.c_str(),
                                   (replacing ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH);
  error = moved ? 0 : ::GetLastError();
  if (!moved) {
    if (unmarked) ::SetFileAttributesW(name.c_str(), old_attributes);
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(temporary.handle, FileBasicInfo, &basic, sizeof basic);
    FILE_DISPOSITION_INFO remove{TRUE};
    ::SetFileInformationByHandle(temporary.handle, FileDispositionInfo, &remove, sizeof remove);
  }
  ::CloseHandle(temporary.handle);
  temporary.handle = INVALID_HANDLE_VALUE;
  return moved;
}

std::int64_t file_time(const FILETIME& time) {
  return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

}  // namespace

FileProblem open_locked(File& file, const char* sjis_name, LockWait wait) {
  return open_with_lock(file, sjis_name, true, wait);
}

FileProblem open_shared(File& file, const char* sjis_name) {
  return open_with_lock(file, sjis_name, false, LockWait::patient);
}

FileProblem replace_locked(File& file, const char* sjis_name, std::string_view bytes) {
  const std::wstring name = wide_name(sjis_name);
  Temporary temporary = write_temporary(name, bytes);
  if (temporary.handle == INVALID_HANDLE_VALUE) return temporary_problem(temporary.error);
  // Windows moves nothing over an open file, this program's own handle included: under a lock
  // file, the old file's handle goes for the move, and file holds the new file after it (the old
  // one again when the move failed), under the same lock.
  HANDLE lock_handle = INVALID_HANDLE_VALUE;
  if (auto held = held_lock_of(file); file.descriptor >= 0 && held != held_locks.end()) {
    lock_handle = held->handle;
    held_locks.erase(held);
    ::_close(file.descriptor);
    file.descriptor = -1;
  }
  DWORD error = 0;
  const FileProblem problem = move_into_place(temporary, name, FILE_ATTRIBUTE_NORMAL, true, error)
                                  ? FileProblem::none
                                  : problem_of(error);
  if (lock_handle != INVALID_HANDLE_VALUE) {
    if (open_existing(file, sjis_name, true) == FileProblem::none) {
      held_locks.push_back({file.descriptor, lock_handle});
    } else {
      ::CloseHandle(lock_handle);
    }
  }
  return problem;
}

namespace {

void remove_leftovers_beside(const std::wstring& name) {
  if (name.empty()) return;
  const std::size_t start = base_start(name);
  const std::wstring folder = name.substr(0, start);
  const std::wstring prefix = L"." + name.substr(start) + L".";
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW((folder + prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now_time{};
  ::GetSystemTimeAsFileTime(&now_time);
  const std::int64_t now = file_time(now_time);
  do {
    const std::wstring entry = found.cFileName;
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
    bool letters = std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                               [](wchar_t c) { return std::iswalnum(c) != 0 && c < 128; });
    if (!letters ||
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        now - file_time(found.ftLastWriteTime) < leftover_age)
      continue;
    // Only one no writer holds: a writer keeps its temporary file locked until it has its name.
    HANDLE handle = ::CreateFileW((folder + entry).c_str(), GENERIC_READ | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) continue;
    bool contended = false;
    if (::GetFileType(handle) == FILE_TYPE_DISK && try_lock_once(handle, true, contended) && !contended) {
      FILE_DISPOSITION_INFO remove{TRUE};
      ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
    }
    ::CloseHandle(handle);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace

void remove_leftovers(const char* sjis_name) {
  remove_leftovers_beside(wide_name(sjis_name));
}

FileProblem create_whole(const char* sjis_name, const std::string& bytes) {
  const std::wstring name = wide_name(sjis_name);
  if (name.empty()) return FileProblem::failed;
  if (!usable_wide(name)) return FileProblem::not_a_file;
  // The /F option may name a file in another folder: the temporary file goes beside it.
  Temporary temporary = write_temporary(name, bytes);
  if (temporary.handle == INVALID_HANDLE_VALUE) return temporary_problem(temporary.error);
  // Not replacing, the move fails on a name another window took meanwhile.
  DWORD error = 0;
  if (move_into_place(temporary, name, FILE_ATTRIBUTE_NORMAL, false, error)) return FileProblem::none;
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? FileProblem::taken : problem_of(error);
}

FileIdentity identify(File& file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle_of(file), &info)) return {};
  return {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
          static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow),
          file_time(info.ftLastWriteTime) * 100};
}

bool read_file(File& file, std::string& out) {
  HANDLE handle = handle_of(file);
  std::int64_t offset = 0;
  char chunk[1 << 16];
  for (;;) {
    long long n = read_piece(handle, chunk, sizeof chunk, offset);
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(chunk, static_cast<std::size_t>(n));
    offset += n;
  }
}

int read_byte_at(File& file, std::int64_t offset) {
  char byte = 0;
  return read_piece(handle_of(file), &byte, 1, offset) == 1 ? static_cast<unsigned char>(byte) : -1;
}

bool write_at(File& file, std::int64_t offset, const void* data, std::size_t length) {
  return write_all(handle_of(file), static_cast<const char*>(data), length, offset);
}

bool truncate_file(File& file, std::int64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return ::SetFileInformationByHandle(handle_of(file), FileEndOfFileInfo, &end, sizeof end);
}

bool sync_file(File& file) {
  return ::FlushFileBuffers(handle_of(file));
}

bool close_file(File& file) {
  if (file.descriptor < 0) return true;
  auto held = held_lock_of(file);
  int result = ::_close(file.descriptor);
  if (held != held_locks.end()) {
    ::CloseHandle(held->handle);
    held_locks.erase(held);
  }
  file.descriptor = -1;
  return result == 0;
}

namespace {

// The utility's paths are UTF-8, as its command line gives them on Windows too (read in UTF-16),
// so that a name the ANSI code page lacks still opens its file.
std::wstring wide_path(const std::string& path) {
  return to_wide(path, NarrowText::utf8);
}

// The C library's number for a Windows error, so that errno and the reasons read as on Linux.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    default:
      return EIO;
  }
}

FileFailure failure(DWORD error, const std::string& what = "") {
  int number = errno_of(error);
  std::string reason = std::strerror(number);
  return {problem_of(error), what.empty() ? reason : what + ": " + reason};
}

FileFailure directory_refused() {
  return {FileProblem::not_a_file, std::strerror(EISDIR)};
}

FileFailure device_refused() {
  return {FileProblem::not_a_file, "a device, not a regular file"};
}

// Opens a regular file at a host path for reading, a link followed wherever it leads.
FileFailure open_regular(File& file, const std::wstring& path) {
  file.descriptor = -1;
  if (path.empty()) return failure(ERROR_FILE_NOT_FOUND);
  if (!usable_wide(path)) return device_refused();
  HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failure(::GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  FileFailure result;
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    result = device_refused();
  } else if (!::GetFileInformationByHandle(handle, &info)) {
    result = failure(::GetLastError());
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    result = directory_refused();
  }
  if (result.problem != FileProblem::none) {
    ::CloseHandle(handle);
    return result;
  }
  if (!adopt(file, handle, false)) return failure(ERROR_GEN_FAILURE);
  return {};
}

}  // namespace

FileFailure open_input(File& file, const std::string& path, std::int64_t& length) {
  FileFailure result = open_regular(file, wide_path(path));
  length = result.problem == FileProblem::none ? identify(file).length : -1;
  return result;
}

std::int64_t read_at(File& file, std::int64_t offset, void* data, std::size_t length) {
  long long n = read_piece(handle_of(file), static_cast<char*>(data), length, offset);
  if (n < 0) errno = errno_of(::GetLastError());
  return n;
}

FileFailure read_whole(const std::string& path, std::string& out) {
  File file;
  FileFailure result = open_regular(file, wide_path(path));
  if (result.problem != FileProblem::none) return result;
  const std::int64_t length = identify(file).length;
  const std::size_t start = out.size();
  if (!read_file(file, out)) {
    result = failure(::GetLastError());
  } else if (static_cast<std::int64_t>(out.size() - start) != length || identify(file).length != length) {
    result = {FileProblem::changed, "it changed while it was read (another program writing it?): try again"};
  }
  close_file(file);
  return result;
}

FileFailure lock_for_replacement(File& lock_file, const std::string& path) {
  lock_file.descriptor = -1;
  const std::wstring name = wide_path(path);
  if (!name.empty() && !usable_wide(name)) return device_refused();
  DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};  // a new file
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return directory_refused();
  File opened;
  FileFailure looked = open_regular(opened, name);
  if (looked.problem == FileProblem::not_a_file) return looked;
  if (looked.problem != FileProblem::none) return {};  // replace_whole reports it
  // The lock is the lock file's, held without a handle on the file that the new one replaces.
  HANDLE lock_handle = open_lock_file(name);
  if (lock_handle != INVALID_HANDLE_VALUE) {
    close_file(opened);
    if (!lock(lock_handle, true, LockWait::patient)) {
      ::CloseHandle(lock_handle);
      return {FileProblem::busy, "locked by another program"};
    }
    if (!adopt(lock_file, lock_handle, false)) return failure(ERROR_GEN_FAILURE);
    return {};
  }
  // Where no lock file can be had, the file's own lock keeps games out, and no new file can be
  // made beside it to replace it.
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (attempt > 0 && open_regular(opened, name).problem != FileProblem::none) return {};
    if (!lock(handle_of(opened), true, LockWait::patient)) {
      close_file(opened);
      return {FileProblem::busy, "locked by another program"};
    }
    Identity identity;
    if (identity_of(handle_of(opened), identity) && name_leads_to(name, identity)) {
      lock_file = opened;
      return {};
    }
    close_file(opened);
  }
  return {FileProblem::busy, "locked by another program"};
}

FileFailure replace_whole(const std::string& path, std::string_view bytes) {
  return replace_whole(path, [bytes](const PiecePut& put) { return put(bytes); });
}

FileFailure replace_whole(const std::string& path, const ReplacementPieces& pieces) {
  const std::wstring name = wide_path(path);
  if (name.empty()) return failure(ERROR_FILE_NOT_FOUND);
  if (!usable_wide(name)) return device_refused();
  DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return directory_refused();
  remove_leftovers_beside(name);
  Temporary temporary = write_temporary(name, pieces);
  if (temporary.handle == INVALID_HANDLE_VALUE)
    return failure(temporary.error, "cannot write the new file beside it");
  // An existing file's read-only mark goes to its replacement, as its permissions do on Linux.
  const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  DWORD error = 0;
  if (!move_into_place(temporary, name, read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL, true,
                       error))
    return failure(error, "cannot rename the new file over it");
  return {};
}

bool same_file(const std::string& a, const std::string& b) {
  auto identity_at = [](const std::string& path, Identity& identity) {
    HANDLE handle = ::CreateFileW(wide_path(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool known = identity_of(handle, identity);
    ::CloseHandle(handle);
    return known;
  };
  Identity first;
  Identity second;
  return identity_at(a, first) && identity_at(b, second) && first == second;
}

}  // namespace platform
