#pragma once
// Reading files and asking about them. Failures raise a FileError
// (files/file_errors.h) naming the file, whose text the user sees: the file
// does not exist; the name is invalid (its folder does not exist, or Windows
// refuses it: forbidden characters, a device such as NUL); access denied (it
// cannot be opened); the path is a folder, a FIFO, a device or another thing
// that is no plain file; other read errors.

#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_errors.h"

// Whether a plain file of that name exists (links followed).
bool fileExists(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);
// The folder a path names its file in: "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& path);
// A path no file can have here: a last part the system refuses, or a drive
// named without its root ("a:b.csv" on Windows, the current folder of drive
// A:), which is what a ":" typed into a name gives there.
bool isRefusedPath(const std::filesystem::path& path);

// Whether two names reach the same file: the same file on disk when both
// exist (links, other spellings), else the same normalised path.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

std::string readWholeFile(const std::filesystem::path& path);
// The file opened for reading, with the errors of readWholeFile.
std::ifstream openToRead(const std::filesystem::path& path);
// When the file was last changed; file_time_type::min() when the system
// cannot tell.
std::filesystem::file_time_type modificationTime(const std::filesystem::path& path);
