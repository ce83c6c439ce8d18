#pragma once
// The file system: the only place that talks to the platform. Failures
// raise a SeminarError with the text the user sees:
//   "Invalid filename"   the folder does not exist
//   "File not found"     the file does not exist
//   "File access denied" the file cannot be opened or replaced
//   "Disk full"          a write ran out of room
//   "Disk read error", "Disk write error" for other failures.

#include <filesystem>
#include <string>
#include <string_view>

bool fileExists(const std::filesystem::path& path);

std::string readWholeFile(const std::filesystem::path& path);

// Creates or replaces the file with exactly these bytes. They go into a
// temporary file in the same folder first, which is flushed to the disk and
// then renamed over the target, so a failed write never leaves a partly
// written file in place of the old one.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);
