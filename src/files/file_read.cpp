#include "files/file_read.h"

#include <cstdint>
#include <system_error>

#include "files/platform.h"
#include "files/textfile.h"

namespace fs = std::filesystem;

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return !platform::isRefusedName(path.filename()) && fs::is_regular_file(path, ec);
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

fs::path folderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool isRefusedPath(const fs::path& path) {
  return platform::isRefusedName(path.filename()) || (path.has_root_name() && !path.has_root_directory());
}

std::string readWholeFile(const fs::path& path) {
  std::ifstream in = openToRead(path);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // The size only sizes the buffer: a file that changes while it is read is
  // read as far as it goes.
  try {
    return readAllBytes(in, ec || size > SIZE_MAX / 2 ? 0 : static_cast<size_t>(size));
  } catch (const FileError& error) {
    throw error.inFile(path);
  }
}

std::ifstream openToRead(const fs::path& path) {
  // Opened, a device name would read the console or the null device.
  if (isRefusedPath(path)) throw FileError(FileProblem::InvalidName, path);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (!isFolder(folderOf(path))) throw FileError(FileProblem::NoFolder, path);
    throw FileError(FileProblem::NotFound, path);
  }
  // Checked before opening: a FIFO would wait for a writer, a device such
  // as /dev/zero would never end.
  if (FileProblem odd{}; isOddFile(path, odd)) throw FileError(odd, path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(FileProblem::AccessDenied, path);
  return in;
}

fs::file_time_type modificationTime(const fs::path& path) {
  std::error_code ec;
  return fs::last_write_time(path, ec);
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const auto left = fs::weakly_canonical(a, error);
  if (error) return false;
  const auto right = fs::weakly_canonical(b, error);
  return !error && left == right;
}
