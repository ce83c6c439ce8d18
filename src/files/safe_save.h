#pragma once
// Saving a file so that a failure never leaves a partly written one in its
// place, with a backup of the file replaced. Failures raise a FileError
// (files/file_errors.h) naming the file, whose text the user sees: the name
// is invalid (its folder does not exist, or Windows refuses it: forbidden
// characters, a device such as NUL); access denied (the file cannot be
// replaced; on Windows also: it is read-only, or another program holds it
// open); the disk is full (or the file-size limit reached); the path is a
// folder; other write errors.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

#include "files/file_errors.h"
#include "files/file_stamp.h"

struct WriteOptions {
  // Keep the file being replaced as NAME.bak beside it (one backup, the
  // newest replaced version).
  bool keepBackup = false;
  // Asked when the backup cannot be made (a FileError of BackupFailed,
  // naming NAME.bak and why): true saves without it. Without an answer, or
  // with false, the save fails with that error and the old file stays.
  std::function<bool(const FileError& why)> withoutBackup = {};
  // Whose permissions the file gets, from its creation on: the semester's
  // for the files beside it, so that a journal of children's data is never
  // readable by more users than the semester file. Empty (or missing): those
  // of the file replaced, the usual ones for a new file.
  std::filesystem::path modeOf = {};
};

// What makes a file's bytes: it writes them into the stream it is given.
using FileContent = std::function<void(std::ostream& out)>;

// Creates or replaces the file with exactly the bytes content writes. They
// go into a temporary file in the same folder first, block by block as they
// are written, so that a large file is never held whole in memory; it is
// flushed to the disk and then renamed over the target, so a failed write
// never leaves a partly written file in place of the old one; the folder is
// flushed after the rename. A write that fails raises its error out of the
// stream's write, and whatever content raises leaves the old file as it was.
// A symbolic link is written through: the file at the end of the chain of
// links is replaced and the link stays. With keepBackup, NAME.bak (beside
// that final file) holds the replaced file before it is replaced; if the
// backup cannot be made, options.withoutBackup decides. A
// successful save removes temporary files that earlier interrupted saves of
// the same file left behind, once they are older than kLeftoverAge. Returns
// the stamp of the file written.
FileStamp writeFile(const std::filesystem::path& path, const FileContent& content, const WriteOptions& options = {});
// The size of the blocks in which writeFile passes the bytes on.
inline constexpr size_t kWriteBlockSize = size_t{1} << 20;
// The same for bytes in hand.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes, const WriteOptions& options = {});

// Appends the bytes to the file, creating it when missing, and returns only
// once they are on the disk (flushed and synced; a new file's folder too).
// A failed append leaves the file as it was before it and raises the error
// naming the file. For the journal of changes, which must survive a crash
// of the program or the system right after the change was confirmed. The
// save test seam's Open, Write and Sync steps apply.
// A file it creates has the permissions of modeOf from the start (see
// WriteOptions::modeOf).
void appendDurably(const std::filesystem::path& path, std::string_view bytes,
                   const std::filesystem::path& modeOf = {});

// A temporary file of a save is only taken for a leftover after this long
// without a change: no save of ours writes or links one for that long, so a
// younger one may belong to a save still running in another instance.
inline constexpr std::chrono::minutes kLeftoverAge{10};

// For tests: the steps of a save, so that a test can make one of them fail as
// if the platform had refused it, and make young leftovers count as old.
enum class SaveStep { None, Open, Write, Sync, Close, Link, Backup, Rename, SyncFolder };

struct SaveTestSeam {
  SaveStep failingStep = SaveStep::None;
  int error = 0;  // the errno the failing step reports
  std::chrono::seconds leftoverAge = kLeftoverAge;
};

// Puts a seam in place for as long as the object lives.
class ScopedSaveTestSeam {
 public:
  explicit ScopedSaveTestSeam(const SaveTestSeam& seam);
  ~ScopedSaveTestSeam();
  ScopedSaveTestSeam(const ScopedSaveTestSeam&) = delete;
  ScopedSaveTestSeam& operator=(const ScopedSaveTestSeam&) = delete;

 private:
  SaveTestSeam previous_;
};
