// "Nový z aktuálneho...": the next semester's file, the dialog's list, the
// name proposed for the file, and the command around them.
#include <cerrno>
#include <sstream>

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/commands.h"
#include "app/next_semester.h"
#include "files/semester_lock.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/journal.h"
#include "files/safe_save.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

// The 33 score cells of a solver with nothing handed in, after its texts.
const std::string kNoPoints = "-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0";
const std::string kSomePoints = "5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28";
const std::string kPointsEverywhere = "9;8;7;6;5;4;3;2;1;35;35;0;0;0;0;0;0;0;0;0;0;35;1;2;3;4;5;6;7;8;9;35;70";

// Grades 9, 1 to 4, 0, "-" (−1, written back as the number) and 7; all texts filled, all empty; the
// first with points in every cell. As UTF-8, one string per line.
const std::vector<std::string> kOpen = {
    "Ema;Abelová;2;9;ema;Dlhá 5;P. O. Box 7, Žilina;ema@abel.sk;abel.sk/ema;0151011234;EA123456;0905 111 222;" +
        kPointsEverywhere,
    "Ján;Šťastný;1;1;jano;;;;;;;;" + kSomePoints,
    ";;0;2;;;;;;;;;" + kNoPoints,
    "Ivan;Bors;0;3;ivan;;;;;;;;" + kSomePoints,
    "Oľga;Štvrtá;1;4;;;;;;;;;" + kSomePoints,
    "Peter;Posledný;2;4;pepo;;;;;;;;" + kSomePoints,
    "Nula;Nulová;0;0;;;;;;;;;" + kNoPoints,
    "Mínus;Jedna;0;-;;;;;;;;;" + kSomePoints,
    "Sedem;Siedmy;5;7;;;;;;;;;" + kSomePoints,
};

std::string lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::unique_ptr<Semester> readLines(const std::string& utf8) {
  std::istringstream in(win1250(utf8));
  TextReader reader(in);
  return readSemester(reader);
}

std::string written(const Semester& semester) {
  std::ostringstream out;
  TextWriter writer(out);
  writeSemester(semester, writer);
  return cp1250ToUtf8(out.str());
}

SchoolList schools() {
  std::istringstream in(win1250(kSchools));
  TextReader reader(in);
  return readSchools(reader);
}

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

// Every solver stays in its place with its texts, school and grade, and
// starts with nothing handed in; a new school year raises 9 and 1 to 3,
// keeps 4 and every other grade, and leaves out the finishing solvers
// ticked, and only then.
TEST(NextSemester, TheFileForEachChoice) {
  struct Case {
    const char* what;
    NextSemesterChoice choice;
    std::vector<std::string> expected;  // the lines before the score cells
  };
  const Case cases[] = {
      {"the same school year",
       {false, {4, 5}},
       {"Ema;Abelová;2;9;ema;Dlhá 5;P. O. Box 7, Žilina;ema@abel.sk;abel.sk/ema;0151011234;EA123456;0905 111 222;",
        "Ján;Šťastný;1;1;jano;;;;;;;;", ";;0;2;;;;;;;;;", "Ivan;Bors;0;3;ivan;;;;;;;;", "Oľga;Štvrtá;1;4;;;;;;;;;",
        "Peter;Posledný;2;4;pepo;;;;;;;;", "Nula;Nulová;0;0;;;;;;;;;", "Mínus;Jedna;0;-1;;;;;;;;;",
        "Sedem;Siedmy;5;7;;;;;;;;;"}},
      {"a new school year, one graduate left out",
       {true, {4}},
       {"Ema;Abelová;2;1;ema;Dlhá 5;P. O. Box 7, Žilina;ema@abel.sk;abel.sk/ema;0151011234;EA123456;0905 111 222;",
        "Ján;Šťastný;1;2;jano;;;;;;;;", ";;0;3;;;;;;;;;", "Ivan;Bors;0;4;ivan;;;;;;;;",
        "Peter;Posledný;2;4;pepo;;;;;;;;", "Nula;Nulová;0;0;;;;;;;;;", "Mínus;Jedna;0;-1;;;;;;;;;",
        "Sedem;Siedmy;5;7;;;;;;;;;"}},
      {"a new school year, both graduates left out",
       {true, {5, 4}},
       {"Ema;Abelová;2;1;ema;Dlhá 5;P. O. Box 7, Žilina;ema@abel.sk;abel.sk/ema;0151011234;EA123456;0905 111 222;",
        "Ján;Šťastný;1;2;jano;;;;;;;;", ";;0;3;;;;;;;;;", "Ivan;Bors;0;4;ivan;;;;;;;;", "Nula;Nulová;0;0;;;;;;;;;",
        "Mínus;Jedna;0;-1;;;;;;;;;", "Sedem;Siedmy;5;7;;;;;;;;;"}},
      {"a new school year, every graduate kept",
       {true, {}},
       {"Ema;Abelová;2;1;ema;Dlhá 5;P. O. Box 7, Žilina;ema@abel.sk;abel.sk/ema;0151011234;EA123456;0905 111 222;",
        "Ján;Šťastný;1;2;jano;;;;;;;;", ";;0;3;;;;;;;;;", "Ivan;Bors;0;4;ivan;;;;;;;;", "Oľga;Štvrtá;1;4;;;;;;;;;",
        "Peter;Posledný;2;4;pepo;;;;;;;;", "Nula;Nulová;0;0;;;;;;;;;", "Mínus;Jedna;0;-1;;;;;;;;;",
        "Sedem;Siedmy;5;7;;;;;;;;;"}},
  };
  const std::unique_ptr<Semester> open = readLines(lines(kOpen));
  ASSERT_EQ(open->solvers.size(), kOpen.size());
  open->solvers[0].campMark = true;
  const std::string before = written(*open);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    for (const std::string& start : c.expected) expected.push_back(start + kNoPoints);
    const std::unique_ptr<Semester> next = nextSemester(*open, c.choice);
    EXPECT_EQ(written(*next), lines(expected));
    for (const Solver& solver : next->solvers) EXPECT_FALSE(solver.campMark);
  }
  // The open semester is read, never changed.
  EXPECT_EQ(written(*open), before);
}

TEST(NextSemester, AnEmptySemesterGivesAnEmptyOne) {
  const Semester empty;
  EXPECT_EQ(written(*nextSemester(empty, {true, {}})), "");
}

// The finishing solvers with a check, the odd grades named for a look;
// the school's code where the school has one.
TEST(NextSemester, TheDialogListsTheGraduatesAndTheGradesToLookAt) {
  const std::unique_ptr<Semester> open = readLines(lines(kOpen));
  const std::vector<GraduateEntry> expected = {
      {4, true, win1250("Štvrtá Oľga, ZSK: 4. ročník")},
      {5, true, win1250("Posledný Peter, .ZS: 4. ročník")},
      {6, false, win1250("Nulová Nula, GAB: ročník 0 ostáva, skontrolujte ho")},
      {7, false, win1250("Jedna Mínus, GAB: ročník -1 ostáva, skontrolujte ho")},
      {8, false, win1250("Siedmy Sedem: ročník 7 ostáva, skontrolujte ho")},
  };
  EXPECT_EQ(graduateList(*open, schools()), expected);
}

TEST(NextSemester, TheNameProposedIsBesideTheOpenOneAndFree) {
  struct Case {
    const char* open;
    std::vector<const char*> taken;
    const char* proposed;
  };
  const Case cases[] = {
      {"data/zoln.csv", {}, "data/zoln-2.csv"},
      {"data/zoln.csv", {"data/zoln-2.csv", "data/zoln-3.csv"}, "data/zoln-4.csv"},
      {"data/leto2024.csv", {}, "data/leto2025.csv"},
      {"data/leto2024.csv", {"data/leto2025.csv"}, "data/leto2026.csv"},
      {"s09.csv", {}, "s10.csv"},
      {"data/s99.csv", {}, "data/s100.csv"},
      {"data/jar", {}, "data/jar-2"},
      {"data/jeseň ľúbivá.csv", {}, "data/jeseň ľúbivá-2.csv"},
      {"data/2024-1.csv", {}, "data/2024-2.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    const auto taken = [&c](const fs::path& path) {
      for (const char* name : c.taken)
        if (path == utf8Path(name)) return true;
      return false;
    };
    // Compared as paths: Windows joins the folder with its own separator.
    const fs::path proposed = proposedNextSemesterName(utf8Path(c.open), taken);
    EXPECT_EQ(proposed, utf8Path(c.proposed)) << utf8(proposed);
  }
}

class NextSemesterCommand : public SeminarFolderTest {
 protected:
  void SetUp() override {
    SeminarFolderTest::SetUp();
    Write("data/zoln.sko", kSchools);
    Write("data/zoln.csv", lines(kOpen));
    ASSERT_TRUE(commands.startUp());
  }
  // The answers of a new school year leaving out the solver at `leftOut`
  // (Oľga Štvrtá in the file), into `name`.
  void Answer(const fs::path& name, int32_t leftOut = 4) {
    dialogs.nextSemesterAnswers = {NextSemesterChoice{true, {leftOut}}};
    dialogs.saveAnswers = {name};
  }
  const std::string kNextFile = lines({
      "Ema;Abelová;2;1;ema;Dlhá 5;P. O. Box 7, Žilina;ema@abel.sk;abel.sk/ema;0151011234;EA123456;0905 111 222;" +
          kNoPoints,
      "Ján;Šťastný;1;2;jano;;;;;;;;" + kNoPoints,
      ";;0;3;;;;;;;;;" + kNoPoints,
      "Ivan;Bors;0;4;ivan;;;;;;;;" + kNoPoints,
      "Peter;Posledný;2;4;pepo;;;;;;;;" + kNoPoints,
      "Nula;Nulová;0;0;;;;;;;;;" + kNoPoints,
      "Mínus;Jedna;0;-1;;;;;;;;;" + kNoPoints,
      "Sedem;Siedmy;5;7;;;;;;;;;" + kNoPoints,
  });
};

// The new file is written and open, with its name on the panel, nothing to
// undo and nothing unsaved; the open semester's file is as it was.
TEST_F(NextSemesterCommand, WritesTheNextSemesterAndOpensIt) {
  Answer("data/zima.csv");
  commands.newSemesterFromCurrent();
  EXPECT_EQ(Read("data/zima.csv"), kNextFile);
  EXPECT_EQ(Read("data/zoln.csv"), lines(kOpen));
  EXPECT_EQ(dialogs.proposedNames, std::vector<fs::path>{fs::path("data") / "zoln-2.csv"});
  ASSERT_EQ(dialogs.graduateLists.size(), 1u);
  EXPECT_EQ(dialogs.graduateLists[0].size(), 5u);
  EXPECT_EQ(session.file.name, fs::path("data/zima.csv"));
  ASSERT_NE(session.semester, nullptr);
  EXPECT_EQ(session.semester->solvers.size(), 8u);
  EXPECT_EQ(sink.lines.size(), 8u);
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia: 8");
  EXPECT_EQ(sink.panel(StatusPanel::Semester), "Semester: " + utf8(fs::path("data/zima.csv")));
  EXPECT_FALSE(session.file.changed);
  EXPECT_EQ(session.history.size(), 0u);
  EXPECT_TRUE(dialogs.questions.empty());
  // The next "Ulož" writes the new file, and writes it as it is.
  EXPECT_TRUE(commands.saveSemester());
  EXPECT_EQ(Read("data/zima.csv"), kNextFile);
}

// Unsaved changes are asked about first: Zrušiť keeps everything and asks
// nothing more; Neukladať goes on from the semester as it is, and its file
// keeps what it had; Uložiť saves them there first.
TEST_F(NextSemesterCommand, UnsavedChangesAreAskedAboutFirst) {
  struct Case {
    UnsavedAnswer answer;
    bool written;
    bool openSaved;
  };
  for (const Case c : {Case{UnsavedAnswer::Cancel, false, false}, Case{UnsavedAnswer::Discard, true, false},
                       Case{UnsavedAnswer::Save, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Write("data/zoln.csv", lines(kOpen));
    fs::remove("data/zima.csv");
    if (session.file.changed) dialogs.unsavedAnswers = {UnsavedAnswer::Discard};
    dialogs.openAnswers = {"data/zoln.csv"};
    commands.openSemester();
    ASSERT_TRUE(commands.addSolver(0));
    dialogs.questions.clear();
    dialogs.unsavedAnswers = {c.answer};
    if (c.written) Answer("data/zima.csv", 5);
    commands.newSemesterFromCurrent();
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Uložiť zmeny v data/zoln.csv?"});
    EXPECT_EQ(fs::exists("data/zima.csv"), c.written);
    if (c.written) {
      EXPECT_EQ(Read("data/zima.csv"), "_nový_;;0;0;;;;;;;;;" + kNoPoints + "\r\n" + kNextFile);
    }
    const std::string open = Read("data/zoln.csv");
    EXPECT_EQ(open.starts_with("_nový_"), c.openSaved);
    EXPECT_EQ(session.file.name, c.written ? fs::path("data/zima.csv") : kDefaultSemesterFile);
    EXPECT_EQ(session.file.changed, !c.written);
  }
}

// Zrušiť in either dialog changes nothing.
TEST_F(NextSemesterCommand, ACancelledDialogChangesNothing) {
  dialogs.nextSemesterAnswers = {std::nullopt};
  commands.newSemesterFromCurrent();
  EXPECT_EQ(dialogs.saveAsked, 0);
  Answer(fs::path());
  commands.newSemesterFromCurrent();
  EXPECT_EQ(session.file.name, kDefaultSemesterFile);
  EXPECT_EQ(session.semester->solvers.size(), kOpen.size());
  // The school database, the semester and the lock this run holds on it.
  EXPECT_EQ(std::distance(fs::directory_iterator("data"), fs::directory_iterator()), 3);
  EXPECT_TRUE(fs::exists(lockPathOf(kDefaultSemesterFile)));
}

// The open semester's own file, under any spelling, and the school database
// are refused, and so is a write the system refuses; each leaves the open
// semester, its file and its list as they were.
TEST_F(NextSemesterCommand, RefusedTargetsLeaveTheOpenSemester) {
  struct Case {
    fs::path name;
    SaveStep failing;
    std::string message;
  };
  const Case cases[] = {
      {kDefaultSemesterFile, SaveStep::None,
       "Nový semester nemožno uložiť do súboru otvoreného semestra '" + utf8(kDefaultSemesterFile) + "'."},
      {fs::path("data") / ".." / "data" / "zoln.csv", SaveStep::None,
       "Nový semester nemožno uložiť do súboru otvoreného semestra '" +
           utf8(fs::path("data") / ".." / "data" / "zoln.csv") + "'."},
      {kSchoolFile, SaveStep::None, "Semester nemožno uložiť do databázy škôl."},
      {"data/zima.csv", SaveStep::Rename,
       "Prístup k súboru '" + utf8(fs::path("data/zima.csv")) + "' bol zamietnutý (File access denied)."},
  };
  const std::vector<std::string> shown = sink.lines;
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.name));
    Answer(c.name);
    std::string error = "(no error)";
    try {
      ScopedSaveTestSeam seam({.failingStep = c.failing, .error = EACCES});
      commands.newSemesterFromCurrent();
    } catch (const SeminarError& e) {
      error = cp1250ToUtf8(e.what());
    }
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(session.file.name, kDefaultSemesterFile);
    EXPECT_EQ(session.semester->solvers.size(), kOpen.size());
    EXPECT_EQ(sink.lines, shown);
    EXPECT_EQ(Read("data/zoln.csv"), lines(kOpen));
    EXPECT_EQ(Read("data/zoln.sko"), kSchools);
    EXPECT_FALSE(fs::exists("data/zima.csv"));
  }
}

TEST_F(NextSemesterCommand, WithoutAnOpenSemesterNothingIsAsked) {
  EXPECT_TRUE(commands.closeSemester());
  commands.newSemesterFromCurrent();
  EXPECT_TRUE(dialogs.graduateLists.empty());
}
