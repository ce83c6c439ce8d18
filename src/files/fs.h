#pragma once
// The file system: the only place that talks to the platform. Failures
// raise a FileError (files/file_errors.h) naming the file, whose text the
// user sees: the file does not exist; the name is invalid (its folder does
// not exist, or Windows refuses it: forbidden characters, a device such as
// NUL); access denied (the file cannot be opened or replaced; on Windows
// also: it is read-only, or another program holds it open); the disk is
// full (or the file-size limit reached); the path is a folder, a FIFO, a
// device or another thing that is no plain file; other read and write
// errors.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_errors.h"

class ContentHash;

bool fileExists(const std::filesystem::path& path);

std::string readWholeFile(const std::filesystem::path& path);
// The file opened for reading, with the errors of readWholeFile.
std::ifstream openToRead(const std::filesystem::path& path);
// When the file was last changed; file_time_type::min() when the system
// cannot tell.
std::filesystem::file_time_type modificationTime(const std::filesystem::path& path);

// Tells the system that a large block just reserved is about to be filled
// in full, so that it may back it with large pages: a start-up on a huge
// semester otherwise spends about half its time taking the block's memory
// from the system one small page at a time. Only advice; nothing happens
// where the system takes none.
void adviseFilledSoon(const void* data, size_t bytes);

// Lets the program keep the memory it frees for its next use rather than
// hand it back to the system at once. Every redisplay and report of a large
// semester frees and takes again several MB, and memory new to the program
// is taken from the system one small page at a time: a batch of twelve
// reports on 100,000 solvers spent about a fifth of its time on that. The
// program's peak is unchanged; what it keeps is given back at its end.
// Called once at start; nothing happens where the C library offers no such
// setting.
void keepFreedMemory();

// A folder for the desktop's run-time files (sockets, locks) that only this
// user can enter, for a system that names none (XDG_RUNTIME_DIR unset: a
// root shell, a container, a minimal system): runtime-UID in the temporary
// folder, made with mode 0700 when missing. Nothing when an existing one is
// not such a folder (a link, someone else's, open to others), and on
// Windows, where the desktop needs none.
std::optional<std::filesystem::path> privateRuntimeFolder();

struct WriteOptions {
  // Keep the file being replaced as NAME.bak beside it (one backup, the
  // newest replaced version).
  bool keepBackup = false;
  // Asked when the backup cannot be made (a FileError of BackupFailed,
  // naming NAME.bak and why): true saves without it. Without an answer, or
  // with false, the save fails with that error and the old file stays.
  std::function<bool(const FileError& why)> withoutBackup = {};
};

// What a file on disk was like, to tell later whether someone else changed
// it since we read or saved it. A missing file has exists == false and the
// rest zero.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
  std::uint64_t hash = 0;  // contentHash of the bytes
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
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
void appendDurably(const std::filesystem::path& path, std::string_view bytes);

// A temporary file of a save is only taken for a leftover after this long
// without a change: no save of ours writes or links one for that long, so a
// younger one may belong to a save still running in another instance.
inline constexpr std::chrono::minutes kLeftoverAge{10};

// Reads the file to stamp it; a file that cannot be read raises the error of
// readWholeFile.
FileStamp fileStamp(const std::filesystem::path& path);
// The stamp of a file changed at `modified` whose bytes, all of them, went
// through `hash` as they were read.
FileStamp stampOf(std::filesystem::file_time_type modified, const ContentHash& hash);
// The same for comparing with a stamp taken earlier: the bytes are read and
// hashed only when size and time agree with it, since otherwise the file has
// changed anyway (its hash is then left 0). Saves a large semester's read on
// every save that finds the file as it was left.
FileStamp fileStampComparedTo(const std::filesystem::path& path, const FileStamp& earlier);

// What a program run by runProgram did.
struct ProgramRun {
  bool started = false;  // false: no such program, nothing ran
  int exitCode = -1;     // its exit status; -1 when a signal ended it
  std::string output;    // what it wrote on its standard output and error
};

// The separator of the folders in a list such as PATH or TEXINPUTS.
#ifdef _WIN32
inline constexpr char kFolderListSeparator = ';';
#else
inline constexpr char kFolderListSeparator = ':';
#endif

// A path as runProgram passes it on: its bytes, on Windows as UTF-8.
std::string pathArgument(const std::filesystem::path& path);

// Runs a program in a folder and waits for it, without a shell: the
// arguments reach it as they are, whatever characters they hold. A program
// name without a "/" is looked up on PATH. On Windows the arguments and
// variables are UTF-8 and are quoted for the C runtime's reading of the
// command line; a name without a folder is looked up with ".exe" added,
// "\\" counts as a folder's separator too, and only programs (".exe",
// ".com") run: a batch file would go through the command interpreter. `environment` sets variables for
// it on top of ours; its standard input is empty. A folder that does not
// exist raises an invalid name.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingFolder,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

// Whether runProgram would find the program (see there).
bool programExists(const std::string& program);

// The file of the program running now; empty when the system does not say.
std::filesystem::path runningProgramFile();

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
