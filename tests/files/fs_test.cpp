#include "files/fs.h"

#include <gtest/gtest.h>

#include "files/datafiles.h"
#include "records/error.h"
#include "support/scratch_folder.h"

#ifdef __linux__
#include <csignal>
#include <sys/resource.h>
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

size_t filesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(FileSystem, ReadErrors) {
  ScratchFolder dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(errorOf([&] { readWholeFile(dir / "missing.csv"); }), "File not found");
  EXPECT_EQ(errorOf([&] { readWholeFile(dir / "nofolder" / "x.csv"); }), "Invalid filename");
  EXPECT_EQ(errorOf([&] { readWholeFile(dir / "folder"); }), "File access denied");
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

TEST(FileSystem, WriteErrors) {
  ScratchFolder dir;
  fs::create_directory(dir / "folder");
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir / "nofolder" / "x.csv", "x"); }), "Invalid filename");
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir / "folder", "x"); }), "File access denied");
  EXPECT_EQ(errorOf([&] { writeWholeFile(dir.path() / "", "x"); }), "Invalid filename");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

#ifdef __linux__
// A real failing write without file modes (tests run as root): the file-size
// limit makes the write stop with "file too large", like a full disk.
TEST(FileSystem, AFailedSaveLeavesThePreviousFileByteForByte) {
  ScratchFolder dir;
  const fs::path file = dir / "zoln.csv";
  const std::string before = "Ema;Abel;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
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

  EXPECT_EQ(error, "Disk full");
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(filesIn(dir.path()), 1u) << "the temporary file was left behind";
}
#endif

class SemesterFileTest : public ::testing::Test {};

TEST_F(SemesterFileTest, SaveAndLoadByName) {
  ScratchFolder dir;
  const std::string bytes =
      "Ema;Abel;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
  writeBytes(dir / "a.csv", bytes);
  const auto semester = loadSemesterFile(dir / "a.csv");
  saveSemesterFile(*semester, dir / "b.csv");
  EXPECT_EQ(readBytes(dir / "b.csv"), bytes);
  EXPECT_EQ(errorOf([&] { loadSemesterFile(dir / "none.csv"); }), "File not found");

  writeBytes(dir / "zoln.sko", "A;B\r\nC;D\r\n");
  EXPECT_EQ(loadSchoolFile(dir / "zoln.sko").size(), 2u);
}
