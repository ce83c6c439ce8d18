// Undo and redo through the session, and the journal that brings the
// changes back after the program ended without saving.

#include <chrono>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/edits.h"
#include "app/session.h"
#include "app_fixture.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "files/journal.h"
#include "files/safe_save.h"
#include "files/textfile.h"
#include "records/error.h"
#include "scoring/series_score.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace fs = std::filesystem;

namespace {

// A path as the messages show it: with the platform's separator.
std::string shown(std::string path) {
  for (char& c : path)
    if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
  return path;
}

// The stored fields and camp mark of every solver, in order.
std::string Contents(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  std::string text = std::move(bytes).str();
  for (const Solver& solver : semester.solvers) text += solver.campMark ? '*' : '.';
  return text;
}

void Fill(Session& session, int solvers) {
  session.schools = {makeSchool("GAB"), makeSchool(".ZS")};
  session.semester = std::make_unique<Semester>();
  for (int i = 0; i < solvers; ++i) {
    Solver solver = makeSolver(std::string(1, static_cast<char>('A' + i)), 0);
    solver.cell(1, 1) = i;
    recalculateSeries(solver, 1);
    session.semester->solvers.push_back(solver);
  }
  session.redisplay();
}

struct Step {
  const char* name;
  int solvers;  // in the semester before the edit
  std::function<std::unique_ptr<Edit>(Session&)> make;
};

const Step kSteps[] = {
    {"points", 3,
     [](Session& s) {
       PointsEdit::Points after = PointsEdit::pointsOf(s.semester->solvers[1], 2);
       after[0] = 9;
       return std::make_unique<PointsEdit>(s, 1, 2, PointsEdit::pointsOf(s.semester->solvers[1], 2), after);
     }},
    {"sheets", 3,
     [](Session& s) {
       return std::make_unique<SheetPointsEdit>(s, 1, std::vector<SheetPointsEdit::Cell>{{0, 2, -1, 9}, {2, 1, 2, -1}});
     }},
    {"grid_cell", 3, [](Session& s) { return std::make_unique<GridCellEdit>(s, 2, 1, 1, 2, 7); }},
    {"database", 3,
     [](Session& s) {
       SolverData after = SolverData::of(s.semester->solvers[0]);
       after.texts[Solver::kNickname] = "nick";
       after.grade = 4;
       return std::make_unique<SolverDataEdit>(s, 0, SolverData::of(s.semester->solvers[0]), after);
     }},
    {"insert_into_empty", 0, [](Session& s) { return std::make_unique<InsertSolverEdit>(s, 0, "Ela", "Nova"); }},
    {"delete_first", 3, [](Session& s) { return std::make_unique<DeleteSolverEdit>(s, 0); }},
    {"delete_middle", 3, [](Session& s) { return std::make_unique<DeleteSolverEdit>(s, 1); }},
    {"delete_last", 3, [](Session& s) { return std::make_unique<DeleteSolverEdit>(s, 2); }},
    {"delete_only", 1, [](Session& s) { return std::make_unique<DeleteSolverEdit>(s, 0); }},
    {"camp_by_hand", 3, [](Session& s) { return std::make_unique<CampEdit>(s, CampEdit::Change::Toggle, 1); }},
};

class UndoThroughSession : public CoreTest, public ::testing::WithParamInterface<Step> {};

// Undone, the data, the list, the panels and the changed flag are as before
// the edit; redone, as after it.
TEST_P(UndoThroughSession, UndoAndRedoGiveBackBothStates) {
  Fill(session, GetParam().solvers);
  const std::string before = Contents(*session.semester);
  const auto linesBefore = sink.lines;
  session.perform(GetParam().make(session));
  const std::string after = Contents(*session.semester);
  const auto linesAfter = sink.lines;
  const auto panelsAfter = sink.panels;
  const bool changedAfter = session.file.changed;
  ASSERT_NE(after, before);
  session.undo();
  EXPECT_EQ(Contents(*session.semester), before);
  EXPECT_EQ(sink.lines, linesBefore);
  EXPECT_FALSE(session.file.changed);
  EXPECT_EQ(sink.changed, 0);
  session.redo();
  EXPECT_EQ(Contents(*session.semester), after);
  EXPECT_EQ(sink.lines, linesAfter);
  EXPECT_EQ(sink.panels, panelsAfter);
  EXPECT_EQ(session.file.changed, changedAfter);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoThroughSession, ::testing::ValuesIn(kSteps),
                         [](const auto& step) { return std::string(step.param.name); });

class JournalTest : public SeminarFolderTest {
 protected:
  const fs::path file = fs::path("data") / "zoln.csv";
  const fs::path journal = journalPathOf(file);

  void SetUp() override {
    SeminarFolderTest::SetUp();
    Write("data/zoln.sko", kSchools);
    Write("data/zoln.csv", kSemester);
    ASSERT_TRUE(commands.startUp());
  }

  void points(Session& s, int32_t solver, int32_t problem, int32_t value) {
    PointsEdit::Points after = PointsEdit::pointsOf(s.semester->solvers[static_cast<size_t>(solver)], 2);
    after[static_cast<size_t>(problem - 1)] = value;
    s.perform(std::make_unique<PointsEdit>(
        s, solver, 2, PointsEdit::pointsOf(s.semester->solvers[static_cast<size_t>(solver)], 2), after));
  }

  // Edits of every kind, undo and redo, and an undo past a save.
  void edit(Session& s, Commands& c) {
    points(s, 0, 1, 9);
    points(s, 1, 3, 4);
    s.perform(std::make_unique<DeleteSolverEdit>(s, 2));
    s.perform(std::make_unique<CampEdit>(s, CampEdit::Change::ByRules));
    s.undo();
    s.undo();
    s.redo();
    ASSERT_TRUE(c.saveSemester());
    EXPECT_FALSE(fileExists(journal)) << "a save removes the journal";
    s.undo();  // before the save: the journal holds the whole semester
    s.perform(std::make_unique<InsertSolverEdit>(s, 1, "Ela", "Nova"));
    points(s, 1, 2, 5);
    s.undo();
  }

  // What the program would save now.
  static std::string saved(const Session& s) {
    std::ostringstream bytes;
    TextWriter out(bytes);
    writeSemester(*s.semester, out);
    return std::move(bytes).str();
  }

  // A second run in the same folder, answering the recovery question.
  struct Run {
    RecordingSink sink;
    StrictDialogs dialogs;
    Session session{sink};
    Commands commands{session, dialogs};
  };
  // The runs before it ended without a word, as a crash ends them: the
  // system lets their locks go.
  Run* restart(std::optional<bool> recover) {
    session.lock.release();
    for (const auto& earlier : runs_) earlier->session.lock.release();
    Run* run = runs_.emplace_back(std::make_unique<Run>()).get();
    if (recover) run->dialogs.recoverAnswers.push_back(*recover);
    EXPECT_TRUE(run->commands.startUp());
    return run;
  }

  // The runs end before the folder goes, so that their locks do too.
  void TearDown() override {
    runs_.clear();
    SeminarFolderTest::TearDown();
  }

  std::vector<std::unique_ptr<Run>> runs_;

  std::vector<fs::path> keptAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder / "data"))
      if (entry.path().extension() == ".journal" && entry.path().filename() != journal.filename())
        found.push_back(entry.path());
    return found;
  }
};

// The new run shows what the killed one had: the data, the list, the
// history and its point, the changed flag; the file stays as it was.
// The question counts the changes in the noun's Slovak form.
TEST_F(JournalTest, TheQuestionCountsTheChangesInSlovak) {
  struct Case {
    int changes;
    const char* counted;
  };
  const Case cases[] = {
      {1, " má 1 neuloženú zmenu z "}, {2, " má 2 neuložené zmeny z "}, {5, " má 5 neuložených zmien z "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changes);
    auto editing = restart(std::nullopt);
    for (int i = 0; i < c.changes; ++i) points(editing->session, 0, 1 + i, 9);
    auto run = restart(false);
    ASSERT_EQ(run->dialogs.questions.size(), 1u);
    const std::string& question = run->dialogs.questions[0];
    EXPECT_NE(question.find(c.counted), std::string::npos) << question;
    EXPECT_NE(question.find(c.changes == 1 ? "Obnoviť ju?" : "Obnoviť ich?"), std::string::npos) << question;
  }
}

TEST_F(JournalTest, ReplayIntoANewRunGivesTheEditedSession) {
  edit(session, commands);
  const std::string fileBytes = readBytes(file);
  auto run = restart(true);
  ASSERT_EQ(run->dialogs.questions.size(), 1u);
  EXPECT_NE(run->dialogs.questions[0].find("Semester " + shown("data/zoln.csv") + " má 4 neuložené zmeny z "),
            std::string::npos)
      << run->dialogs.questions[0];
  EXPECT_NE(run->dialogs.questions[0].find(" (program sa neukončil správne). Obnoviť ich?"), std::string::npos);
  EXPECT_EQ(Contents(*run->session.semester), Contents(*session.semester));
  EXPECT_EQ(run->sink.lines, sink.lines);
  EXPECT_EQ(run->sink.panels, sink.panels);
  EXPECT_TRUE(run->session.file.changed);
  EXPECT_EQ(run->sink.changed, 1);
  EXPECT_EQ(run->session.history.position(), 1u);
  EXPECT_TRUE(run->session.history.canRedo());
  EXPECT_EQ(readBytes(file), fileBytes) << "the file waits for a save";
  // The recovered run goes on journaling where the first stopped.
  run->session.redo();
  auto third = restart(true);
  EXPECT_EQ(Contents(*third->session.semester), Contents(*run->session.semester));
  ASSERT_TRUE(third->commands.saveSemester());
  EXPECT_EQ(readBytes(file), saved(run->session));
  EXPECT_FALSE(fileExists(journal));
}

TEST_F(JournalTest, DiscardingKeepsTheJournalAsideAndOpensTheFile) {
  points(session, 0, 1, 9);
  auto run = restart(false);
  EXPECT_EQ(run->session.history.size(), 0u);
  EXPECT_FALSE(run->session.file.changed);
  EXPECT_FALSE(fileExists(journal));
  EXPECT_EQ(keptAside().size(), 1u);
}

TEST_F(JournalTest, AJournalOfAnotherVersionOfTheFileIsNotReplayed) {
  points(session, 0, 1, 9);
  Write("data/zoln.csv", std::string(kSemester) + kSemester);
  auto run = restart(std::nullopt);
  EXPECT_TRUE(run->dialogs.questions.empty());
  ASSERT_EQ(run->dialogs.messages.size(), 1u);
  const std::vector<fs::path> aside = keptAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(run->dialogs.messages[0],
            "Denník neuložených zmien semestra '" + shown("data/zoln.csv") +
                "' patrí k inej podobe súboru: súbor sa odvtedy zmenil, preto sa zmeny neobnovili. Denník je odložený "
                "ako '" +
                shown("data/") + utf8Text(aside[0].filename()) + "'.");
  EXPECT_EQ(run->session.semester->solvers.size(), 6u);
  EXPECT_FALSE(run->session.file.changed);
}

// A backup or sync tool that only touched the file (same bytes, a new
// time) leaves the journal its own: it is offered and replayed.
TEST_F(JournalTest, AFileOnlyTouchedKeepsItsJournal) {
  points(session, 0, 1, 9);
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
  auto run = restart(true);
  EXPECT_EQ(run->dialogs.questions.size(), 1u);
  EXPECT_TRUE(run->dialogs.messages.empty());
  EXPECT_EQ(Contents(*run->session.semester), Contents(*session.semester));
  EXPECT_TRUE(keptAside().empty());
}

// What is left of a journal tells the truth about what was lost: a save
// stopped between putting the file in place and removing the journal left
// a journal whose every change the file holds; a journal whose first append
// was cut off (a crash in it, a full disk) held no confirmed change. Both
// are removed, nothing is asked and nothing is kept aside.
TEST_F(JournalTest, WhatIsLeftOfAJournalSaysThatNothingWasLost) {
  points(session, 0, 1, 9);
  points(session, 1, 3, 4);
  const std::string left = readBytes(journal);
  ASSERT_TRUE(commands.saveSemester());
  writeBytes(journal, left);
  auto run = restart(std::nullopt);
  EXPECT_TRUE(run->dialogs.questions.empty());
  EXPECT_EQ(run->dialogs.messages,
            std::vector<std::string>{"Súbor semestra '" + shown("data/zoln.csv") +
                                     "' už obsahuje všetky zmeny z denníka neuložených zmien (posledné uloženie sa "
                                     "skončilo tesne pred jeho odstránením): nič sa nestratilo. Denník je odstránený."});
  EXPECT_FALSE(fileExists(journal));
  EXPECT_TRUE(keptAside().empty());
  EXPECT_EQ(Contents(*run->session.semester), Contents(*session.semester));

  const std::string header = left.substr(0, left.find("\r\n") + 2);
  for (const std::string& cut : {std::string(), header.substr(0, 20), header + "E;17"}) {
    SCOPED_TRACE(cut);
    writeBytes(journal, cut);
    auto again = restart(std::nullopt);
    EXPECT_TRUE(again->dialogs.questions.empty());
    EXPECT_EQ(again->dialogs.messages,
              std::vector<std::string>{"Denník neuložených zmien semestra '" + shown("data/zoln.csv") +
                                       "' je prázdny alebo neúplný už od prvého zápisu: žiadna potvrdená zmena sa "
                                       "nestratila. Denník je odstránený."});
    EXPECT_FALSE(fileExists(journal));
    EXPECT_TRUE(keptAside().empty());
  }
}

// A folder in the journal's place is named for what it is.
TEST_F(JournalTest, AFolderInTheJournalsPlaceIsNamedAsAFolder) {
  fs::create_directories(journal / "inside");
  try {
    points(session, 0, 1, 9);
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(cp1250ToUtf8(error.text()), "'" + shown("data/.zoln.csv.journal") + "' je priečinok, nie súbor.");
  }
}

// Power failed in the middle of the last append: what came before it is
// back, the rest is not, and the message names the line.
TEST_F(JournalTest, ADamagedLineStopsTheReplayThere) {
  points(session, 0, 1, 9);
  const std::string afterFirst = Contents(*session.semester);
  points(session, 1, 1, 8);
  std::string bytes = readBytes(journal);
  bytes.resize(bytes.size() - 5);
  writeBytes(journal, bytes);
  auto run = restart(true);
  EXPECT_EQ(Contents(*run->session.semester), afterFirst);
  EXPECT_TRUE(run->session.file.changed);
  ASSERT_EQ(run->dialogs.messages.size(), 1u);
  const std::vector<fs::path> aside = keptAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(run->dialogs.messages[0],
            "Riadok 3 denníka zmien '" + shown("data/.zoln.csv.journal") +
                "' je poškodený alebo neúplný: obnovené sú zmeny pred ním, ďalšie nie. Denník je odložený ako '" +
                shown("data/") + utf8Text(aside[0].filename()) + "'.");
  // What was recovered is in a journal again.
  auto third = restart(true);
  EXPECT_EQ(Contents(*third->session.semester), afterFirst);
}

TEST_F(JournalTest, ALineThatCannotBeAppliedStopsTheReplayThere) {
  points(session, 0, 1, 9);
  const std::string afterFirst = Contents(*session.semester);
  appendToJournal(journal, journalLine({JournalKind::Edit, JournalClock::now(), {"vymazanie", "7"}}));
  auto run = restart(true);
  EXPECT_EQ(Contents(*run->session.semester), afterFirst);
  ASSERT_EQ(run->dialogs.messages.size(), 1u);
  EXPECT_EQ(run->dialogs.messages[0].rfind(
                "Riadok 3 denníka zmien '" + shown("data/.zoln.csv.journal") +
                    "' nemožno použiť (Neplatný záznam zmeny „vymazanie“: pole 2 (7) je mimo rozsahu 0..2.): obnovené "
                    "sú zmeny pred ním, ďalšie nie.",
                0),
            0u)
      << run->dialogs.messages[0];
}

// Whatever drops the changes on purpose drops the journal; a save that
// fails keeps it.
TEST_F(JournalTest, TheJournalGoesWithTheChanges) {
  points(session, 0, 1, 9);
  {
    ScopedSaveTestSeam seam({SaveStep::Rename, EACCES});
    EXPECT_THROW(commands.saveSemester(), FileError);
  }
  EXPECT_TRUE(fileExists(journal));
  EXPECT_TRUE(session.file.changed);
  dialogs.unsavedAnswers.push_back(UnsavedAnswer::Discard);
  ASSERT_TRUE(commands.closeSemester());
  EXPECT_FALSE(fileExists(journal));
  EXPECT_TRUE(keptAside().empty());
}

// The journal's disk is full: the change is made and the error names the
// journal; the next change writes the journal anew, whole.
TEST_F(JournalTest, AFailedAppendIsMadeGoodByTheNextStep) {
  points(session, 0, 1, 9);
  {
    ScopedSaveTestSeam seam({SaveStep::Write, ENOSPC});
    try {
      points(session, 1, 1, 8);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.file(), journal);
    }
  }
  EXPECT_EQ(session.semester->solvers[1].cell(2, 1), 8);
  points(session, 2, 1, 7);
  auto run = restart(true);
  EXPECT_EQ(Contents(*run->session.semester), Contents(*session.semester));
}

}  // namespace
