#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <functional>

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/commands.h"
#include "app/points_entry.h"
#include "app/problem_points.h"
#include "app/session.h"
#include "app/solver_database.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/file_stamp.h"
#include "files/journal.h"
#include "files/safe_save.h"
#include "files/semester_lock.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

template <typename Command>
std::string errorOf(Command command, Dialogs& dialogs) {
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
    ASSERT_TRUE(commands.startUp());
  }
};

// The message names the folder it looked in, whole and with its letters,
// the school database in the system's own form of a path, and how to get to
// the demo seminar.
TEST_F(LifecycleTest, WithoutTheSchoolDatabaseTheProgramEndsAfterTheMessage) {
  Write("data/zoln.csv", kSemester);
  const std::filesystem::path started = folder / utf8Path("jarný seminár");
  std::filesystem::create_directories(started / "data");
  Write(started / "data/zoln.csv", kSemester);
  std::filesystem::current_path(started);
  // The ways to the demo seminar that exist on each system.
#ifdef _WIN32
  const std::string kSchoolFileText = "data\\zoln.sko";
  const std::string kDemo =
      "'. Ukážkový seminár otvorí 'spusti-demo.bat' v priečinku programu. Vlastný seminár: v odkaze na seminar.exe "
      "nastavte 'Spustiť v:' na priečinok seminára.";
#else
  const std::string kSchoolFileText = "data/zoln.sko";
  const std::string kDemo =
      "'. Ukážkový seminár otvorí príkaz 'seminar-start' (nainštalovaný program; prvýkrát ho skopíruje do "
      "~/seminar) alebo 'bash scripts/run.sh' v zdrojoch, spustený mimo priečinka seminára (skopíruje ho do run/).";
#endif
  EXPECT_FALSE(commands.startUp());
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{"Databáza škôl '" + kSchoolFileText + "' nenájdená. Hľadaná v priečinku '" +
                                     utf8Text(std::filesystem::weakly_canonical(started)) + kDemo});
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_EQ(session.semester, nullptr);
  EXPECT_EQ(sink.panel(StatusPanel::Schools), "Školy:");
}

TEST_F(LifecycleTest, WithoutTheDefaultSemesterNothingIsOpen) {
  Write("data/zoln.sko", kSchools);
  ASSERT_TRUE(commands.startUp());
  EXPECT_EQ(session.semester, nullptr);
  EXPECT_EQ(session.schools.size(), 3u);
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia:", "Školy: 3", "Sústredenie: ", "Semester:"}));
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_TRUE(sink.lines.empty());
  // Save, save as and close do nothing, and ask nothing.
  commands.saveSemester();
  commands.saveSemesterAs();
  EXPECT_TRUE(commands.closeSemester());
  EXPECT_FALSE(fs::exists("data/zoln.csv"));
  EXPECT_EQ(dialogs.saveAsked, 0);
}

TEST_F(LifecycleTest, WithBothFilesSeriesOneInDatabaseOrder) {
  session.view.series = 3;
  session.view.byPoints = true;
  StartWithBoth();
  ASSERT_NE(session.semester, nullptr);
  EXPECT_EQ(session.view.series, 1);
  EXPECT_FALSE(session.view.byPoints);
  EXPECT_EQ(sink.enabled, 1);
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0].substr(0, 25), "  1. Abel Ema            ");
  EXPECT_EQ(cp1250ToUtf8(sink.lines[1].substr(0, 16)), "  2. Šťastný Ján");
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia: 3");
  EXPECT_EQ(sink.callsTo(StatusPanel::Solvers), 1);  // the count once the read has ended, not after every solver
  EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester: " + Utf8(kDefaultSemesterFile));
  // Saving at once rewrites the same bytes, and the status bar says so.
  fs::remove("data/zoln.csv");
  commands.saveSemester();
  EXPECT_EQ(Read("data/zoln.csv"), kSemester);
  ASSERT_FALSE(sink.status.empty());
  EXPECT_EQ(sink.status.back(), "Semester uložený do súboru '" + Utf8(kDefaultSemesterFile) + "': 3 riešitelia.");
}

TEST_F(LifecycleTest, ABadDefaultSemesterLeavesTheSchoolsAndNoSemester) {
  Write("data/zoln.sko", kSchools);
  Write("data/zoln.csv", kBadSemester);
  EXPECT_EQ(errorOf([this](Dialogs&) { commands.startUp(); }, dialogs),
            "Záznam 2 v súbore '" + Utf8(kDefaultSemesterFile) +
                "': 'x7' nie je celé číslo ('x7' is not a valid integer value).");
  EXPECT_EQ(session.schools.size(), 3u);
  EXPECT_EQ(session.semester, nullptr);
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia: 1");
  EXPECT_EQ(sink.panel(StatusPanel::Schools), "Školy: 3");
  EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester:");
  EXPECT_EQ(sink.callsTo(StatusPanel::Solvers), 1);
}

TEST_F(LifecycleTest, CloseEmptiesEverythingButTheSchools) {
  StartWithBoth();
  EXPECT_TRUE(commands.closeSemester());
  EXPECT_EQ(session.semester, nullptr);
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(sink.enabled, 0);
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia: 0", "Školy: 3", "Sústredenie: 0", "Semester: "}));
  EXPECT_TRUE(commands.closeSemester());  // a second close does nothing
  EXPECT_EQ(session.schools.size(), 3u);
}

// A cancelled dialog changes nothing.
TEST_F(LifecycleTest, OpenCancelledKeepsTheSemester) {
  StartWithBoth();
  session.view.series = 2;
  dialogs.openAnswers = {fs::path()};
  commands.openSemester();
  ASSERT_NE(session.semester, nullptr);
  EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester: " + Utf8(kDefaultSemesterFile));
  EXPECT_EQ(session.view.series, 2);
}

TEST_F(LifecycleTest, OpenKeepsTheChoicesAndShowsANonAsciiName) {
  StartWithBoth();
  const fs::path other = folder / fs::path(u8"jeseň ľúbivá.csv");
  Write(other, std::string(kSemester).substr(0, std::string(kSemester).find('\n') + 1));
  session.view.series = 2;
  session.view.byPoints = true;
  dialogs.openAnswers = {other};
  commands.openSemester();
  ASSERT_NE(session.semester, nullptr);
  EXPECT_EQ(session.semester->solvers.size(), 1u);
  EXPECT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(session.file.name, other);
  EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester: " + Utf8(other));
  // "Ulož" now writes to the opened file.
  session.semester->solvers[0].setNickname("emka");
  commands.saveSemester();
  EXPECT_NE(Read(other).find(";emka;"), std::string::npos);
}

// "Otvor ..." reads the new file before it asks about the open one's
// changes: a file that is missing, no plain file or bad is refused with a
// message naming it, and the open semester stays as it was, unsaved
// changes and panels included, without a question.
TEST_F(LifecycleTest, AFileThatCannotBeReadLeavesTheOpenSemester) {
  StartWithBoth();
  commands.addSolver(0);
  fs::create_directory("data/folder.csv");
  Write("data/bad.csv", kBadSemester);
  writeBytes("data/zeros.csv", std::string(kLineEndWithin, '\0'));
  struct Case {
    const char* name;
    std::string message;
  };
  std::vector<Case> cases = {
      {"data/none.csv", "Súbor 'data/none.csv' neexistuje (File not found)."},
      {"missing/x.csv", "Priečinok súboru 'missing/x.csv' neexistuje (Invalid filename)."},
      {"data/folder.csv", "'data/folder.csv' je priečinok, nie súbor."},
      {"data/bad.csv", "Záznam 2 v súbore 'data/bad.csv': 'x7' nie je celé číslo ('x7' is not a valid integer value)."},
      {"data/zeros.csv",
       "Súbor 'data/zeros.csv' nie je súbor semestra: v jeho prvom megabajte nie je ani jeden koniec riadku."},
  };
  if (makeFifo("data/fifo.csv")) cases.push_back({"data/fifo.csv", "'data/fifo.csv' je rúra (FIFO), nie súbor."});
#ifdef __linux__
  fs::create_symlink("/dev/zero", "data/zero.csv");
  cases.push_back({"data/zero.csv", "'data/zero.csv' je zariadenie, nie súbor."});
#endif
  const std::vector<std::string> panels = sink.panels;
  const std::vector<int> panelCalls = sink.panelCalls;
  const Semester* open = session.semester.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.openAnswers = {c.name};
    EXPECT_EQ(errorOf([this](Dialogs&) { commands.openSemester(); }, dialogs), c.message);
    EXPECT_EQ(session.semester.get(), open);
    EXPECT_EQ(session.semester->solvers.size(), 4u);
    EXPECT_TRUE(session.file.changed);
    EXPECT_EQ(session.file.name, kDefaultSemesterFile);
    EXPECT_EQ(sink.lines.size(), 4u);
    EXPECT_EQ(sink.enabled, 1);
    EXPECT_EQ(sink.panels, panels);
    EXPECT_EQ(sink.panelCalls, panelCalls);
    EXPECT_TRUE(dialogs.questions.empty());
  }
}

// Read whole, the new file is shown only once the open semester may go:
// Cancel keeps the open one, and the new one is forgotten.
TEST_F(LifecycleTest, OpenAsksAboutChangesOnlyOnceTheNewFileIsRead) {
  StartWithBoth();
  commands.addSolver(0);
  Write("data/other.csv", std::string(kSemester).substr(0, std::string(kSemester).find('\n') + 1));
  dialogs.openAnswers = {"data/other.csv"};
  dialogs.unsavedAnswers = {UnsavedAnswer::Cancel};
  commands.openSemester();
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(session.semester->solvers.size(), 4u);
  EXPECT_EQ(session.file.name, kDefaultSemesterFile);
  dialogs.openAnswers = {"data/other.csv"};
  dialogs.unsavedAnswers = {UnsavedAnswer::Discard};
  commands.openSemester();
  EXPECT_EQ(session.semester->solvers.size(), 1u);
  EXPECT_EQ(session.file.name, fs::path("data/other.csv"));
  EXPECT_FALSE(session.file.changed);
  EXPECT_EQ(sink.panels,
            (std::vector<std::string>{"Riešitelia: 1", "Školy: 3", "Sústredenie: 0", "Semester: data/other.csv"}));
}

// At start-up a school database that is no plain file ends the program
// like a missing one, saying what is there; a default semester that is no
// plain file is refused with its name, and the program goes on without it.
TEST_F(LifecycleTest, StartUpRefusesOddFilesNamingWhatTheyAre) {
  struct Case {
    const char* what;
    fs::path path;
    std::string kind;  // as the message says it
    bool (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"a school folder", kSchoolFile, "je priečinok, nie súbor.",
       [](const fs::path& p) { return fs::create_directory(p); }},
      {"a school FIFO", kSchoolFile, "je rúra (FIFO), nie súbor.", makeFifo},
      {"a semester folder", kDefaultSemesterFile, "je priečinok, nie súbor.",
       [](const fs::path& p) { return fs::create_directory(p); }},
      {"a semester FIFO", kDefaultSemesterFile, "je rúra (FIFO), nie súbor.", makeFifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    fs::remove_all("data");
    fs::create_directory("data");
    if (c.path != kSchoolFile) Write(kSchoolFile, kSchools);
    if (!c.make(c.path)) continue;  // no FIFOs here
    const std::string named = "'" + Utf8(c.path) + "' " + c.kind;
    if (c.path == kSchoolFile) {
      EXPECT_FALSE(commands.startUp());
      EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Databáza škôl: " + named});
    } else {
      EXPECT_EQ(errorOf([this](Dialogs&) { commands.startUp(); }, dialogs), named);
      EXPECT_EQ(session.schools.size(), 3u);
      EXPECT_EQ(session.semester, nullptr);
      EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester:");
    }
  }
}

TEST_F(LifecycleTest, SaveAsThenSaveWriteTheNewName) {
  StartWithBoth();
  const fs::path other = fs::path("data") / fs::path(u8"kópia.csv");
  dialogs.saveAnswers = {other};
  commands.saveSemesterAs();
  EXPECT_EQ(Read(other), kSemester);
  EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester: " + Utf8(other));
  fs::remove(other);
  commands.saveSemester();
  EXPECT_EQ(Read(other), kSemester);
  // Cancelled: nothing written, the name stays.
  fs::remove(other);
  dialogs.saveAnswers = {fs::path()};
  commands.saveSemesterAs();
  EXPECT_FALSE(fs::exists(other));
  EXPECT_EQ(session.file.name, other);
}

// Each command that takes the semester to another file, or drops it after
// saving it, changes nothing when the write fails: the name, the stamp, the
// changed state, the panels and the list stay, and the next "Ulož" writes
// the file the semester came from.
TEST_F(LifecycleTest, AFailedWriteLeavesTheSemesterWithItsFile) {
  struct Command {
    const char* what;
    std::function<void(StrictDialogs&)> run;
    fs::path written;  // the file the failing write was for
  };
  const Command cases[] = {
      {"save as",
       [this](StrictDialogs& d) {
         d.saveAnswers = {"data/other.csv"};
         commands.saveSemesterAs();
       },
       "data/other.csv"},
      {"save as, a new file",
       [this](StrictDialogs& d) {
         d.saveAnswers = {"data/new.csv"};
         commands.saveSemesterAs();
       },
       "data/new.csv"},
      {"new, saving the changes",
       [this](StrictDialogs& d) {
         d.saveAnswers = {"data/new.csv"};
         d.unsavedAnswers = {UnsavedAnswer::Save};
         commands.newSemester();
       },
       kDefaultSemesterFile},
      {"open, saving the changes",
       [this](StrictDialogs& d) {
         d.openAnswers = {"data/other.csv"};
         d.unsavedAnswers = {UnsavedAnswer::Save};
         commands.openSemester();
       },
       kDefaultSemesterFile},
  };
  struct Failure {
    const char* what;
    SaveStep step;
    int error;
    std::string message;  // before the quoted file
    std::string after;    // after it
  };
  const Failure failures[] = {
      {"full disk", SaveStep::Write, ENOSPC, "Disk je plný pri zápise '", "' (Disk full)."},
      {"read-only target", SaveStep::Open, EROFS, "Prístup k súboru '", "' bol zamietnutý (File access denied)."},
      {"rename refused", SaveStep::Rename, EXDEV, "Prístup k súboru '", "' bol zamietnutý (File access denied)."},
  };
  const std::string other = "Jo;Li;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
  for (const Command& c : cases) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(c.what) + ", " + f.what);
      dialogs.questions.clear();
      fs::remove("data/new.csv");
      Write("data/other.csv", other);
      StartWithBoth();
      commands.addSolver(0);
      const FileStamp stamp = session.file.stamp;
      const Semester* open = session.semester.get();
      const std::vector<std::string> panels = sink.panels;
      const std::vector<std::string> lines = sink.lines;
      {
        ScopedSaveTestSeam seam({.failingStep = f.step, .error = f.error});
        EXPECT_EQ(errorOf([&c](Dialogs& d) { c.run(static_cast<StrictDialogs&>(d)); }, dialogs),
                  f.message + Utf8(c.written) + f.after);
      }
      EXPECT_EQ(session.file.name, kDefaultSemesterFile);
      EXPECT_EQ(session.file.stamp, stamp);
      EXPECT_TRUE(session.file.changed);
      EXPECT_EQ(sink.changed, 1);
      EXPECT_EQ(session.semester.get(), open);
      EXPECT_EQ(sink.lines, lines);
      EXPECT_EQ(sink.panels, panels);
      EXPECT_EQ(Read("data/zoln.csv"), kSemester);
      EXPECT_EQ(Read("data/other.csv"), other);
      EXPECT_FALSE(fs::exists("data/new.csv"));
      // "Ulož" now writes the semester's own file.
      EXPECT_TRUE(commands.saveSemester());
      const std::string saved = Read("data/zoln.csv");
      EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 4);
      EXPECT_FALSE(session.file.changed);
      EXPECT_EQ(Read("data/other.csv"), other);
    }
  }
}

// A backup that cannot be made is named, and the save goes on without it
// only when the user says so; a No cancels the save like any question.
TEST_F(LifecycleTest, ASaveWithoutItsBackupIsTheUsersChoice) {
  const std::string question = "Záložku '" + Utf8(kDefaultSemesterFile) + ".bak' súboru '" +
                               Utf8(kDefaultSemesterFile) + "' nemožno vytvoriť: '" + Utf8(kDefaultSemesterFile) +
                               ".bak' je priečinok, nie súbor. Uložiť bez zálohy?";
  struct Case {
    const char* what;
    std::function<bool(StrictDialogs&)> run;  // true when the command went on
    bool answer;
  };
  const Case cases[] = {
      {"save, no", [this](StrictDialogs&) { return commands.saveSemester(); }, false},
      {"save, yes", [this](StrictDialogs&) { return commands.saveSemester(); }, true},
      {"close saving the changes, no",
       [this](StrictDialogs& d) {
         d.unsavedAnswers = {UnsavedAnswer::Save};
         return commands.closeSemester();
       },
       false},
      {"close saving the changes, yes",
       [this](StrictDialogs& d) {
         d.unsavedAnswers = {UnsavedAnswer::Save};
         return commands.closeSemester();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.questions.clear();
    fs::remove_all("data/zoln.csv.bak");
    StartWithBoth();
    fs::create_directory("data/zoln.csv.bak");
    session.semester->solvers[0].setNickname("emka");
    session.setChanged(true);
    dialogs.withoutBackupAnswers = {c.answer};
    EXPECT_EQ(c.run(dialogs), c.answer);
    EXPECT_EQ(dialogs.questions.back(), question);
    EXPECT_EQ(Read("data/zoln.csv").find(";emka;") != std::string::npos, c.answer);
    EXPECT_TRUE(fs::is_directory("data/zoln.csv.bak"));
    if (!c.answer) {
      ASSERT_NE(session.semester, nullptr);
      EXPECT_TRUE(session.file.changed);
    }
  }
}

TEST_F(LifecycleTest, ShutDownReleasesSemesterAndSchools) {
  StartWithBoth();
  commands.shutDown();
  EXPECT_EQ(session.semester, nullptr);
  EXPECT_TRUE(session.schools.empty());
}

// Solver 0, Ema, as the points entry dialog shows her in series 1.
const PointsTexts kEmaShown = {"5", "3", "-", "9", "0", "7", "-", "2", "4"};

TEST_F(LifecycleTest, ChangesCountFromTheReadOrSaveAndCampMarksDoNot) {
  struct Change {
    const char* what;
    std::function<void(Dialogs&)> edit;
    bool changes;
  };
  const Change edits[] = {
      {"points confirmed as shown", [this](Dialogs&) { confirmPoints(session, 0, 1, kEmaShown, kEmaShown); }, false},
      {"solver data written back unchanged",
       [this](Dialogs&) { writeBack(session, 0, entryOf(session.schools, session.semester->solvers[0])); }, false},
      {"camp marks", [this](Dialogs&) { commands.markCampByRules(); }, false},
      {"a camp mark toggled", [this](Dialogs&) { commands.toggleCampMark(1); }, false},
      {"the choices", [this](Dialogs&) { commands.chooseOrder(1); }, false},
      {"a grid value equal to the stored one",
       [this](Dialogs&) {
         session.problem = 1;
         setGridPoints(session, 0, "5");
       },
       false},
      {"points confirmed",
       [this](Dialogs&) {
         PointsTexts typed = kEmaShown;
         typed[2] = "8";
         confirmPoints(session, 0, 1, typed, kEmaShown);
       },
       true},
      {"a grid value",
       [this](Dialogs&) {
         session.problem = 3;
         setGridPoints(session, 1, "4");
       },
       true},
      {"solver data",
       [this](Dialogs&) {
         SolverEntry entry = entryOf(session.schools, session.semester->solvers[2]);
         entry.texts[2] = "ivko";
         writeBack(session, 2, entry);
       },
       true},
      {"a solver added", [this](Dialogs&) { commands.addSolver(1); }, true},
      {"a solver deleted",
       [this](Dialogs& d) {
         static_cast<StrictDialogs&>(d).yesNoAnswers = {true};
         commands.deleteSolver(1);
       },
       true},
  };
  for (const Change& e : edits) {
    StartWithBoth();
    EXPECT_FALSE(session.file.changed) << e.what;
    EXPECT_EQ(sink.changed, 0) << e.what;
    e.edit(dialogs);
    EXPECT_EQ(session.file.changed, e.changes) << e.what;
    EXPECT_EQ(sink.changed, e.changes ? 1 : 0) << e.what;
    commands.saveSemester();
    EXPECT_FALSE(session.file.changed) << e.what;
    EXPECT_EQ(sink.changed, 0) << e.what;
  }
}

// Close, open, new and the end of the program each ask before unsaved
// changes go: Save writes them first, Discard drops them, Cancel keeps the
// semester as it was with its changes.
TEST_F(LifecycleTest, UnsavedChangesAreAskedAboutBeforeTheyGo) {
  struct Command {
    const char* what;
    std::function<bool(StrictDialogs&)> run;  // false: the semester stays
    size_t solversAfter;                      // of the semester open once it went on; 0: none open
  };
  const Command cases[] = {
      {"close", [this](StrictDialogs&) { return commands.closeSemester(); }, 0},
      {"open",
       [this](StrictDialogs& d) {
         d.openAnswers = {"data/other.csv"};
         commands.openSemester();
         return session.file.name == "data/other.csv";
       },
       1},
      {"new",
       [this](StrictDialogs& d) {
         d.saveAnswers = {"data/new.csv"};
         commands.newSemester();
         return session.file.name == "data/new.csv";
       },
       0},
      {"end", [this](StrictDialogs&) { return commands.mayDropChanges(); }, 3},
  };
  Write("data/other.csv", std::string(kSemester).substr(0, std::string(kSemester).find('\n') + 1));
  for (const Command& c : cases) {
    for (const UnsavedAnswer answer : {UnsavedAnswer::Save, UnsavedAnswer::Discard, UnsavedAnswer::Cancel}) {
      const std::string what = std::string(c.what) + " answered " + std::to_string(static_cast<int>(answer));
      // Each case starts as a fresh run would: a journal the last case left
      // behind with its unsaved changes would be offered back.
      fs::remove(journalPathOf("data/zoln.csv"));
      Write("data/zoln.csv", kSemester);
      StartWithBoth();
      session.semester->solvers[0].setNickname("emka");
      commands.addSolver(0);
      dialogs.questions.clear();
      dialogs.unsavedAnswers = {answer};
      EXPECT_EQ(c.run(dialogs), answer != UnsavedAnswer::Cancel) << what;
      EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Uložiť zmeny v " + Utf8(kDefaultSemesterFile) + "?"})
          << what;
      EXPECT_EQ(Read("data/zoln.csv").find(";emka;") != std::string::npos, answer == UnsavedAnswer::Save) << what;
      if (answer == UnsavedAnswer::Cancel) {
        ASSERT_NE(session.semester, nullptr) << what;
        EXPECT_EQ(session.semester->solvers.size(), 4u) << what;
        EXPECT_TRUE(session.file.changed) << what;
        EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester: " + Utf8(kDefaultSemesterFile)) << what;
      } else if (std::string(c.what) != "end") {
        EXPECT_EQ(session.semester ? session.semester->solvers.size() : 0u, c.solversAfter) << what;
        EXPECT_FALSE(session.file.changed) << what;
      }
    }
  }
  EXPECT_FALSE(fs::exists("data/new.csv"));  // a new semester is written only when saved
}

TEST_F(LifecycleTest, WithoutChangesNothingIsAsked) {
  StartWithBoth();
  commands.markCampByRules();
  EXPECT_TRUE(commands.mayDropChanges());
  EXPECT_TRUE(commands.closeSemester());
  EXPECT_TRUE(dialogs.questions.empty());
}

// Cancelling the open dialog leaves the open semester and its changes
// alone, and nothing is asked about them.
TEST_F(LifecycleTest, OpenAsksForTheFileFirst) {
  StartWithBoth();
  commands.addSolver(0);
  dialogs.openAnswers = {fs::path()};
  commands.openSemester();
  ASSERT_NE(session.semester, nullptr);
  EXPECT_EQ(session.semester->solvers.size(), 4u);
  EXPECT_TRUE(session.file.changed);
  EXPECT_EQ(sink.lines.size(), 4u);
  EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(LifecycleTest, AFailedSaveOfUnsavedChangesKeepsTheSemester) {
  StartWithBoth();
  commands.addSolver(0);
  session.file.name = "missing/x.csv";
  dialogs.unsavedAnswers = {UnsavedAnswer::Save};
  EXPECT_EQ(errorOf([this](Dialogs&) { commands.closeSemester(); }, dialogs),
            "Priečinok súboru 'missing/x.csv' neexistuje (Invalid filename).");
  ASSERT_NE(session.semester, nullptr);
  EXPECT_TRUE(session.file.changed);
}

TEST_F(LifecycleTest, NewStartsAnEmptySemesterUnderTheChosenName) {
  StartWithBoth();
  dialogs.saveAnswers = {fs::path()};  // cancelled: nothing changes
  commands.newSemester();
  EXPECT_EQ(session.semester->solvers.size(), 3u);
  dialogs.saveAnswers = {"data/zoln.sko"};
  EXPECT_EQ(errorOf([this](Dialogs&) { commands.newSemester(); }, dialogs),
            "Semester nemožno uložiť do databázy škôl.");
  EXPECT_EQ(session.semester->solvers.size(), 3u);

  dialogs.saveAnswers = {"data/jar.csv"};
  commands.newSemester();
  ASSERT_NE(session.semester, nullptr);
  EXPECT_TRUE(session.semester->solvers.empty());
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(sink.enabled, 1);
  EXPECT_EQ(sink.panels,
            (std::vector<std::string>{"Riešitelia: 0", "Školy: 3", "Sústredenie: 0", "Semester: data/jar.csv"}));
  EXPECT_FALSE(fs::exists("data/jar.csv"));
  EXPECT_EQ(dialogs.savePurposes, (std::vector<SaveFor>(3, SaveFor::NewSemester)));
  // The first solver goes in without a line to select, and is saved there.
  commands.addSolver(-1);
  commands.saveSemester();
  EXPECT_EQ(Read("data/jar.csv").substr(0, 13), "_nový_;;0;0;");
  EXPECT_EQ(Read("data/zoln.csv"), kSemester);
}

TEST_F(LifecycleTest, SaveAsRefusesTheSchoolDatabase) {
  StartWithBoth();
  dialogs.saveAnswers = {"./data/../data/zoln.sko"};
  EXPECT_EQ(errorOf([this](Dialogs&) { commands.saveSemesterAs(); }, dialogs),
            "Semester nemožno uložiť do databázy škôl.");
  EXPECT_EQ(Read("data/zoln.sko"), kSchools);
  EXPECT_EQ(session.file.name, kDefaultSemesterFile);
}

// Reading never recomputes: running totals that the points would not give
// are written back as they were read.
TEST_F(LifecycleTest, ReadAndSavedWithoutEditsTheFileKeepsItsBytes) {
  const std::string stale =
      "Ema;Abel;0;1;ema;;;;;;;;5;3;-;9;0;7;-;2;4;28;30;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;7;99\r\n";
  Write("data/zoln.sko", kSchools);
  Write("data/zoln.csv", stale);
  ASSERT_TRUE(commands.startUp());
  fs::remove("data/zoln.csv");
  commands.saveSemester();
  EXPECT_EQ(Read("data/zoln.csv"), stale);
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
      {"one byte", "x", "má za značkou konca súboru (bajt 1A) ešte 1 bajt, ktorý sa nenačítal."},
      {"only line ends", "\r\n\r\n", nullptr},
      {"nothing", "", nullptr},
  };
  for (const Case& c : cases) {
    for (const bool atStartUp : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (atStartUp ? ", at start-up" : ", opened"));
      dialogs.messages.clear();
      fs::remove("data/zoln.csv.bak");
      const fs::path name = atStartUp ? kDefaultSemesterFile : fs::path("data/other.csv");
      Write("data/zoln.sko", kSchools);
      Write(name, first + "\x1A" + c.after);
      if (atStartUp) {
        ASSERT_TRUE(commands.startUp());
      } else {
        fs::remove(kDefaultSemesterFile);
        ASSERT_TRUE(commands.startUp());
        dialogs.openAnswers = {name};
        commands.openSemester();
      }
      ASSERT_NE(session.semester, nullptr);
      EXPECT_EQ(session.semester->solvers.size(), 1u);
      if (c.message) {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "Súbor '" + Utf8(name) + "' " + c.message +
                                           " Pri najbližšom uložení ostane celý súbor v záložke '" + Utf8(name) +
                                           ".bak'.");
      } else {
        EXPECT_TRUE(dialogs.messages.empty());
      }
      commands.saveSemester();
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
      dialogs.questions.clear();
      StartWithBoth();
      session.semester->solvers[0].setNickname("emka");
      const fs::file_time_type ourTime = fs::last_write_time("data/zoln.csv");
      Write("data/zoln.csv", c.other);
      fs::last_write_time("data/zoln.csv", c.keepTime ? ourTime : otherTime);
      dialogs.replaceAnswers = {replace};
      if (c.saveAs) {
        dialogs.saveAnswers = {folder / "data" / "." / "zoln.csv"};
        commands.saveSemesterAs();
      } else {
        commands.saveSemester();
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
      commands.saveSemester();
      EXPECT_EQ(dialogs.questions.size(), 1u);
    }
  }
}

TEST_F(LifecycleTest, NoQuestionWhenTheFileIsUnchangedGoneOrAnother) {
  StartWithBoth();
  commands.saveSemester();  // unchanged since read
  fs::remove("data/zoln.csv");
  commands.saveSemester();  // gone: nothing to lose
  EXPECT_EQ(Read("data/zoln.csv"), kSemester);
  // Another file chosen in the dialog is the user's decision.
  Write("data/other.csv", "Jo;Li;0;1\r\n");
  dialogs.saveAnswers = {"data/other.csv"};
  commands.saveSemesterAs();
  EXPECT_EQ(Read("data/other.csv"), kSemester);
  commands.saveSemester();  // and the file saved last is the one compared
  EXPECT_TRUE(dialogs.questions.empty());
}

// A semester another running copy of the program holds is not opened here,
// and its journal, which that copy is still writing, is neither offered
// nor set aside; nor is a file that copy holds written over.
TEST_F(LifecycleTest, ASemesterAnotherCopyHoldsIsNeitherOpenedNorWrittenAndItsJournalStays) {
  Write("data/zoln.sko", kSchools);
  Write("data/zoln.csv", kSemester);
  Write("data/other.csv", kSemester);
  const std::string live = "seminar-journal;1;live journal\r\n";
  Write(journalPathOf("data/zoln.csv"), live);
  // The file as the system joins a path: "data\\zoln.csv" on Windows.
  const std::string held = "Semester '" + kDefaultSemesterFile.string() + "' je otvorený v inej kópii programu. Tu sa neotvorí, aby sa "
                           "neuložené zmeny tamtej kópie nestratili; pracujte s ním tam, alebo ju najprv ukončite.";
  {
    SemesterLock otherCopy = SemesterLock::take("data/zoln.csv");
    ASSERT_EQ(otherCopy.state(), SemesterLock::State::Held);
    ASSERT_TRUE(commands.startUp());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{held});
    EXPECT_EQ(session.semester, nullptr);
    EXPECT_TRUE(dialogs.questions.empty()) << "no recovery offered";
    EXPECT_EQ(Read(journalPathOf("data/zoln.csv")), live);

    dialogs.openAnswers = {"data/other.csv"};
    commands.openSemester();
    ASSERT_NE(session.semester, nullptr);
    dialogs.openAnswers = {kDefaultSemesterFile};
    EXPECT_EQ(errorOf([this](Dialogs&) { commands.openSemester(); }, dialogs), held);
    EXPECT_EQ(session.file.name, fs::path("data/other.csv"));
    for (const auto command : {&Commands::saveSemesterAs, &Commands::newSemester}) {
      dialogs.saveAnswers = {kDefaultSemesterFile};
      EXPECT_EQ(errorOf([this, command](Dialogs&) { (commands.*command)(); }, dialogs), held);
      EXPECT_EQ(session.file.name, fs::path("data/other.csv"));
    }
    EXPECT_EQ(Read("data/zoln.csv"), kSemester);
    EXPECT_EQ(Read(journalPathOf("data/zoln.csv")), live);
  }
  // Once that copy has ended, the semester opens here and holds the lock.
  dialogs.openAnswers = {"data/zoln.csv"};
  dialogs.recoverAnswers = {false};
  commands.openSemester();
  EXPECT_EQ(session.file.name, fs::path("data/zoln.csv"));
  EXPECT_TRUE(SemesterLock::take("data/zoln.csv").heldElsewhere());
  EXPECT_FALSE(SemesterLock::take("data/other.csv").heldElsewhere()) << "the semester closed lets its lock go";
}

// The journal and the lock beside a semester are the program's own: a
// semester saved there would be deleted or overwritten at once.
TEST_F(LifecycleTest, ASemesterIsNeverSavedOntoTheFilesKeptBesideIt) {
  StartWithBoth();
  commands.addSolver(0);
  const std::string journal = readBytes(journalPathOf("data/zoln.csv"));
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"data/.zoln.csv.journal", "Semester nemožno uložiť do denníka zmien 'data/.zoln.csv.journal'."},
      {"data/.other.csv.journal", "Semester nemožno uložiť do denníka zmien 'data/.other.csv.journal'."},
      {"data/.zoln.csv.lock", "Semester nemožno uložiť do zámku semestra 'data/.zoln.csv.lock'."},
  };
  for (const auto& c : cases) {
    for (const auto command : {&Commands::saveSemesterAs, &Commands::newSemesterFromCurrent}) {
      dialogs.saveAnswers = {c.name};
      if (command == &Commands::newSemesterFromCurrent) {
        dialogs.unsavedAnswers = {UnsavedAnswer::Discard};
        dialogs.nextSemesterAnswers = {NextSemesterChoice{}};
      }
      EXPECT_EQ(errorOf([this, command](Dialogs&) { (commands.*command)(); }, dialogs), c.message) << c.name;
      dialogs.saveAnswers.clear();
      dialogs.unsavedAnswers.clear();
    }
  }
  EXPECT_EQ(session.file.name, kDefaultSemesterFile);
  EXPECT_TRUE(session.file.changed);
  EXPECT_EQ(readBytes(journalPathOf("data/zoln.csv")), journal);
  EXPECT_FALSE(fs::exists("data/.other.csv.journal"));
}
