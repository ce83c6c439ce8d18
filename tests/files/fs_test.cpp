#include "files/fs.h"

#include <gtest/gtest.h>

#include "files/datafiles.h"
#include "records/error.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

#ifdef __linux__
#include <csignal>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SeminarError& error) {
    return error.what();
  }
  return "(no error)";
}

size_t FilesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(FileSystem, ReadErrors) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "missing.csv"); }), "File not found");
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "nofolder" / "x.csv"); }), "Invalid filename");
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(dir / "folder"); }), "File access denied");
  WriteBytes(dir / "x.csv", std::string("a\0b\x1A", 4));
  EXPECT_EQ(ReadWholeFile(dir / "x.csv"), std::string("a\0b\x1A", 4));
  EXPECT_TRUE(FileExists(dir / "x.csv"));
  EXPECT_FALSE(FileExists(dir / "folder"));
  EXPECT_FALSE(FileExists(dir / "missing.csv"));
}

TEST(FileSystem, WriteCreatesOrReplacesExactlyAndLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path file = dir / "jeseň 2026.csv";
  WriteWholeFile(file, "first\r\n");
  EXPECT_EQ(ReadBytes(file), "first\r\n");
  WriteWholeFile(file, "");
  EXPECT_EQ(ReadBytes(file), "");
  WriteWholeFile(file, std::string(300000, 'x'));
  EXPECT_EQ(ReadBytes(file).size(), 300000u);
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(FileSystem, WriteErrors) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(ErrorOf([&] { WriteWholeFile(dir / "nofolder" / "x.csv", "x"); }), "Invalid filename");
  EXPECT_EQ(ErrorOf([&] { WriteWholeFile(dir / "folder", "x"); }), "File access denied");
  EXPECT_EQ(ErrorOf([&] { WriteWholeFile(dir.path() / "", "x"); }), "Invalid filename");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

#ifdef __linux__
// A real failing write without file modes (tests run as root): the file-size
// limit makes the write stop with "file too large", like a full disk.
TEST(FileSystem, AFailedSaveLeavesThePreviousFileByteForByte) {
  TempDir dir;
  const fs::path file = dir / "zoln.csv";
  const std::string before = "Ema;Abel;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
  WriteBytes(file, before);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = ErrorOf([&] { WriteWholeFile(file, std::string(100000, 'y')); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(error, "Disk full");
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(FilesIn(dir.path()), 1u) << "the temporary file was left behind";
}
#endif

class SemesterFileTest : public CoreTest {};

TEST_F(SemesterFileTest, SaveAndLoadByName) {
  TempDir dir;
  const std::string bytes =
      "Ema;Abel;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
  WriteBytes(dir / "a.csv", bytes);
  const auto semester = LoadSemesterFile(dir / "a.csv");
  SaveSemesterFile(*semester, dir / "b.csv");
  EXPECT_EQ(ReadBytes(dir / "b.csv"), bytes);
  EXPECT_EQ(ErrorOf([&] { LoadSemesterFile(dir / "none.csv"); }), "File not found");

  WriteBytes(dir / "zoln.sko", "A;B\r\nC;D\r\n");
  EXPECT_EQ(LoadSchoolFile(dir / "zoln.sko").size(), 2u);
}
