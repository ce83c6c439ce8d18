#pragma once
// The system calls the files layer makes to read and save files, one
// implementation per system (platform_posix.cpp, platform_windows.cpp, chosen
// by the build). Only the modules of this layer call them; everything above
// works through file_read.h, file_stamp.h and safe_save.h.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// A new file for writing only, failing when the name exists; -1 and errno
// when it cannot be made. It has the permissions of modeOf from its
// creation on, never wider (the usual ones when modeOf is empty or does not
// exist), so that no other user may read a moment of it.
int openNewFile(const std::filesystem::path& path, const std::filesystem::path& modeOf = {});
// Writes a part of the bytes, as much as the system takes at once; what it
// wrote, or -1 and errno.
long writeSome(int fd, const char* data, size_t size);
// 0, or -1 and errno.
int syncFile(int fd);
int closeFile(int fd);
// An existing file for appending; -1 and errno when it cannot be opened.
int openToAppend(const std::filesystem::path& path);
// The size of the open file, -1 when the system cannot tell.
long long endOf(int fd);
// Cuts the open file back to `size` bytes: 0, or -1 and errno.
int cutTo(int fd, long long size);
// Hides the file from a plain listing where a leading dot does not.
void hideFile(const std::filesystem::path& path);

// Whether the user may replace the file (true when it does not exist).
bool mayReplace(const std::filesystem::path& path);
// Gives the new file the permissions of the one it replaces.
void keepMode(int fd, const std::filesystem::path& target);
// A hard link `to` of `from`: 0, or the errno (-1: none can be made here).
int linkFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames over an existing file: 0, or the errno (-1: the system's error
// says nothing about room or rights).
int renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts a rename in the folder on the disk: 0, or the errno.
int syncFolder(const std::filesystem::path& folder);
// Makes a write past the file-size limit fail instead of ending the program.
void ignoreFileSizeSignal();
// How long ago the file last changed, as the leftover rule of a save counts
// it; nothing when the system cannot tell.
std::optional<std::chrono::seconds> ageOf(const std::filesystem::path& path);
// Whether the system refuses a file name or takes it for something else (a
// device).
bool isRefusedName(const std::filesystem::path& name);

// A lock that the system lets go when the process ends, however it ends:
// on a file opened (made when missing, with the permissions of modeOf) for
// as long as the lock is held. -1: none.
using LockHandle = std::intptr_t;
enum class LockResult { Taken, HeldElsewhere, Failed };
// Takes it without waiting: HeldElsewhere when another process holds it,
// Failed (with errno) when the file cannot be made or locked at all.
LockResult lockFile(const std::filesystem::path& path, const std::filesystem::path& modeOf, LockHandle& handle);
// Lets it go; the file goes where the system allows it safely.
void unlockFile(LockHandle handle, const std::filesystem::path& path);

}  // namespace platform
