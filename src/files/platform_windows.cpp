#include "files/platform.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The errno for a Windows error of a rename, -1 for one that says nothing
// about room or rights.
int errnoOfWindowsError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:  // another program holds the file open
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return -1;
  }
}

}  // namespace

// Windows keeps no modes to copy: a new file gets its folder's rights.
int openNewFile(const fs::path& p, const fs::path&) {
  return _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const char* data, size_t size) {
  return _write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
int syncFile(int fd) { return _commit(fd); }
int closeFile(int fd) { return _close(fd); }
int openToAppend(const fs::path& p) { return _wopen(p.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY | _O_NOINHERIT); }
long long endOf(int fd) { return _lseeki64(fd, 0, SEEK_END); }
int cutTo(int fd, long long size) { return _chsize_s(fd, size); }
// A leading dot hides a file only on POSIX systems.
void hideFile(const fs::path& p) {
  const DWORD attributes = GetFileAttributesW(p.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(p.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}
// Windows' only permission of a file is the read-only attribute, which the
// rename below would not heed (Wine does, Windows refuses with a code that
// says less), so it is asked first.
bool mayReplace(const fs::path& p) {
  const DWORD attributes = GetFileAttributesW(p.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}
// Nothing to carry over: a read-only file is never replaced.
void keepMode(int, const fs::path&) {}
// A backup is always a copy here, so that its times are fresh for the
// leftover rule.
int linkFile(const fs::path&, const fs::path&) { return -1; }
// Write-through returns only once the rename is on the disk, which is what
// syncing the folder does on POSIX. The old file must not be open in another
// program without delete sharing: Windows then refuses to replace it.
int renameFile(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return errnoOfWindowsError(GetLastError());
}
int syncFolder(const fs::path&) { return 0; }
void ignoreFileSizeSignal() {}
// Windows' stat puts the creation time where POSIX has the status change
// time, and the modification time may be set back by anyone: the newest of
// the creation, the write and the change (NTFS's ctime) time counts.
std::optional<std::chrono::seconds> ageOf(const fs::path& p) {
  const HANDLE file =
      CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  FILE_BASIC_INFO info{};
  const bool known = GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const long long nowTicks =
      static_cast<long long>((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  const long long newest =
      std::max({info.CreationTime.QuadPart, info.LastWriteTime.QuadPart, info.ChangeTime.QuadPart});
  return std::chrono::seconds((nowTicks - newest) / 10'000'000);  // ticks of 100 ns
}
// The file stays: removing a file that another process has open would
// leave it pending deletion, and a third could then neither open nor lock
// it. Hidden, as the journal beside it.
LockResult lockFile(const fs::path& p, const fs::path&, LockHandle& handle) {
  const HANDLE file = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = EACCES;
    return LockResult::Failed;
  }
  OVERLAPPED whole{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    errno = EACCES;
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? LockResult::HeldElsewhere
                                                                       : LockResult::Failed;
  }
  handle = reinterpret_cast<LockHandle>(file);
  return LockResult::Taken;
}
void unlockFile(LockHandle handle, const fs::path&) {
  if (handle == -1) return;
  const HANDLE file = reinterpret_cast<HANDLE>(handle);
  OVERLAPPED whole{};
  UnlockFileEx(file, 0, 1, 0, &whole);
  CloseHandle(file);
}

// Names Windows refuses or takes for something else: the characters it
// forbids (":" would name a stream of another file), a trailing dot or space
// (dropped silently), and the devices, with any extension ("nul.csv" is the
// null device).
bool isRefusedName(const fs::path& name) {
  const std::wstring text = name.native();
  if (text.empty()) return false;
  if (text.find_first_of(L"<>:\"/\\|?*") != std::wstring::npos) return true;
  for (const wchar_t c : text)
    if (c < 32) return true;
  if (text.back() == L'.' || text.back() == L' ') return true;
  std::wstring stem = text.substr(0, text.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (wchar_t& c : stem) c = static_cast<wchar_t>(towupper(c));
  static const wchar_t* const kDevices[] = {
      L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",   L"COM8",
      L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices)
    if (stem == device) return true;
  return false;
}

}  // namespace platform
