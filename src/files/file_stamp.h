#pragma once
// What a file on disk was like, to tell later whether someone else changed
// it since we read or saved it.

#include <cstdint>
#include <filesystem>

class ContentHash;

// A missing file has exists == false and the rest zero.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
  std::uint64_t hash = 0;  // contentHash of the bytes
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Whether two stamps are of the same bytes, whatever their times: a backup
// or sync tool that only touches a file leaves its content as it was.
inline bool sameContent(const FileStamp& a, const FileStamp& b) {
  return a.exists == b.exists && a.size == b.size && a.hash == b.hash;
}

// Reads the file to stamp it; a file that cannot be read raises the error of
// readWholeFile (files/file_read.h).
FileStamp fileStamp(const std::filesystem::path& path);
// The stamp of a file changed at `modified` whose bytes, all of them, went
// through `hash` as they were read.
FileStamp stampOf(std::filesystem::file_time_type modified, const ContentHash& hash);
// The same for comparing with a stamp taken earlier: the bytes are read and
// hashed only when size and time agree with it, since otherwise the file has
// changed anyway (its hash is then left 0). Saves a large semester's read on
// every save that finds the file as it was left.
FileStamp fileStampComparedTo(const std::filesystem::path& path, const FileStamp& earlier);
