#include "files/file_read.h"
#include "files/file_stamp.h"
#include "files/process.h"
#include "files/safe_save.h"

#include <gtest/gtest.h>

#include "files/content_hash.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/journal.h"
#include "records/error.h"
#include "support/scratch_folder.h"

#include <cerrno>
#include <set>

#ifdef __linux__
#include <sys/resource.h>
#include <csignal>
#include <cstdio>
#endif

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <unistd.h>

#include <fstream>
#endif

namespace fs = std::filesystem;

namespace {

std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SeminarError& error) {
    return error.what();
  }
  return "(no error)";
}

// The text of that failure about that file.
std::string Text(FileProblem problem, const fs::path& file) { return FileError(problem, file).text(); }

size_t filesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(utf8Text(entry.path().filename()));
  return names;
}

// Whether this platform (and this user) can make symbolic links at all:
// MinGW's library has none, Windows lends them only to some users.
bool symlinksWork(const fs::path& folder) {
  std::error_code ec;
  fs::create_symlink("target", folder / "probe", ec);
  const bool made = !ec && fs::is_symlink(folder / "probe", ec);
  fs::remove(folder / "probe", ec);
  return made;
}

// The file held open by another program for as long as the object lives. On
// Windows with a share mode that refuses others the rights a replacement
// needs (writing and deleting, and with nothing shared reading too); on
// POSIX an open stream, which refuses nothing.
class HeldOpen {
 public:
#ifdef _WIN32
  HeldOpen(const fs::path& file, DWORD share)
      : handle_(
            CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
#else
  explicit HeldOpen(const fs::path& file) : in_(file, std::ios::binary) {}
  bool open() const { return in_.is_open(); }
  std::string read() { return std::string(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()); }

 private:
  std::ifstream in_;
#endif
};

}  // namespace

TEST(FileSystem, ReadErrors) {
  ScratchFolder dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(errorOf([&] { readWholeFile(dir / "missing.csv"); }), Text(FileProblem::NotFound, dir / "missing.csv"));
  EXPECT_EQ(errorOf([&] { readWholeFile(dir / "nofolder" / "x.csv"); }),
            Text(FileProblem::NoFolder, dir / "nofolder" / "x.csv"));
  EXPECT_EQ(errorOf([&] { readWholeFile(dir / "folder"); }), Text(FileProblem::Folder, dir / "folder"));
  writeBytes(dir / "x.csv", std::string("a\0b\x1A", 4));
  EXPECT_EQ(readWholeFile(dir / "x.csv"), std::string("a\0b\x1A", 4));
  EXPECT_TRUE(fileExists(dir / "x.csv"));
  EXPECT_FALSE(fileExists(dir / "folder"));
  EXPECT_FALSE(fileExists(dir / "missing.csv"));
}

TEST(FileSystem, WriteCreatesOrReplacesExactlyAndLeavesNoTemporaryFile) {
  ScratchFolder dir;
  const fs::path file = dir / "jeseň 2026.csv";
  writeWholeFile(file, "first\r\n");
  EXPECT_EQ(readBytes(file), "first\r\n");
  writeWholeFile(file, "");
  EXPECT_EQ(readBytes(file), "");
  writeWholeFile(file, std::string(300000, 'x'));
  EXPECT_EQ(readBytes(file).size(), 300000u);
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

// Writes that end exactly at, cross, or span several of the blocks in which
// the bytes go to the disk, one byte at a time and in pieces, arrive whole
// and in order, and the stamp returned is the file's.
TEST(FileSystem, WrittenPiecesOfAnySizeArriveWholeAcrossTheBlocks) {
  ScratchFolder dir;
  const fs::path file = dir / "x.csv";
  constexpr size_t kBlock = kWriteBlockSize;
  for (const size_t piece : {size_t{1}, size_t{7}, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock + 3}) {
    SCOPED_TRACE(piece);
    std::string written;
    const FileStamp stamp = writeFile(file, [&](std::ostream& out) {
      for (size_t i = 0; written.size() < 2 * kBlock + 5; ++i) {
        const std::string bytes(piece, static_cast<char>('a' + i % 26));
        if (piece == 1)
          out.put(bytes[0]);
        else
          out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        written += bytes;
      }
    });
    EXPECT_TRUE(readBytes(file) == written);
    EXPECT_EQ(stamp, fileStamp(file));
    EXPECT_EQ(stamp.size, written.size());
  }
  const FileStamp empty = writeFile(file, [](std::ostream&) {});
  EXPECT_EQ(empty, fileStamp(file));
  EXPECT_EQ(readBytes(file), "");
}

// The bytes reach the disk while they are made, so a report that stops
// with an error half way must not leave its half in place of the old file.
TEST(FileSystem, AnErrorWhileTheBytesAreMadeLeavesTheOldFile) {
  ScratchFolder dir;
  const fs::path file = dir / "x.csv";
  writeBytes(file, "old");
  for (const size_t before : {size_t{3}, kWriteBlockSize + 3}) {
    SCOPED_TRACE(before);
    EXPECT_EQ(errorOf([&] {
                writeFile(file,
                          [&](std::ostream& out) {
                            out << std::string(before, 'n');
                            throw SeminarError("Chyba v zostave");
                          },
                          {.keepBackup = true});
              }),
              "Chyba v zostave");
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"x.csv"}));
  }
}

TEST(FileSystem, WriteErrors) {
  ScratchFolder dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir / "nofolder" / "x.csv", "x"); }),
            Text(FileProblem::NoFolder, dir / "nofolder" / "x.csv"));
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir / "folder", "x"); }), Text(FileProblem::Folder, dir / "folder"));
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir.path() / "", "x"); }), Text(FileProblem::InvalidName, dir.path() / ""));
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

#ifdef __linux__
// A real failing write without file modes (tests run as root): the file-size
// limit makes the write stop with "file too large", like a full disk.
TEST(FileSystem, AFailedSaveLeavesThePreviousFileByteForByte) {
  ScratchFolder dir;
  const fs::path file = dir / "zoln.csv";
  const std::string before =
      "Ema;Abel;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
  writeBytes(file, before);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = errorOf([&] { writeWholeFile(file, std::string(100000, 'y')); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(error, Text(FileProblem::DiskFull, file));
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(filesIn(dir.path()), 1u) << "the temporary file was left behind";
}
#endif

#ifdef __linux__
// The signal is set back to its default in the child, as in a program that
// never touched it: a save past the file-size limit must then fail like a
// full disk instead of killing the program.
TEST(FileSystemDeathTest, AFileSizeLimitFailsTheSaveAsDiskFullInsteadOfKillingTheProgram) {
  ScratchFolder dir;
  const fs::path file = dir / "zoln.csv";
  writeBytes(file, "old");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = errorOf([&] { writeWholeFile(file, std::string(100000, 'y')); });
        const bool kept = readBytes(file) == "old" && filesIn(dir.path()) == 1;
        std::fprintf(stderr, "error: %s, old file alone: %d\n", error.c_str(), kept);
        std::_Exit(error == Text(FileProblem::DiskFull, file) && kept ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
#endif

TEST(FileSystem, ASaveThroughSymbolicLinksReplacesTheFileAtTheEndAndKeepsTheLinks) {
  if (ScratchFolder probe; !symlinksWork(probe.path())) GTEST_SKIP() << "no symbolic links on this platform";
  struct Link {
    std::string at;  // below the test folder
    std::string to;  // as the link holds it; "/" is the test folder
  };
  struct Case {
    const char* what;
    std::vector<Link> links;
    std::string file;  // where the bytes must land
    bool existed;
  };
  const Case cases[] = {
      {"relative link to another folder", {{"here/x.csv", "../there/real.csv"}}, "there/real.csv", true},
      {"absolute link", {{"here/x.csv", "/there/real.csv"}}, "there/real.csv", true},
      {"chain, each link relative to its own folder",
       {{"here/x.csv", "../there/middle.csv"}, {"there/middle.csv", "real.csv"}},
       "there/real.csv",
       true},
      {"dangling link", {{"here/x.csv", "../there/real.csv"}}, "there/real.csv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    fs::create_directory(dir / "here");
    fs::create_directory(dir / "there");
    if (c.existed) writeBytes(dir / c.file, "old");
    for (const Link& link : c.links) {
      const fs::path to = link.to.front() == '/' ? dir.path() / link.to.substr(1) : fs::path(link.to);
      fs::create_symlink(to, dir / link.at);
    }

    writeWholeFile(dir / "here/x.csv", "new", {.keepBackup = true});

    EXPECT_EQ(readBytes(dir / c.file), "new");
    for (const Link& link : c.links) EXPECT_TRUE(fs::is_symlink(dir / link.at)) << link.at;
    EXPECT_EQ(NamesIn(dir / "here"), std::set<std::string>{"x.csv"});
    std::set<std::string> there{fs::path(c.file).filename().string()};
    if (c.links.size() > 1) there.insert("middle.csv");
    if (c.existed) there.insert("real.csv.bak");
    EXPECT_EQ(NamesIn(dir / "there"), there);
    if (c.existed) {
      EXPECT_EQ(readBytes(dir / "there/real.csv.bak"), "old");
    }
  }
}

TEST(FileSystem, ASaveThroughALoopOfLinksIsRefused) {
  ScratchFolder dir;
  if (!symlinksWork(dir.path())) GTEST_SKIP() << "no symbolic links on this platform";
  fs::create_symlink("b.csv", dir / "a.csv");
  fs::create_symlink("a.csv", dir / "b.csv");
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir / "a.csv", "x"); }), Text(FileProblem::AccessDenied, dir / "a.csv"));
  EXPECT_TRUE(fs::is_symlink(dir / "a.csv"));
  EXPECT_EQ(filesIn(dir.path()), 2u);
}

TEST(FileSystem, AKeptBackupHoldsTheReplacedFileWhetherLinkedOrCopied) {
  for (const bool linkRefused : {false, true}) {
    SCOPED_TRACE(linkRefused ? "copied" : "linked");
    ScratchFolder dir;
    const fs::path file = dir / "x.csv";
    const fs::path backup = dir / "x.csv.bak";
    writeWholeFile(file, "first", {.keepBackup = true});
    EXPECT_FALSE(fs::exists(backup)) << "nothing was replaced";

    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    ScopedSaveTestSeam seam({.failingStep = linkRefused ? SaveStep::Link : SaveStep::None, .error = EPERM});
    writeWholeFile(file, "second", {.keepBackup = true});
    EXPECT_EQ(readBytes(backup), "first");
#ifndef _WIN32
    EXPECT_EQ(fs::status(backup).permissions(), mode);
#endif
    writeWholeFile(file, "third", {.keepBackup = true});
    EXPECT_EQ(readBytes(file), "third");
    EXPECT_EQ(readBytes(backup), "second");

    writeWholeFile(file, "fourth");
    EXPECT_EQ(readBytes(backup), "second") << "a save without the option keeps no backup";
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"x.csv", "x.csv.bak"}));
  }
}

TEST(FileSystem, AFailureAtAnyStepOfASaveLeavesTheOldFileAndItsBackup) {
  struct Case {
    SaveStep step;
    int error;
    FileProblem problem;
    const char* backupAfter;
  };
  const Case cases[] = {
      {SaveStep::Open, EACCES, FileProblem::AccessDenied, "older"},
      {SaveStep::Open, ENOSPC, FileProblem::DiskFull, "older"},
      {SaveStep::Write, ENOSPC, FileProblem::DiskFull, "older"},
      {SaveStep::Write, EFBIG, FileProblem::DiskFull, "older"},
      {SaveStep::Write, EIO, FileProblem::WriteError, "older"},
      {SaveStep::Sync, EIO, FileProblem::WriteError, "older"},
      {SaveStep::Sync, EINVAL, FileProblem::WriteError, "older"},
      {SaveStep::Close, EIO, FileProblem::WriteError, "older"},
      {SaveStep::Close, ENOSPC, FileProblem::DiskFull, "older"},
      {SaveStep::Backup, EACCES, FileProblem::AccessDenied, "older"},
      {SaveStep::Backup, ENOSPC, FileProblem::DiskFull, "older"},
      {SaveStep::Backup, EIO, FileProblem::WriteError, "older"},
      // The backup is in place before the file is replaced, so it already
      // holds the file that stayed.
      {SaveStep::Rename, EACCES, FileProblem::AccessDenied, "old"},
      {SaveStep::Rename, EBUSY, FileProblem::AccessDenied, "old"},
      {SaveStep::Rename, EXDEV, FileProblem::AccessDenied, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step) << ", errno " << c.error);
    ScratchFolder dir;
    const fs::path file = dir / "x.csv";
    const fs::path backup = dir / "x.csv.bak";
    writeBytes(file, "old");
    writeBytes(backup, "older");
    // A failed backup names the backup, within a message that names both.
    const std::string message =
        c.step == SaveStep::Backup
            ? FileError(FileProblem::BackupFailed, file, Text(c.problem, backup), 0, backup).text()
            : Text(c.problem, file);
    {
      ScopedSaveTestSeam seam({.failingStep = c.step, .error = c.error});
      EXPECT_EQ(errorOf([&] { writeWholeFile(file, "new", {.keepBackup = true}); }), message);
    }
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(readBytes(backup), c.backupAfter);
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"x.csv", "x.csv.bak"}));

    writeWholeFile(file, "new", {.keepBackup = true});
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(readBytes(backup), "old");
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"x.csv", "x.csv.bak"}));
  }
}

TEST(FileSystem, AFolderThatRefusesToBeSyncedDoesNotFailTheSave) {
  ScratchFolder dir;
  ScopedSaveTestSeam seam({.failingStep = SaveStep::SyncFolder, .error = EINVAL});
  writeWholeFile(dir / "x.csv", "new");
  EXPECT_EQ(readBytes(dir / "x.csv"), "new");
}

TEST(FileSystem, ASuccessfulSaveRemovesOldLeftoversOfItsOwnTemporaryFilesOnly) {
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {".x.csv.1a2b3c.tmp", true},
      {".x.csv.0.tmp", true},
      {".x.csv.ffffffffffffffff.tmp", true},
      {".x.csv.1ffffffffffffffff.tmp", false},  // more digits than a save writes
      {".x.csv..tmp", false},
      {".x.csv.1A2B.tmp", false},
      {".x.csv.12g.tmp", false},
      {".x.csv.12.tmp.bak", false},
      {".x.csv.bak.12.tmp", false},  // a save of x.csv.bak
      {".y.csv.12.tmp", false},
      {".x.cs.12.tmp", false},
      {"x.csv.12.tmp", false},
      {"..x.csv.12.tmp", false},
  };
  ScratchFolder dir;
  for (const Case& c : cases) writeBytes(dir / c.name, "left");
  fs::create_directory(dir / ".x.csv.99.tmp");
  {
    ScopedSaveTestSeam seam({.leftoverAge = std::chrono::seconds(0)});
    writeWholeFile(dir / "x.csv", "new");
  }
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir / ".x.csv.99.tmp")) << "not a file a save makes";
}

TEST(FileSystem, ALeftoverThatAnotherSaveMayStillBeWritingIsKept) {
  ScratchFolder dir;
  writeBytes(dir / ".x.csv.1a2b.tmp", "being written");
  writeBytes(dir / ".x.csv.3c4d.tmp", "just linked");
  // A hard link keeps the old data's time; only the link itself is new.
  fs::last_write_time(dir / ".x.csv.3c4d.tmp", fs::last_write_time(dir / ".x.csv.3c4d.tmp") - std::chrono::hours(1));
  writeWholeFile(dir / "x.csv", "new");
  EXPECT_TRUE(fs::exists(dir / ".x.csv.1a2b.tmp"));
  EXPECT_TRUE(fs::exists(dir / ".x.csv.3c4d.tmp"));
}

TEST(FileSystem, NamesWithSlovakLettersAreSavedBackedUpAndClearedUnderTheirOwnName) {
  ScratchFolder dir;
  fs::create_directory(dir / "Ľubovňa");
  const fs::path file = dir / "Ľubovňa/jeseň ščťžýáíé.csv";
  writeBytes(dir / "Ľubovňa/.jeseň ščťžýáíé.csv.1a2b.tmp", "left");
  writeWholeFile(file, "old", {.keepBackup = true});
  {
    ScopedSaveTestSeam seam({.leftoverAge = std::chrono::seconds(0)});
    writeWholeFile(file, "new", {.keepBackup = true});
  }
  EXPECT_EQ(readWholeFile(file), "new");
  EXPECT_TRUE(fileExists(file));
  // Listed by the platform itself: a name taken in the wrong code page would
  // come back with other letters.
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"Ľubovňa"});
  EXPECT_EQ(NamesIn(dir / "Ľubovňa"), (std::set<std::string>{"jeseň ščťžýáíé.csv", "jeseň ščťžýáíé.csv.bak"}));
  EXPECT_EQ(readBytes(dir / "Ľubovňa/jeseň ščťžýáíé.csv.bak"), "old");
}

// What Windows refuses as a file name, or takes for a device or a stream of
// another file, is refused before anything is written; elsewhere these are
// ordinary names.
TEST(FileSystem, NamesWindowsRefusesAreInvalidThereAndOrdinaryElsewhere) {
  const char* const names[] = {"nul",    "NUL.csv", "con.txt", "Com1.csv", "lpt9", "aux .csv", "a:b.csv", "x?.csv",
                               "x*.csv", "a<b",     "a>b",     "a|b",      "a\"b", "dot.",     "space "};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ScratchFolder dir;
    const fs::path file = dir / name;
#ifdef _WIN32
    EXPECT_EQ(errorOf([&] { writeWholeFile(file, "x"); }), Text(FileProblem::InvalidName, file));
    EXPECT_EQ(errorOf([&] { readWholeFile(file); }), Text(FileProblem::InvalidName, file));
    EXPECT_FALSE(fileExists(file));
    EXPECT_EQ(filesIn(dir.path()), 0u);
#else
    writeWholeFile(file, "x");
    EXPECT_EQ(readWholeFile(file), "x");
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{name});
#endif
  }
}

// POSIX replaces a file another program has open, which goes on reading the
// old bytes; Windows refuses while the holder denies writing or deleting, and
// the save must then fail and leave the old file and its backup.
TEST(FileSystem, AFileAnotherProgramHoldsOpen) {
#ifdef _WIN32
  struct Case {
    const char* what;
    DWORD share;
    const char* backupAfter;  // the backup is made before the refused rename
    bool backupRefused;       // the file cannot even be read for its backup
  };
  const Case cases[] = {
      {"shares reading only", FILE_SHARE_READ, "old", false},
      {"shares nothing", 0, "older", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const fs::path file = dir / "x.csv";
    writeBytes(file, "old");
    writeBytes(dir / "x.csv.bak", "older");
    {
      HeldOpen holder(file, c.share);
      ASSERT_TRUE(holder.open());
      // Where the backup cannot be made the user hears of it first, and may
      // choose to save without it.
      const fs::path backup = dir / "x.csv.bak";
      EXPECT_EQ(
          errorOf([&] { writeWholeFile(file, "new", {.keepBackup = true}); }),
          c.backupRefused
              ? FileError(FileProblem::BackupFailed, file, Text(FileProblem::AccessDenied, file), 0, backup).text()
              : Text(FileProblem::AccessDenied, file));
    }
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(readBytes(dir / "x.csv.bak"), c.backupAfter);
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"x.csv", "x.csv.bak"}));
    writeWholeFile(file, "new", {.keepBackup = true});
    EXPECT_EQ(readBytes(file), "new");
  }
#else
  ScratchFolder dir;
  const fs::path file = dir / "x.csv";
  writeBytes(file, "old");
  HeldOpen holder(file);
  ASSERT_TRUE(holder.open());
  writeWholeFile(file, "new", {.keepBackup = true});
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(readBytes(dir / "x.csv.bak"), "old");
  EXPECT_EQ(holder.read(), "old");
#endif
}

// Windows' read-only attribute refuses the save, although a rename over the
// file could ignore it. On POSIX the write permission decides, which the
// root user that runs the tests in CI does not heed.
TEST(FileSystem, AReadOnlyFileIsRefusedAndStays) {
#ifdef _WIN32
  ScratchFolder dir;
  const fs::path file = dir / "x.csv";
  writeBytes(file, "old");
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(errorOf([&] { writeWholeFile(file, "new", {.keepBackup = true}); }), Text(FileProblem::AccessDenied, file));
  EXPECT_EQ(readWholeFile(file), "old");
  EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"x.csv"});
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  writeWholeFile(file, "new");
  EXPECT_EQ(readBytes(file), "new");
#else
  GTEST_SKIP() << "a file mode refuses nothing to root, as the tests run in CI";
#endif
}

TEST(FileSystem, AFileStampChangesWithTheBytesOrTheTimeOfTheFile) {
  ScratchFolder dir;
  const fs::path file = dir / "x.csv";
  EXPECT_EQ(fileStamp(file), FileStamp{});

  const FileStamp saved = writeFile(file, [](std::ostream& out) { out << "Ema;1"; });
  EXPECT_TRUE(saved.exists);
  EXPECT_EQ(saved.size, 5u);
  EXPECT_EQ(saved.hash, contentHash("Ema;1"));
  EXPECT_EQ(fileStamp(file), saved);

  const auto time = fs::last_write_time(file);
  writeBytes(file, "Ema;2");
  fs::last_write_time(file, time);
  EXPECT_NE(fileStamp(file), saved) << "same size and time, other bytes";
  EXPECT_NE(fileStampComparedTo(file, saved), saved) << "compared: the bytes are read when size and time agree";

  writeBytes(file, "Ema;1");
  fs::last_write_time(file, time + std::chrono::seconds(1));
  EXPECT_NE(fileStamp(file), saved) << "same bytes, touched";
  EXPECT_NE(fileStampComparedTo(file, saved), saved) << "compared: touched";
  fs::last_write_time(file, time);
  EXPECT_EQ(fileStamp(file), saved);
  EXPECT_EQ(fileStampComparedTo(file, saved), saved);

  fs::remove(file);
  EXPECT_NE(fileStamp(file), saved);
  EXPECT_FALSE(fileStampComparedTo(file, saved).exists);
  fs::create_directory(file);
  EXPECT_EQ(errorOf([&] { fileStamp(file); }), Text(FileProblem::Folder, file));
}

// The run-time folder for a system that names none: made closed to others,
// taken again when it is still so, refused when anyone else could have made
// it or could look into it.
TEST(FileSystem, APrivateRuntimeFolderIsMadeForTheUserAlone) {
#ifdef _WIN32
  EXPECT_EQ(privateRuntimeFolder(), std::nullopt);
#else
  ScratchFolder dir;
  const char* old = std::getenv("TMPDIR");
  const std::string kept = old ? old : "";
  ::setenv("TMPDIR", dir.path().c_str(), 1);
  const fs::path folder = dir / ("runtime-" + std::to_string(::getuid()));

  EXPECT_EQ(privateRuntimeFolder(), folder) << "made";
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  EXPECT_EQ(privateRuntimeFolder(), folder) << "taken again";

  fs::permissions(folder, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
  EXPECT_EQ(privateRuntimeFolder(), std::nullopt) << "open to the group";
  fs::remove(folder);
  fs::create_directory(dir / "elsewhere");
  fs::permissions(dir / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(dir / "elsewhere", folder);
  EXPECT_EQ(privateRuntimeFolder(), std::nullopt) << "a link";
  fs::remove(folder);
  writeBytes(folder, "x");
  EXPECT_EQ(privateRuntimeFolder(), std::nullopt) << "a file";

  if (old)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
#endif
}

class SemesterFileTest : public ::testing::Test {
 protected:
  static constexpr std::string_view kOneSolverLine =
      "Ema;Abel;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
  ScratchFolder dir;

  // The semester of a file a.csv holding just that line.
  std::unique_ptr<Semester> loadOneSolver() {
    writeBytes(dir / "a.csv", std::string(kOneSolverLine));
    return loadSemesterFile(dir / "a.csv");
  }
};

TEST_F(SemesterFileTest, SaveAndLoadByName) {
  const auto semester = loadOneSolver();
  saveSemesterFile(*semester, dir / "b.csv");
  EXPECT_EQ(readBytes(dir / "b.csv"), kOneSolverLine);
  EXPECT_EQ(errorOf([&] { loadSemesterFile(dir / "none.csv"); }), Text(FileProblem::NotFound, dir / "none.csv"));

  writeBytes(dir / "zoln.sko", "A;B\r\nC;D\r\n");
  EXPECT_EQ(loadSchoolFile(dir / "zoln.sko").size(), 2u);
}

TEST_F(SemesterFileTest, SavingOverASemesterKeepsTheReplacedFileAsBackup) {
  const auto semester = loadOneSolver();
  writeBytes(dir / "b.csv", "before");
  saveSemesterFile(*semester, dir / "b.csv");
  EXPECT_EQ(readBytes(dir / "b.csv"), kOneSolverLine);
  EXPECT_EQ(readBytes(dir / "b.csv.bak"), "before");
}

// A file whose first megabyte holds no line end is refused before it is
// read further; shorter texts without one, and texts ended by a mark, are
// read as usual.
TEST_F(SemesterFileTest, AFileWithoutALineEndInItsFirstMegabyteIsNoSemester) {
  const std::string line(kOneSolverLine.substr(0, kOneSolverLine.size() - 2));
  struct Case {
    const char* what;
    std::string bytes;
    const char* outcome;  // "solvers N" or the problem's text
  };
  const std::string zeros(kLineEndWithin, '\0');
  const Case cases[] = {
      {"a megabyte of zero bytes", zeros, "refused"},
      {"a megabyte of text", std::string(kLineEndWithin, 'x'), "refused"},
      {"one record without a line end", line, "solvers 1"},
      {"a shorter text without a line end", std::string(kLineEndWithin - 1, 'x'), "record 1"},
      {"an end mark first", "\x1A" + zeros, "solvers 0"},
      {"a record, then zeros", std::string(kOneSolverLine) + zeros + zeros, "record 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(dir / "x.csv", c.bytes);
    std::string outcome;
    try {
      outcome = "solvers " + std::to_string(readSemesterFile(dir / "x.csv").semester->solvers.size());
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), dir / "x.csv");
      if (error.problem() == FileProblem::NotSemesterFile) outcome = "refused";
      if (error.problem() == FileProblem::NotANumber) outcome = "record " + std::to_string(error.record());
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

// NAME.bak that cannot be made is named; the save goes on without it only
// when the caller's question says so, and otherwise leaves the old file.
TEST(FileSystem, ABlockedBackupIsNamedAndSkippedOnlyWhenAllowed) {
  struct Case {
    const char* what;
    bool folder;  // NAME.bak is a folder; else its rename fails
    int answer;   // -1: nobody to ask; 0: no; 1: yes
  };
  const Case cases[] = {
      {"a folder, nobody asked", true, -1}, {"a folder, no", true, 0},
      {"a folder, yes", true, 1},           {"refused, no", false, 0},
      {"refused, yes", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const fs::path file = dir / "x.csv";
    const fs::path backup = dir / "x.csv.bak";
    writeBytes(file, "old");
    if (c.folder)
      fs::create_directory(backup);
    else
      writeBytes(backup, "older");
    std::vector<std::string> asked;
    WriteOptions options{.keepBackup = true};
    if (c.answer >= 0) {
      options.withoutBackup = [&](const FileError& why) {
        EXPECT_EQ(why.problem(), FileProblem::BackupFailed);
        EXPECT_EQ(why.backup(), backup);
        asked.push_back(why.text());
        return c.answer == 1;
      };
    }
    const std::string reason = c.folder ? Text(FileProblem::Folder, backup) : Text(FileProblem::AccessDenied, backup);
    const std::string blocked = FileError(FileProblem::BackupFailed, file, reason, 0, backup).text();
    {
      ScopedSaveTestSeam seam({.failingStep = c.folder ? SaveStep::None : SaveStep::Backup, .error = EACCES});
      EXPECT_EQ(errorOf([&] { writeWholeFile(file, "new", options); }), c.answer == 1 ? "(no error)" : blocked);
    }
    EXPECT_EQ(asked, c.answer >= 0 ? std::vector<std::string>{blocked} : std::vector<std::string>{});
    EXPECT_EQ(readBytes(file), c.answer == 1 ? "new" : "old");
    if (c.folder)
      EXPECT_TRUE(fs::is_directory(backup));
    else
      EXPECT_EQ(readBytes(backup), "older");
    EXPECT_EQ(filesIn(dir.path()), 2u) << "a temporary file was left behind";
  }
}

#ifndef _WIN32
// Every file made beside a semester of children's data has the semester's
// permissions from its creation on: the temporary file while it is written
// (a save killed then leaves it behind), a copied backup, the journal and
// the journals kept aside. Windows keeps no modes; a new file there has its
// folder's rights.
TEST(FileSystem, FilesMadeBesideASemesterHaveItsPermissionsFromTheirCreation) {
  ScratchFolder dir;
  const fs::path semester = dir / "zoln.csv";
  writeWholeFile(semester, "first\r\n");
  const auto owner = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(semester, owner);
  const auto permissionsOf = [](const fs::path& file) { return fs::status(file).permissions(); };

  std::vector<std::pair<std::string, fs::perms>> whileWritten;
  ScopedSaveTestSeam copied({.failingStep = SaveStep::Link, .error = EPERM});
  writeFile(
      semester,
      [&](std::ostream& out) {
        out << "second\r\n";
        for (const auto& entry : fs::directory_iterator(dir.path()))
          if (entry.path().extension() == ".tmp")
            whileWritten.emplace_back(utf8Text(entry.path().filename()), permissionsOf(entry.path()));
      },
      {.keepBackup = true});
  ASSERT_EQ(whileWritten.size(), 1u);
  EXPECT_EQ(whileWritten[0].second, owner) << whileWritten[0].first;
  EXPECT_EQ(permissionsOf(dir / "zoln.csv.bak"), owner);

  const fs::path journal = journalPathOf(semester);
  appendToJournal(journal, "line\r\n");
  EXPECT_EQ(permissionsOf(journal), owner);
  // Written anew, also over a journal that was readable by all.
  fs::permissions(journal, owner | fs::perms::group_read | fs::perms::others_read);
  writeJournal(journal, "whole\r\n");
  EXPECT_EQ(permissionsOf(journal), owner);
  fs::remove(journal);
  writeJournal(journal, "whole\r\n");
  EXPECT_EQ(permissionsOf(journal), owner);
  EXPECT_EQ(permissionsOf(keepJournalAside(semester, JournalClock::now())), owner);
}
#endif
