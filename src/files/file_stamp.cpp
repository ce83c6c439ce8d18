#include "files/file_stamp.h"

#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

#include "files/content_hash.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/safe_save.h"

namespace fs = std::filesystem;

FileStamp fileStamp(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return FileStamp{};
  // The time before the bytes: should the file change while it is read, the
  // stamp is older than the file and a later look sees a change.
  const fs::file_time_type modified = modificationTime(path);
  // Hashed block by block: a large semester is not held a second time.
  std::ifstream in = openToRead(path);
  ContentHash hash;
  const auto block = std::make_unique_for_overwrite<char[]>(kWriteBlockSize);
  while (in) {
    in.read(block.get(), static_cast<std::streamsize>(kWriteBlockSize));
    hash.add(std::string_view(block.get(), static_cast<size_t>(in.gcount())));
  }
  if (in.bad()) throw FileError(FileProblem::ReadError, path);
  return stampOf(modified, hash);
}

FileStamp fileStampComparedTo(const fs::path& path, const FileStamp& earlier) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return FileStamp{};
  FileStamp stamp{true, fs::file_size(path, ec), fs::last_write_time(path, ec), 0};
  if (ec || stamp.size != earlier.size || stamp.modified != earlier.modified) return stamp;
  return fileStamp(path);
}

FileStamp stampOf(fs::file_time_type modified, const ContentHash& hash) {
  return FileStamp{true, hash.size(), modified, hash.value()};
}
