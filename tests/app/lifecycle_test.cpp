#include "app/lifecycle.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/state.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string errorOf(void (*command)(Dialogs&), Dialogs& dialogs) {
  try {
    command(dialogs);
  } catch (const SeminarError& error) {
    return cp1250ToUtf8(error.what());
  }
  return "(no error)";
}

}  // namespace

class LifecycleTest : public SeminarFolderTest {
 protected:
  void StartWithBoth() {
    Write("data/zoln.sko", kSchools);
    Write("data/zoln.csv", kSemester);
    ASSERT_TRUE(startUp(dialogs));
  }
  const std::string& Panel(int i) const { return sink.panels[static_cast<size_t>(i)]; }
};

TEST_F(LifecycleTest, WithoutTheSchoolDatabaseTheProgramEndsAfterTheMessage) {
  Write("data/zoln.csv", kSemester);
  EXPECT_FALSE(startUp(dialogs));
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Databáza škôl 'data\\zoln.sko' nenájdená."});
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_EQ(appState().semester, nullptr);
  EXPECT_EQ(Panel(1), "Školy:");
}

TEST_F(LifecycleTest, WithoutTheDefaultSemesterNothingIsOpen) {
  Write("data/zoln.sko", kSchools);
  ASSERT_TRUE(startUp(dialogs));
  EXPECT_EQ(appState().semester, nullptr);
  EXPECT_EQ(appState().schools.size(), 3u);
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia:", "Školy: 3", "Sústredenie: ", "Semester:"}));
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_TRUE(sink.lines.empty());
  // Save, save as and close do nothing, and ask nothing.
  saveSemester(dialogs);
  saveSemesterAs(dialogs);
  closeSemester();
  EXPECT_FALSE(fs::exists("data/zoln.csv"));
  EXPECT_EQ(dialogs.saveAsked, 0);
}

TEST_F(LifecycleTest, WithBothFilesSeriesOneInDatabaseOrder) {
  appState().series = 3;
  appState().byPoints = true;
  StartWithBoth();
  ASSERT_NE(appState().semester, nullptr);
  EXPECT_EQ(appState().series, 1);
  EXPECT_FALSE(appState().byPoints);
  EXPECT_EQ(sink.enabled, 1);
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0].substr(0, 25), "  1. Abel Ema            ");
  EXPECT_EQ(cp1250ToUtf8(sink.lines[1].substr(0, 16)), "  2. Šťastný Ján");
  EXPECT_EQ(Panel(0), "Riešitelia: 3");
  EXPECT_EQ(Panel(3), "Semester: " + Utf8(kDefaultSemesterFile));
  // Saving at once rewrites the same bytes.
  fs::remove("data/zoln.csv");
  saveSemester(dialogs);
  EXPECT_EQ(Read("data/zoln.csv"), kSemester);
}

TEST_F(LifecycleTest, ABadDefaultSemesterLeavesTheSchoolsAndNoSemester) {
  Write("data/zoln.sko", kSchools);
  Write("data/zoln.csv", kBadSemester);
  EXPECT_EQ(errorOf([](Dialogs& d) { startUp(d); }, dialogs), "'x7' is not a valid integer value");
  EXPECT_EQ(appState().schools.size(), 3u);
  EXPECT_EQ(appState().semester, nullptr);
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_EQ(Panel(0), "Riešitelia: 1");
  EXPECT_EQ(Panel(1), "Školy: 3");
  EXPECT_EQ(Panel(3), "Semester:");
}

TEST_F(LifecycleTest, CloseEmptiesEverythingButTheSchools) {
  StartWithBoth();
  closeSemester();
  EXPECT_EQ(appState().semester, nullptr);
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia: 0", "Školy: 3", "Sústredenie: 0", "Semester: "}));
  closeSemester();  // a second close does nothing
  EXPECT_EQ(appState().schools.size(), 3u);
}

TEST_F(LifecycleTest, OpenCancelledOrOfAMissingFileLeavesNoSemester) {
  StartWithBoth();
  appState().series = 2;
  for (const fs::path& answer : {fs::path(), fs::path("data/none.csv")}) {
    dialogs.openAnswers = {answer};
    openSemester(dialogs);
    EXPECT_EQ(appState().semester, nullptr) << answer;
    EXPECT_EQ(Panel(3), "Semester: ");
    EXPECT_EQ(appState().fileName, fs::path("data") / "zoln.csv");
  }
  EXPECT_EQ(appState().series, 2);
}

TEST_F(LifecycleTest, OpenKeepsTheChoicesAndShowsANonAsciiName) {
  StartWithBoth();
  const fs::path other = folder / fs::path(u8"jeseň ľúbivá.csv");
  Write(other, std::string(kSemester).substr(0, std::string(kSemester).find('\n') + 1));
  appState().series = 2;
  appState().byPoints = true;
  dialogs.openAnswers = {other};
  openSemester(dialogs);
  ASSERT_NE(appState().semester, nullptr);
  EXPECT_EQ(appState().semester->solvers.size(), 1u);
  EXPECT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(appState().fileName, other);
  EXPECT_EQ(Panel(3), "Semester: " + Utf8(other));
  // "Ulož" now writes to the opened file.
  appState().semester->solvers[0].nickname = "emka";
  saveSemester(dialogs);
  EXPECT_NE(Read(other).find(";emka;"), std::string::npos);
}

TEST_F(LifecycleTest, OpenOfABadFileShowsItsErrorAndKeepsItsName) {
  StartWithBoth();
  Write("data/bad.csv", kBadSemester);
  dialogs.openAnswers = {"data/bad.csv"};
  EXPECT_EQ(errorOf(openSemester, dialogs), "'x7' is not a valid integer value");
  EXPECT_EQ(appState().semester, nullptr);
  EXPECT_EQ(appState().fileName, fs::path("data/bad.csv"));
  EXPECT_EQ(Panel(3), "Semester: ");
  EXPECT_EQ(sink.enabled, 0);
}

TEST_F(LifecycleTest, SaveAsThenSaveWriteTheNewName) {
  StartWithBoth();
  const fs::path other = fs::path("data") / fs::path(u8"kópia.csv");
  dialogs.saveAnswers = {other};
  saveSemesterAs(dialogs);
  EXPECT_EQ(Read(other), kSemester);
  EXPECT_EQ(Panel(3), "Semester: " + Utf8(other));
  fs::remove(other);
  saveSemester(dialogs);
  EXPECT_EQ(Read(other), kSemester);
  // Cancelled: nothing written, the name stays.
  fs::remove(other);
  dialogs.saveAnswers = {fs::path()};
  saveSemesterAs(dialogs);
  EXPECT_FALSE(fs::exists(other));
  EXPECT_EQ(appState().fileName, other);
}

TEST_F(LifecycleTest, AFailedSaveAsKeepsTheSemesterAndTheOldPanel) {
  StartWithBoth();
  dialogs.saveAnswers = {"missing/folder.csv"};
  EXPECT_EQ(errorOf(saveSemesterAs, dialogs), "Invalid filename");
  EXPECT_EQ(appState().fileName, fs::path("missing/folder.csv"));
  EXPECT_EQ(Panel(3), "Semester: " + Utf8(kDefaultSemesterFile));
  ASSERT_NE(appState().semester, nullptr);
  EXPECT_EQ(appState().semester->solvers.size(), 3u);
  // The previous file is untouched by the failed save.
  EXPECT_EQ(Read("data/zoln.csv"), kSemester);
}

TEST_F(LifecycleTest, ShutDownReleasesSemesterAndSchools) {
  StartWithBoth();
  shutDown();
  EXPECT_EQ(appState().semester, nullptr);
  EXPECT_TRUE(appState().schools.empty());
}
