#include "files/safe_save.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include "files/content_hash.h"
#include "files/file_read.h"
#include "files/platform.h"

namespace fs = std::filesystem;

namespace {

SaveTestSeam seam;

// The error a test makes this step report, or 0 to let it run.
int forcedError(SaveStep step) { return seam.failingStep == step ? seam.error : 0; }

// A failed step of a save of `file`, told by its errno; errors that say
// nothing about room or rights get the problem of the step.
[[noreturn]] void failWith(int error, FileProblem otherwise, const fs::path& file) {
  if (error == ENOSPC || error == EFBIG
#ifdef EDQUOT
      || error == EDQUOT
#endif
  )
    throw FileError(FileProblem::DiskFull, file);
  if (error == EACCES || error == EPERM || error == EROFS) throw FileError(FileProblem::AccessDenied, file);
  if (error == EIO) throw FileError(FileProblem::WriteError, file);
  throw FileError(otherwise, file);
}

[[noreturn]] void failWrite(int error, const fs::path& file) { failWith(error, FileProblem::WriteError, file); }
[[noreturn]] void failReplace(int error, const fs::path& file) { failWith(error, FileProblem::AccessDenied, file); }

// Temporary names are ".NAME.HEX.tmp" beside the target, HEX being 1 to 16
// lower-case hex digits: hidden, and told apart from every other file when
// leftovers are cleared.
const fs::path::string_type kTemporaryDot = fs::path(".").native();
const fs::path::string_type kTemporarySuffix = fs::path(".tmp").native();
constexpr size_t kMaxHexDigits = 16;

fs::path temporaryName(const fs::path& target) {
  static std::mt19937_64 random{std::random_device{}()};
  std::ostringstream hex;
  hex << '.' << std::hex << random() << ".tmp";
  fs::path name = kTemporaryDot;
  name += target.filename();
  name += hex.str();
  return folderOf(target) / name;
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
    if (ec) throw FileError(FileProblem::AccessDenied, start);
    path = folderOf(path) / next;
  }
  throw FileError(FileProblem::AccessDenied, start);
}

// A temporary file beside a target. It is removed when the save is over:
// after a rename it is normally gone already, but a rename onto another link
// of the same file does nothing and leaves it.
class Temporary {
 public:
  explicit Temporary(const fs::path& target) : path_(temporaryName(target)) {}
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
    if (const int error = platform::renameFile(path_, destination)) failReplace(error, named);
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
      if (const int forced = forcedError(SaveStep::Write)) failWrite(forced, shownAs_);
      const long written = platform::writeSome(fd_, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) failWrite(written < 0 ? errno : ENOSPC, shownAs_);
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
  const int fd = platform::openNewFile(path, modeOf);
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
    platform::keepMode(fd, modeOf);
    if (const int forced = forcedError(SaveStep::Sync)) failWrite(forced, shownAs);
    if (platform::syncFile(fd) != 0) failWrite(errno, shownAs);
  } catch (...) {
    platform::closeFile(fd);
    throw;
  }
  if (const int forced = forcedError(SaveStep::Close)) {
    platform::closeFile(fd);
    failWrite(forced, shownAs);
  }
  if (platform::closeFile(fd) != 0) failWrite(errno, shownAs);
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
    if (fs::is_directory(fs::symlink_status(name, ec))) throw FileError(FileProblem::Folder, name);
    Temporary backup(target);
    const int linkError = forcedError(SaveStep::Link);
    if (linkError != 0 || platform::linkFile(target, backup.path()) != 0) {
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
  for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& candidate = it->path();
    std::error_code ignored;
    if (!isTemporaryNameOf(candidate.filename().native(), target) || !it->is_regular_file(ignored)) continue;
    const auto age = platform::ageOf(candidate);
    if (age && *age >= seam.leftoverAge) fs::remove(candidate, ignored);
  }
}

// A name no file can have here, or a folder that is not there: each said
// as it is.
void refuseUnwritablePath(const fs::path& path) {
  if (path.filename().empty() || isRefusedPath(path)) throw FileError(FileProblem::InvalidName, path);
  if (!isFolder(folderOf(path))) throw FileError(FileProblem::NoFolder, path);
}

}  // namespace

void writeWholeFile(const fs::path& path, std::string_view bytes, const WriteOptions& options) {
  writeFile(path, contentOf(bytes), options);
}

void appendDurably(const fs::path& path, std::string_view bytes, const fs::path& modeOf) {
  refuseUnwritablePath(path);
  if (isFolder(path)) throw FileError(FileProblem::Folder, path);
  platform::ignoreFileSizeSignal();
  if (const int forced = forcedError(SaveStep::Open)) failReplace(forced, path);
  int fd = platform::openNewFile(path, modeOf);
  const bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = platform::openToAppend(path);
  if (fd < 0) failReplace(errno, path);
  const long long before = platform::endOf(fd);
  // Whatever fails, the file is cut back to what it held before, so that a
  // reader never finds half a line followed by the lines of later appends.
  const auto failAppend = [&](int error) {
    if (before >= 0) (void)platform::cutTo(fd, before);
    platform::closeFile(fd);
    failWrite(error, path);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    if (const int forced = forcedError(SaveStep::Write)) failAppend(forced);
    const long written = platform::writeSome(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) failAppend(written < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(written);
  }
  if (const int forced = forcedError(SaveStep::Sync)) failAppend(forced);
  if (platform::syncFile(fd) != 0) failAppend(errno);
  if (platform::closeFile(fd) != 0) failWrite(errno, path);
  if (created) {
    platform::hideFile(path);
    // A new file's name is only on the disk once its folder is.
    (void)platform::syncFolder(folderOf(path));
  }
}

FileStamp writeFile(const fs::path& path, const FileContent& content, const WriteOptions& options) {
  refuseUnwritablePath(path);
  const fs::path target = finalTarget(path);
  if (platform::isRefusedName(target.filename())) throw FileError(FileProblem::InvalidName, path);
  if (!isFolder(folderOf(target))) throw FileError(FileProblem::NoFolder, path);
  if (isFolder(target)) throw FileError(FileProblem::Folder, path);
  if (!platform::mayReplace(target)) throw FileError(FileProblem::AccessDenied, path);
  platform::ignoreFileSizeSignal();

  Temporary fresh(target);
  const fs::path& modeOf = options.modeOf.empty() || !fileExists(options.modeOf) ? target : options.modeOf;
  const ContentHash written = writeNewFile(fresh.path(), content, modeOf, path);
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
  if (forcedError(SaveStep::SyncFolder) == 0) (void)platform::syncFolder(folderOf(target));
  removeLeftoverTemporaries(target);
  return stampOf(modificationTime(target), written);
}

ScopedSaveTestSeam::ScopedSaveTestSeam(const SaveTestSeam& replacement) : previous_(seam) { seam = replacement; }

ScopedSaveTestSeam::~ScopedSaveTestSeam() { seam = previous_; }
