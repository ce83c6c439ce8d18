#include "files/fs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "files/content_hash.h"
#include "files/file_errors.h"
#include "files/textfile.h"
#include "records/error.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace fs = std::filesystem;

namespace {

SaveTestSeam seam;

// The error a test makes this step report, or 0 to let it run.
int forcedError(SaveStep step) { return seam.failingStep == step ? seam.error : 0; }

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

[[noreturn]] void Fail(FileProblem problem, const fs::path& file) { throw FileError(problem, file); }

// A failed step of a save of `file`, told by its errno; errors that say
// nothing about room or rights get the problem of the step.
[[noreturn]] void failWith(int error, FileProblem otherwise, const fs::path& file) {
  if (error == ENOSPC || error == EFBIG
#ifdef EDQUOT
      || error == EDQUOT
#endif
  )
    Fail(FileProblem::DiskFull, file);
  if (error == EACCES || error == EPERM || error == EROFS) Fail(FileProblem::AccessDenied, file);
  if (error == EIO) Fail(FileProblem::WriteError, file);
  Fail(otherwise, file);
}

[[noreturn]] void FailWrite(int error, const fs::path& file) { failWith(error, FileProblem::WriteError, file); }
[[noreturn]] void failReplace(int error, const fs::path& file) { failWith(error, FileProblem::AccessDenied, file); }

// Temporary names are ".NAME.HEX.tmp" beside the target, HEX being 1 to 16
// lower-case hex digits: hidden, and told apart from every other file when
// leftovers are cleared.
const fs::path::string_type kTemporaryDot = fs::path(".").native();
const fs::path::string_type kTemporarySuffix = fs::path(".tmp").native();
constexpr size_t kMaxHexDigits = 16;

fs::path TemporaryName(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  std::ostringstream hex;
  hex << '.' << std::hex << random() << ".tmp";
  fs::path name = kTemporaryDot;
  name += target.filename();
  name += hex.str();
  return FolderOf(target) / name;
}

bool isTemporaryNameOf(const fs::path::string_type& name, const fs::path& target) {
  fs::path::string_type prefix = kTemporaryDot + target.filename().native() + kTemporaryDot;
  if (name.size() <= prefix.size() + kTemporarySuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) != 0)
    return false;
  const size_t digits = name.size() - prefix.size() - kTemporarySuffix.size();
  if (digits > kMaxHexDigits) return false;
  for (size_t i = prefix.size(); i < prefix.size() + digits; ++i) {
    const auto c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

fs::path backupOf(const fs::path& target) {
  fs::path backup = target;
  backup += ".bak";
  return backup;
}

// Linux gives up after as many links in a row.
constexpr int kMaxLinkHops = 40;

// The file a save really replaces: the end of a chain of symbolic links (a
// relative one counting from the link's folder), so that a link stays a link
// and the file it points to gets the bytes. A dangling link's target is where
// the new file goes.
fs::path finalTarget(const fs::path& start) {
  fs::path path = start;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) Fail(FileProblem::AccessDenied, start);
    path = FolderOf(path) / next;
  }
  Fail(FileProblem::AccessDenied, start);
}

#ifdef _WIN32
int OpenNew(const fs::path& p) {
  return _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long WriteSome(int fd, const char* data, size_t size) {
  return _write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
int OpenToAppend(const fs::path& p) { return _wopen(p.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY | _O_NOINHERIT); }
long long EndOf(int fd) { return _lseeki64(fd, 0, SEEK_END); }
int CutTo(int fd, long long size) { return _chsize_s(fd, size); }
// A leading dot hides a file only on POSIX systems.
void HideFile(const fs::path& p) {
  const DWORD attributes = GetFileAttributesW(p.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(p.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}
// Windows' only permission of a file is the read-only attribute, which the
// rename below would not heed (Wine does, Windows refuses with a code that
// says less), so it is asked first.
bool MayReplace(const fs::path& p) {
  const DWORD attributes = GetFileAttributesW(p.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}
// Nothing to carry over: a read-only file is never replaced.
void KeepMode(int, const fs::path&) {}
// A backup is always a copy here, so that its times are fresh for the
// leftover rule.
int linkFile(const fs::path&, const fs::path&) { return -1; }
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
#else
int OpenNew(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }
long WriteSome(int fd, const char* data, size_t size) { return ::write(fd, data, size); }
int SyncFile(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
int OpenToAppend(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC); }
long long EndOf(int fd) { return static_cast<long long>(::lseek(fd, 0, SEEK_END)); }
int CutTo(int fd, long long size) { return ::ftruncate(fd, static_cast<off_t>(size)); }
void HideFile(const fs::path&) {}
// A file the user may not write stays as it is, although the folder would
// let us rename another file over it.
bool MayReplace(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0 || errno == ENOENT; }
// The new file keeps the permissions of the one it replaces.
void KeepMode(int fd, const fs::path& target) {
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
}
int linkFile(const fs::path& from, const fs::path& to) { return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno; }
int renameFile(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }
// The rename is only on the disk once the folder is; some file systems
// refuse to sync a folder, and the file is in place by then either way.
int syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}
// Past the process's file-size limit a write would kill the program with
// SIGXFSZ. Ignored, the write fails with EFBIG and the save reports a full
// disk like any other. Checked before every save, since someone may have set
// it back meanwhile; a handler someone installed stays.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  (void)::sigaction(SIGXFSZ, &ignore, nullptr);
}
// The status change time, which a hard link moves as well as a write: a
// backup being linked by another save counts as young, though its data is old.
std::optional<std::chrono::seconds> ageOf(const fs::path& p) {
  struct stat status;
  if (::stat(p.c_str(), &status) != 0) return std::nullopt;
  // The precise clock, never behind the file system's coarser one.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return now - std::chrono::seconds(status.st_ctime);
}
// Any name without "/" is a file name here.
bool isRefusedName(const fs::path&) { return false; }
#endif

// A temporary file beside a target. It is removed when the save is over:
// after a rename it is normally gone already, but a rename onto another link
// of the same file does nothing and leaves it.
class Temporary {
 public:
  explicit Temporary(const fs::path& target) : path_(TemporaryName(target)) {}
  ~Temporary() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  const fs::path& path() const { return path_; }

  // Failures name shownAs, by default the destination.
  void renameOver(const fs::path& destination, SaveStep step, const fs::path& shownAs = {}) {
    const fs::path& named = shownAs.empty() ? destination : shownAs;
    if (const int forced = forcedError(step)) failReplace(forced, named);
    if (const int error = renameFile(path_, destination)) failReplace(error, named);
  }

 private:
  fs::path path_;
};

// Passes what is written on to a new file in blocks, hashing them on the
// way for the stamp. A failed write raises its error.
class FileOutBuffer : public std::streambuf {
 public:
  // Failures name `shownAs`, the file the user knows, not the temporary one.
  FileOutBuffer(int fd, const fs::path& shownAs)
      : fd_(fd), shownAs_(shownAs), block_(std::make_unique_for_overwrite<char[]>(kWriteBlockSize)) {
    setp(block_.get(), block_.get() + kWriteBlockSize);
  }

  void flushBlock() {
    const std::string_view bytes(pbase(), static_cast<size_t>(pptr() - pbase()));
    hash_.add(bytes);
    size_t done = 0;
    while (done < bytes.size()) {
      if (const int forced = forcedError(SaveStep::Write)) FailWrite(forced, shownAs_);
      const long written = WriteSome(fd_, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) FailWrite(written < 0 ? errno : ENOSPC, shownAs_);
      done += static_cast<size_t>(written);
    }
    setp(block_.get(), block_.get() + kWriteBlockSize);
  }
  const ContentHash& hash() const { return hash_; }

 protected:
  int_type overflow(int_type c) override {
    flushBlock();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::streamsize done = 0;
    while (done < count) {
      if (pptr() == epptr()) flushBlock();
      const std::streamsize now = std::min(static_cast<std::streamsize>(epptr() - pptr()), count - done);
      std::memcpy(pptr(), bytes + done, static_cast<size_t>(now));
      pbump(static_cast<int>(now));
      done += now;
    }
    return done;
  }

 private:
  int fd_;
  fs::path shownAs_;
  std::unique_ptr<char[]> block_;
  ContentHash hash_;
};

// The content of bytes in hand.
FileContent contentOf(std::string_view bytes) {
  return [bytes](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); };
}

// Writes what content makes into a new file, with the permissions of
// modeOf, and flushes it to the disk; failures name shownAs. Returns the
// hash of what it wrote.
ContentHash writeNewFile(const fs::path& path, const FileContent& content, const fs::path& modeOf,
                         const fs::path& shownAs) {
  if (const int forced = forcedError(SaveStep::Open)) failReplace(forced, shownAs);
  const int fd = OpenNew(path);
  if (fd < 0) failReplace(errno, shownAs);
  ContentHash hash;
  try {
    FileOutBuffer buffer(fd, shownAs);
    std::ostream out(&buffer);
    // The error of a failed block reaches the caller as it was raised,
    // instead of as a stream that merely failed.
    out.exceptions(std::ios::badbit);
    content(out);
    buffer.flushBlock();
    hash = buffer.hash();
    KeepMode(fd, modeOf);
    if (const int forced = forcedError(SaveStep::Sync)) FailWrite(forced, shownAs);
    if (SyncFile(fd) != 0) FailWrite(errno, shownAs);
  } catch (...) {
    CloseFile(fd);
    throw;
  }
  if (const int forced = forcedError(SaveStep::Close)) {
    CloseFile(fd);
    FailWrite(forced, shownAs);
  }
  if (CloseFile(fd) != 0) FailWrite(errno, shownAs);
  return hash;
}

// Puts the file about to be replaced in place as NAME.bak, by a rename, so
// that NAME.bak is always a whole file. A hard link costs no copying and
// keeps the permissions; a folder without hard links (FAT, some network
// drives) gets a copy with the same permissions.
// A backup that cannot be made raises BackupFailed, naming NAME.bak and
// why, so that the user may decide to save without it.
void keepBackup(const fs::path& target) {
  const fs::path name = backupOf(target);
  try {
    // A rename does not replace a folder.
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(name, ec))) Fail(FileProblem::Folder, name);
    Temporary backup(target);
    const int linkError = forcedError(SaveStep::Link);
    if (linkError != 0 || linkFile(target, backup.path()) != 0) {
      const std::string bytes = readWholeFile(target);
      writeNewFile(backup.path(), contentOf(bytes), target, name);
    }
    backup.renameOver(name, SaveStep::Backup);
  } catch (const FileError& error) {
    throw FileError(FileProblem::BackupFailed, target, error.text(), 0, name);
  }
}

// Removes what interrupted saves of this target left: only names of the
// temporary-name pattern for exactly this target, only regular files, and
// only those unchanged for the leftover age, since a younger one may be
// written or linked right now by a save in another instance. Anything that
// cannot be read or removed stays; the next save tries again.
void removeLeftoverTemporaries(const fs::path& target) {
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& candidate = it->path();
    std::error_code ignored;
    if (!isTemporaryNameOf(candidate.filename().native(), target) || !it->is_regular_file(ignored)) continue;
    const auto age = ageOf(candidate);
    if (age && *age >= seam.leftoverAge) fs::remove(candidate, ignored);
  }
}

}  // namespace

bool fileExists(const fs::path& path) {
  std::error_code ec;
  return !isRefusedName(path.filename()) && fs::is_regular_file(path, ec);
}

void adviseFilledSoon(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Large pages pay only for blocks of several of them.
  constexpr size_t kWorthIt = size_t{8} << 20;
  constexpr uintptr_t kPage = 4096;
  if (bytes < kWorthIt) return;
  const auto first = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

void keepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks below 32 MiB come from the heap, and up to 128 MiB freed at its
  // top stay there: more than a report on a semester of 100,000 takes.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

std::optional<fs::path> privateRuntimeFolder() {
#ifdef _WIN32
  return std::nullopt;
#else
  const char* temporary = std::getenv("TMPDIR");
  const fs::path folder = fs::path(temporary && *temporary ? temporary : "/tmp") /
                          ("runtime-" + std::to_string(static_cast<unsigned long>(::getuid())));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // One that was there already is taken only when nobody else can have put
  // it there or look into it: not a link, ours, and closed to others.
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
      (status.st_mode & 07777) != 0700)
    return std::nullopt;
  return folder;
#endif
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

void writeWholeFile(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
  writeFile(path, contentOf(bytes), options);
}

void appendDurably(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty() || isRefusedName(path.filename()) || !IsFolder(FolderOf(path)))
    Fail(FileProblem::InvalidName, path);
  ignoreFileSizeSignal();
  if (const int forced = forcedError(SaveStep::Open)) failReplace(forced, path);
  int fd = OpenNew(path);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = OpenToAppend(path);
  if (fd < 0) failReplace(errno, path);
  const long long before = EndOf(fd);
  // Whatever fails, the file is cut back to what it held before, so that a
  // reader never finds half a line followed by the lines of later appends.
  const auto failAppend = [&](int error) {
    if (before >= 0) (void)CutTo(fd, before);
    CloseFile(fd);
    FailWrite(error, path);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    if (const int forced = forcedError(SaveStep::Write)) failAppend(forced);
    const long written = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) failAppend(written < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(written);
  }
  if (const int forced = forcedError(SaveStep::Sync)) failAppend(forced);
  if (SyncFile(fd) != 0) failAppend(errno);
  if (CloseFile(fd) != 0) FailWrite(errno, path);
  if (created) {
    HideFile(path);
    // A new file's name is only on the disk once its folder is.
    (void)syncFolder(FolderOf(path));
  }
}

FileStamp writeFile(const fs::path& path, const FileContent& content, const WriteOptions& options) {
  if (path.filename().empty() || isRefusedName(path.filename()) || !IsFolder(FolderOf(path)))
    Fail(FileProblem::InvalidName, path);
  const fs::path target = finalTarget(path);
  if (isRefusedName(target.filename()) || !IsFolder(FolderOf(target))) Fail(FileProblem::InvalidName, path);
  if (IsFolder(target)) Fail(FileProblem::Folder, path);
  if (!MayReplace(target)) Fail(FileProblem::AccessDenied, path);
  ignoreFileSizeSignal();

  Temporary fresh(target);
  const ContentHash written = writeNewFile(fresh.path(), content, target, path);
  // The backup goes first: should the rename below fail, the old file is
  // still in place and NAME.bak holds the same.
  if (options.keepBackup && fileExists(target)) {
    try {
      keepBackup(target);
    } catch (const FileError& error) {
      if (!options.withoutBackup || !options.withoutBackup(error)) throw;
    }
  }
  fresh.renameOver(target, SaveStep::Rename, path);
  // Failing or refused, the save is done: the new file is in place.
  if (forcedError(SaveStep::SyncFolder) == 0) (void)syncFolder(FolderOf(target));
  removeLeftoverTemporaries(target);
  return stampOf(modificationTime(target), written);
}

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
  if (in.bad()) Fail(FileProblem::ReadError, path);
  return stampOf(modified, hash);
}

FileStamp fileStampComparedTo(const fs::path& path, const FileStamp& earlier) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return FileStamp{};
  FileStamp stamp{true, fs::file_size(path, ec), fs::last_write_time(path, ec), 0};
  if (ec || stamp.size != earlier.size || stamp.modified != earlier.modified) return stamp;
  return fileStamp(path);
}

std::ifstream openToRead(const fs::path& path) {
  // Opened, a device name would read the console or the null device.
  if (isRefusedName(path.filename())) Fail(FileProblem::InvalidName, path);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (!IsFolder(FolderOf(path))) Fail(FileProblem::InvalidName, path);
    Fail(FileProblem::NotFound, path);
  }
  // Checked before opening: a FIFO would wait for a writer, a device such
  // as /dev/zero would never end.
  if (FileProblem odd{}; isOddFile(path, odd)) Fail(odd, path);
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(FileProblem::AccessDenied, path);
  return in;
}

FileStamp stampOf(fs::file_time_type modified, const ContentHash& hash) {
  return FileStamp{true, hash.size(), modified, hash.value()};
}

fs::file_time_type modificationTime(const fs::path& path) {
  std::error_code ec;
  return fs::last_write_time(path, ec);
}

ScopedSaveTestSeam::ScopedSaveTestSeam(const SaveTestSeam& replacement) : previous_(seam) { seam = replacement; }

ScopedSaveTestSeam::~ScopedSaveTestSeam() { seam = previous_; }

#ifdef _WIN32
namespace {

std::wstring wideOf(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

bool isProgramFile(const fs::path& file) {
  std::wstring extension = file.extension().native();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return (extension == L".exe" || extension == L".com") && fileExists(file) && !IsFolder(file);
}

// What CreateProcessW would run: a name with a folder as it is, a bare name
// from PATH; ".exe" added to a name without an extension.
std::optional<fs::path> programFile(const std::string& program) {
  fs::path name(wideOf(program));
  if (!name.has_extension()) name += L".exe";
  if (program.find_first_of("/\\") != std::string::npos)
    return isProgramFile(name) ? std::optional(name) : std::nullopt;
  const wchar_t* path = ::_wgetenv(L"PATH");
  const std::wstring folders = path ? path : L"";
  size_t start = 0;
  while (start < folders.size()) {
    size_t end = folders.find(L';', start);
    if (end == std::wstring::npos) end = folders.size();
    std::wstring folder = folders.substr(start, end - start);
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
      folder = folder.substr(1, folder.size() - 2);
    if (!folder.empty() && isProgramFile(fs::path(folder) / name)) return fs::path(folder) / name;
    start = end + 1;
  }
  return std::nullopt;
}

// One argument as the C runtime's command-line reading gives it back:
// quoted when it is empty or holds white space or a quote; a quote is
// escaped, and the backslashes before a quote (or the closing one) doubled.
void appendArgument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      line.append(backslashes * 2 + 1, L'\\');
    } else {
      line.append(backslashes, L'\\');
    }
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// Our variables with the changes, as the block CreateProcessW takes; names
// compare without case, as Windows compares them.
std::wstring environmentBlock(const std::vector<std::pair<std::string, std::string>>& changes) {
  auto sameName = [](std::wstring_view entry, const std::wstring& name) {
    if (entry.size() <= name.size() || entry[name.size()] != L'=') return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (std::towupper(entry[i]) != std::towupper(name[i])) return false;
    return true;
  };
  std::vector<std::pair<std::wstring, std::wstring>> wideChanges;
  for (const auto& [name, value] : changes) wideChanges.emplace_back(wideOf(name), wideOf(value));
  std::wstring block;
  if (wchar_t* ours = ::GetEnvironmentStringsW()) {
    for (const wchar_t* entry = ours; *entry; entry += std::wcslen(entry) + 1) {
      const std::wstring_view variable(entry);
      bool replaced = false;
      for (const auto& change : wideChanges) replaced = replaced || sameName(variable, change.first);
      if (!replaced) block.append(variable).push_back(L'\0');
    }
    ::FreeEnvironmentStringsW(ours);
  }
  for (const auto& [name, value] : wideChanges) block.append(name).append(L"=").append(value).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

}  // namespace

std::string pathArgument(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool programExists(const std::string& program) { return programFile(program).has_value(); }

fs::path runningProgramFile() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return {};
    if (length < file.size()) return fs::path(file.substr(0, length));
    file.resize(file.size() * 2);
  }
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workingFolder,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  if (!IsFolder(workingFolder)) Fail(FileProblem::InvalidName, workingFolder);
  const std::optional<fs::path> file = programFile(program);
  if (!file) return ProgramRun{};
  std::wstring line;
  appendArgument(line, wideOf(program));
  for (const std::string& arg : args) appendArgument(line, wideOf(arg));
  std::wstring block = environmentBlock(environment);

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) Fail(FileProblem::ReadError, *file);
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE empty = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = empty;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const BOOL created = ::CreateProcessW(file->c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(),
                                        workingFolder.c_str(), &startup, &process);
  // Only the child may hold the write end now, so that reading ends when
  // it does.
  ::CloseHandle(writeEnd);
  if (empty != INVALID_HANDLE_VALUE) ::CloseHandle(empty);
  if (!created) {
    ::CloseHandle(readEnd);
    return ProgramRun{};
  }
  ::CloseHandle(process.hThread);
  ProgramRun run;
  run.started = true;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
  ::CloseHandle(readEnd);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  run.exitCode = ::GetExitCodeProcess(process.hProcess, &exitCode) ? static_cast<int>(exitCode) : -1;
  ::CloseHandle(process.hProcess);
  return run;
}
#else
namespace {

// The program's file as execvp would find it; looked up here, before the
// fork, because the child may only make async-signal-safe calls.
std::optional<std::string> programFile(const std::string& program) {
  auto runnable = [](const std::string& file) { return ::access(file.c_str(), X_OK) == 0 && !IsFolder(file); };
  if (program.find('/') != std::string::npos) return runnable(program) ? std::optional(program) : std::nullopt;
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end == start ? "." : folders.substr(start, end - start);
    const std::string file = folder + "/" + program;
    if (runnable(file)) return file;
    start = end + 1;
  }
  return std::nullopt;
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view variable(*entry);
    bool replaced = false;
    for (const auto& change : changes)
      replaced = replaced || variable.substr(0, change.first.size() + 1) == change.first + "=";
    if (!replaced) result.emplace_back(variable);
  }
  for (const auto& change : changes) result.push_back(change.first + "=" + change.second);
  return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void closeOnExec(int fd) { (void)::fcntl(fd, F_SETFD, FD_CLOEXEC); }

}  // namespace

std::string pathArgument(const fs::path& path) { return path.string(); }

bool programExists(const std::string& program) { return programFile(program).has_value(); }

fs::path runningProgramFile() {
  std::error_code ec;
  const fs::path file = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : file;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workingFolder,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  if (!IsFolder(workingFolder)) Fail(FileProblem::InvalidName, workingFolder);
  const std::optional<std::string> file = programFile(program);
  if (!file) return ProgramRun{};
  std::vector<std::string> argvTexts{program};
  argvTexts.insert(argvTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = environmentWith(environment);
  std::vector<char*> argv = pointersTo(argvTexts);
  std::vector<char*> envp = pointersTo(envTexts);
  const std::string folder = workingFolder.string();

  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) Fail(FileProblem::ReadError, *file);
  closeOnExec(pipeEnds[0]);
  closeOnExec(pipeEnds[1]);
  const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    if (empty >= 0) ::dup2(empty, 0);
    ::dup2(pipeEnds[1], 1);
    ::dup2(pipeEnds[1], 2);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(file->c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  if (empty >= 0) ::close(empty);
  if (child < 0) {
    ::close(pipeEnds[0]);
    Fail(FileProblem::ReadError, *file);
  }
  ProgramRun run;
  run.started = true;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      run.output.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
#endif
