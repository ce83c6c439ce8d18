#include "app/lifecycle.h"

#include <chrono>
#include <ctime>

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

// A local date and time as a file's modification time.
fs::file_time_type LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&local)));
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

TEST_F(LifecycleTest, BytesAfterAnEndMarkAreNamedOnOpeningAndKeptByTheBackup) {
  struct Case {
    const char* name;
    std::string after;    // the bytes after the mark that ends the first solver
    const char* message;  // nothing when none
  };
  const std::string first = std::string(kSemester).substr(0, std::string(kSemester).find('\n') + 1);
  const std::string rest = std::string(kSemester).substr(first.size());
  const Case cases[] = {
      {"the other two solvers (192 bytes in Windows-1250)", rest,
       "má za značkou konca súboru (bajt 1A) ešte 192 bajtov, ktoré sa nenačítali."},
      {"only line ends", "\r\n\r\n", nullptr},
      {"nothing", "", nullptr},
  };
  for (const Case& c : cases) {
    for (const bool atStartUp : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (atStartUp ? ", at start-up" : ", opened"));
      resetApp();
      dialogs.messages.clear();
      fs::remove("data/zoln.csv.bak");
      const fs::path name = atStartUp ? kDefaultSemesterFile : fs::path("data/other.csv");
      Write("data/zoln.sko", kSchools);
      Write(name, first + "\x1A" + c.after);
      if (atStartUp) {
        ASSERT_TRUE(startUp(dialogs));
      } else {
        fs::remove(kDefaultSemesterFile);
        ASSERT_TRUE(startUp(dialogs));
        dialogs.openAnswers = {name};
        openSemester(dialogs);
      }
      ASSERT_NE(appState().semester, nullptr);
      EXPECT_EQ(appState().semester->solvers.size(), 1u);
      if (c.message) {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "Súbor '" + Utf8(name) + "' " + c.message +
                                           " Pri najbližšom uložení ostane celý súbor v záložke '" + Utf8(name) +
                                           ".bak'.");
      } else {
        EXPECT_TRUE(dialogs.messages.empty());
      }
      saveSemester(dialogs);
      EXPECT_EQ(Read(name), first);
      EXPECT_EQ(Read(name.string() + ".bak"), first + "\x1A" + c.after);
    }
  }
}

// Someone else writes the semester file after this program read it: a
// save asks before replacing it, and only then.
TEST_F(LifecycleTest, ASaveOverAFileChangedByOthersAsksFirst) {
  struct Case {
    const char* name;
    std::string other;  // what the other writer leaves; empty: removes the file
    bool keepTime;      // the other writer's file keeps the time of ours
    bool saveAs;        // "Uložiť ako..." onto the same file instead of "Ulož"
  };
  const std::string ours = kSemester;
  std::string sameSize = ours;
  sameSize[0] = 'O';  // "Oma": same size, and the time set back as well
  const Case cases[] = {
      {"other content", "Jo;Li;0;1\r\n", false, false},
      {"same size and time, other bytes", sameSize, true, false},
      {"save as onto the same file", "Jo;Li;0;1\r\n", false, true},
  };
  const fs::file_time_type otherTime = LocalTime(2024, 3, 5, 14, 7, 9);
  for (const Case& c : cases) {
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? ", replaced" : ", cancelled"));
      resetApp();
      dialogs.questions.clear();
      StartWithBoth();
      appState().semester->solvers[0].nickname = "emka";
      const fs::file_time_type ourTime = fs::last_write_time("data/zoln.csv");
      Write("data/zoln.csv", c.other);
      fs::last_write_time("data/zoln.csv", c.keepTime ? ourTime : otherTime);
      dialogs.replaceAnswers = {replace};
      if (c.saveAs) {
        dialogs.saveAnswers = {folder / "data" / "." / "zoln.csv"};
        saveSemesterAs(dialogs);
      } else {
        saveSemester(dialogs);
      }
      ASSERT_EQ(dialogs.questions.size(), 1u);
      EXPECT_NE(dialogs.questions[0].find("Súbor '"), std::string::npos);
      EXPECT_NE(dialogs.questions[0].find("zoln.csv' sa zmenil odkedy ho tento program načítal alebo uložil"),
                std::string::npos)
          << dialogs.questions[0];
      if (!c.keepTime) {
        EXPECT_NE(dialogs.questions[0].find("naposledy ho niekto zapísal 05.03.2024 14:07:09."), std::string::npos)
            << dialogs.questions[0];
      }
      if (!replace) {
        EXPECT_EQ(Read("data/zoln.csv"), c.other);
        continue;
      }
      EXPECT_NE(Read("data/zoln.csv").find(";emka;"), std::string::npos);
      EXPECT_EQ(Read("data/zoln.csv.bak"), c.other);
      // Saved by us now: the next save asks nothing.
      saveSemester(dialogs);
      EXPECT_EQ(dialogs.questions.size(), 1u);
    }
  }
}

TEST_F(LifecycleTest, NoQuestionWhenTheFileIsUnchangedGoneOrAnother) {
  StartWithBoth();
  saveSemester(dialogs);  // unchanged since read
  fs::remove("data/zoln.csv");
  saveSemester(dialogs);  // gone: nothing to lose
  EXPECT_EQ(Read("data/zoln.csv"), kSemester);
  // Another file chosen in the dialog is the user's decision.
  Write("data/other.csv", "Jo;Li;0;1\r\n");
  dialogs.saveAnswers = {"data/other.csv"};
  saveSemesterAs(dialogs);
  EXPECT_EQ(Read("data/other.csv"), kSemester);
  saveSemester(dialogs);  // and the file saved last is the one compared
  EXPECT_TRUE(dialogs.questions.empty());
}
