#include "files/fs.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "records/error.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

[[noreturn]] void Fail(const char* text) { throw SeminarError(text); }

[[noreturn]] void FailWrite(int error) {
  if (error == ENOSPC || error == EFBIG
#ifdef EDQUOT
      || error == EDQUOT
#endif
  )
    Fail("Disk full");
  if (error == EACCES || error == EPERM || error == EROFS) Fail("File access denied");
  Fail("Disk write error");
}

// A name beside the target that no other file has.
fs::path TemporaryName(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  std::ostringstream name;
  name << '.' << target.filename().string() << '.' << std::hex << random() << ".tmp";
  return FolderOf(target) / name.str();
}

#ifdef _WIN32
int OpenNew(const fs::path& p) { return _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE); }
long WriteSome(int fd, const char* data, size_t size) {
  return _write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
bool MayReplace(const fs::path&) { return true; }
void KeepMode(int, const fs::path&) {}
#else
int OpenNew(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
long WriteSome(int fd, const char* data, size_t size) { return ::write(fd, data, size); }
int SyncFile(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
// A file the user may not write stays as it is, although the folder would
// let us rename another file over it.
bool MayReplace(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0 || errno == ENOENT; }
// The new file keeps the permissions of the one it replaces.
void KeepMode(int fd, const fs::path& target) {
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
}
#endif

}  // namespace

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string readWholeFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (!IsFolder(FolderOf(path))) Fail("Invalid filename");
    Fail("File not found");
  }
  if (IsFolder(path)) Fail("File access denied");
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("File access denied");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) Fail("Disk read error");
  return std::move(bytes).str();
}

void writeWholeFile(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty() || !IsFolder(FolderOf(path))) Fail("Invalid filename");
  if (IsFolder(path) || !MayReplace(path)) Fail("File access denied");

  const fs::path temporary = TemporaryName(path);
  const int fd = OpenNew(temporary);
  if (fd < 0) Fail("File access denied");
  auto discard = [&](int error) {
    CloseFile(fd);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    FailWrite(error);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const long written = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) discard(written < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(written);
  }
  KeepMode(fd, path);
  if (SyncFile(fd) != 0) discard(errno);
  if (CloseFile(fd) != 0) {
    const int error = errno;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    FailWrite(error);
  }
  std::error_code renamed;
  fs::rename(temporary, path, renamed);
  if (renamed) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    Fail("File access denied");
  }
}
