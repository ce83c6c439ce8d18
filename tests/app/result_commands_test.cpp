// Published results: the checks before a series is closed, the closing
// with its kept copy, the page's heading that follows it, the changes that
// reopen it only after a question, and the categories kept beside the
// semester.

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/edits.h"
#include "app/published_results.h"
#include "app/session.h"
#include "files/content_hash.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "files/semester_properties.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

// Every problem of series 1 has points, every solver a school and a grade;
// series 2 has points of problem 4 only.
const char* const kClean =
    "Ema;Abel;0;1;;;;;;;;;5;3;1;9;0;7;2;2;4;33;33;-;-;-;4;-;-;-;-;-;4;37;-;-;-;-;-;-;-;-;-;0;37\r\n"
    "Ján;Šťastný;1;2;;;;;;;;;-;-;-;9;-;-;-;-;-;9;9;-;-;-;-;-;-;-;-;-;0;9;-;-;-;-;-;-;-;-;-;0;9\r\n";

// Every test starts with kClean written to a scratch folder and opened through the command,
// because the kept copy and the properties file are placed beside the semester file. The shown
// series is 1 from the start, so page() and close() act on series 1 throughout.
class ResultCommands : public CoreTest {
 protected:
  void SetUp() override {
    // The file must exist and the dialog's answer must be queued before openSemester() runs. Two
    // schools make the indexes 0 and 1 used in kClean valid, so its school check passes.
    semesterFile = scratch / "zima.csv";
    writeBytes(semesterFile, win1250(kClean));
    session.schools = {makeSchool("GAB"), makeSchool("ZS")};
    dialogs.openAnswers.push_back(semesterFile);
    commands.openSemester();
  }

  // Queues the path first, because the command takes its answer from the dialogs, then reads back
  // what was written. Every call writes to the same path, so the result shows the state at that
  // moment.
  std::string page() {
    dialogs.saveAnswers.push_back(scratch / "page.html");
    commands.saveShownHtmlRanking();
    return readWholeFile(scratch / "page.html");
  }
  // The default, no reason, is enough when no check failed. A reason is handed over in cp1250, the
  // encoding the session keeps it in.
  void close(const std::string& reason = {}) {
    dialogs.closeAnswers.push_back(win1250(reason));
    commands.closeShownSeries();
  }
  // Goes through session.perform(), so the change enters the history and a closed series gets its
  // question. Problems count from 1 and the array from 0: problem 9 is after[8].
  void typePoints(int32_t solver, int32_t series, int32_t problem, int32_t value) {
    PointsEdit::Points before = PointsEdit::pointsOf(session.semester->solvers[solver], series);
    PointsEdit::Points after = before;
    after[problem - 1] = value;
    session.perform(std::make_unique<PointsEdit>(session, solver, series, before, after));
  }
  bool closed(int32_t series) const { return session.results().closing(series) != nullptr; }
  // Gives -1 where the solver has no points, which is not the same as 0 points.
  int32_t cell(int32_t solver, int32_t series, int32_t problem) const {
    return session.semester->solvers[solver].cell(series, problem);
  }

  ScratchFolder scratch;
  fs::path semesterFile;
};

// Reads from memory, so a check case needs neither a file nor a session.
std::unique_ptr<Semester> readSemesterBytes(const std::string& bytes) {
  TextReader in(bytes);
  return readSemester(in);
}

struct CheckCase {
  const char* what;
  const char* semester;  // lines of kClean's form
  // Handed straight to closingProblems(), which is told about unsaved changes and does not look
  // them up.
  bool unsaved;
  const char* expected;  // UTF-8, the one failed check
};

// Each row breaks one rule and keeps the others, since the test expects exactly one problem. With
// two schools, index 7 is out of range. The _nový_ row has an empty surname, so surname, blank and
// first name give the two spaces in the expected text. Where problems 2 and 6 are missing, problem
// 5 has 0 points; a 0 counts as points, so 5 is not listed.
const CheckCase kCheckCases[] = {
    {"a school index outside the school list",
     "Ema;Abel;7;1;;;;;;;;;5;3;1;9;0;7;2;2;4;33;33;-;-;-;-;-;-;-;-;-;0;33;-;-;-;-;-;-;-;-;-;0;33\r\n", false,
     "Bez školy zo zoznamu škôl: Abel Ema (riadok 1)"},
    {"grade 0 and grade 5",
     "Ema;Abel;0;0;;;;;;;;;5;3;1;9;0;7;2;2;4;33;33;-;-;-;-;-;-;-;-;-;0;33;-;-;-;-;-;-;-;-;-;0;33\r\n"
     "Eva;Ba;0;5;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n",
     false, "Bez ročníka 9 alebo 1 až 4: Abel Ema (riadok 1), Ba Eva (riadok 2)"},
    {"a solver still named _nový_",
     "Ema;Abel;0;1;;;;;;;;;5;3;1;9;0;7;2;2;4;33;33;-;-;-;-;-;-;-;-;-;0;33;-;-;-;-;-;-;-;-;-;0;33\r\n"
     "_nový_;;0;1;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n",
     false, "Stále pomenovaní \"_nový_\":  _nový_ (riadok 2)"},
    {"problems nobody has points for",
     "Ema;Abel;0;1;;;;;;;;;5;-;1;9;0;-;2;2;4;23;23;-;-;-;-;-;-;-;-;-;0;23;-;-;-;-;-;-;-;-;-;0;23\r\n", false,
     "Úlohy 1. série, za ktoré nemá body nikto: 2, 6"},
    {"changes not saved", kClean, true, "Semester má neuložené zmeny."},
};

TEST(ClosingChecks, EachFailedCheckNamesTheSolversConcerned) {
  const SchoolList schools{makeSchool("GAB"), makeSchool("ZS")};
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(c.what);
    const auto semester = readSemesterBytes(win1250(c.semester));
    const std::vector<std::string> problems = closingProblems(*semester, schools, 1, c.unsaved);
    // Stops before problems[0] is read from an empty list, and catches a row that breaks a second
    // rule by accident.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(cp1250ToUtf8(problems[0]), c.expected);
  }
  // The last row's semester again, now without unsaved changes: the flag alone made that row fail.
  // The gaps in series 2 do not matter, as only the series asked for is checked.
  EXPECT_TRUE(closingProblems(*readSemesterBytes(win1250(kClean)), schools, 1, false).empty());
}

// The kept copy is the semester as it was, its hash and name in the
// properties; the page is final, dated by the closing, until reopened.
TEST_F(ResultCommands, ClosingKeepsACopyWithItsHashAndMakesThePageFinal) {
  EXPECT_NE(page().find("<h1>Predbežné výsledky <time"), std::string::npos);
  close();
  // The closing dialog is shown even when nothing failed, then with an empty list.
  ASSERT_EQ(dialogs.closeProblems.size(), 1u);
  EXPECT_TRUE(dialogs.closeProblems[0].empty());
  // Kept in a local, because the pointer taken from it is still used after further commands have
  // run.
  const PublishedResults results = session.results();
  const SeriesClosing* closing = results.closing(1);
  ASSERT_NE(closing, nullptr);
  // Only the year is compared, so a run that passes midnight here still succeeds unless the year
  // turns.
  EXPECT_EQ(closing->date.year, todaysDate().year);
  const fs::path copy = scratch / closing->copy;
  // The closing keeps a name relative to the semester's folder. The same path can be worked out
  // again from the series, date and time it also keeps.
  EXPECT_EQ(copy, closingCopyOf(semesterFile, 1, closing->date, closing->time));
  EXPECT_EQ(readWholeFile(copy), readWholeFile(semesterFile));
  EXPECT_EQ(closing->hash, contentHash(readWholeFile(copy)));
  const std::string properties = readWholeFile(propertiesFileOf(semesterFile));
  EXPECT_NE(properties.find("uzavreta-seria=" + closingLine(*closing)), std::string::npos) << properties;
  EXPECT_NE(page().find("<h1>Konečné výsledky <time"), std::string::npos);

  // Read back as a new run reads it with the semester.
  const PublishedResults readBack = publishedResults(readPropertiesOf(semesterFile));
  // This comes from the properties file alone, so the comparison shows that the closing survives
  // being written as a line and parsed again.
  ASSERT_NE(readBack.closing(1), nullptr);
  EXPECT_EQ(*readBack.closing(1), *closing);

  // Reopening is itself a question, so its answer is queued before the command.
  dialogs.yesNoAnswers.push_back(true);
  commands.reopenShownSeries();
  EXPECT_FALSE(closed(1));
  EXPECT_NE(page().find("<h1>Predbežné výsledky <time"), std::string::npos);
}

TEST_F(ResultCommands, FailedChecksCloseOnlyWithAReason) {
  // Ján's problem 1 goes from no points to 3. The value itself breaks no rule, so the one failed
  // check is that the change is not saved.
  typePoints(1, 1, 1, 3);  // unsaved now
  // nullopt is the dialog cancelled, which ends the command quietly. A reason of blanks alone is
  // refused with a SeminarError instead. Both leave the series open.
  dialogs.closeAnswers.push_back(std::nullopt);
  commands.closeShownSeries();
  EXPECT_FALSE(closed(1));
  EXPECT_THROW(close("  "), SeminarError);
  EXPECT_FALSE(closed(1));
  close("body Jána doplníme zajtra");
  // The cancelled and the refused attempt showed the dialog too, so the accepted one is the third,
  // at index 2.
  ASSERT_EQ(dialogs.closeProblems.size(), 3u);
  EXPECT_EQ(dialogs.closeProblems[2], std::vector<std::string>{"Semester má neuložené zmeny."});
  ASSERT_TRUE(closed(1));
  EXPECT_EQ(cp1250ToUtf8(session.results().closing(1)->reason), "body Jána doplníme zajtra");
  // The copy holds the unsaved change the results were made from.
  const auto kept = loadSemesterFile(scratch / session.results().closing(1)->copy);
  EXPECT_EQ(kept->solvers[1].cell(1, 1), 3);
}

// Every way a closed series' points change asks first: No leaves the
// change unmade and the series closed, Yes makes it and reopens the series.
TEST_F(ResultCommands, AChangeOfAClosedSeriesAsksFirstAndReopensIt) {
  // Ema's problem 2 goes from 3 to 4. The save that follows leaves no failed check, so close()
  // needs no reason.
  typePoints(0, 1, 2, 4);  // before the closing, to be undone after it
  commands.saveSemester();
  close();
  ASSERT_TRUE(closed(1));

  // change tries the edit and made tells whether it took hold. All of them are answered No in the
  // loop, so every way starts from the same semester.
  struct Way {
    const char* what;
    std::function<void()> change;
    std::function<bool()> made;
  };
  const Way ways[] = {
      {"an entry", [&] { typePoints(1, 1, 9, 7); }, [&] { return cell(1, 1, 9) == 7; }},
      {"an import",
       [&] {
         // A cell is solver, problem, old value and new value: Ema's problem 1 from 5 to 6, Ján's
         // from none to 2. Being one edit, both together ask one question.
         session.perform(std::make_unique<SheetPointsEdit>(
             session, 1, std::vector<SheetPointsEdit::Cell>{{0, 1, 5, 6}, {1, 1, -1, 2}}));
       },
       [&] { return cell(0, 1, 1) == 6 && cell(1, 1, 1) == 2; }},
      {"a merge of two solvers",
       [&] {
         Solver merged = session.semester->solvers[0];
         merged.cell(1, 9) = 1;
         session.perform(std::make_unique<MergeEdit>(session, 0, 1, merged));
       },
       [&] { return session.semester->solvers.size() == 1; }},
      {"a deletion of a solver with points", [&] { session.perform(std::make_unique<DeleteSolverEdit>(session, 1)); },
       [&] { return session.semester->solvers.size() == 1; }},
      {"an undo", [&] { session.undo(); }, [&] { return cell(0, 1, 2) == 3; }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // Counted before the change, so that exactly one new question is required of each way.
    const size_t questions = dialogs.questions.size();
    dialogs.yesNoAnswers.push_back(false);
    way.change();
    ASSERT_EQ(dialogs.questions.size(), questions + 1);
    EXPECT_NE(dialogs.questions.back().find("Výsledky 1. série sú uzavreté ako konečné"), std::string::npos);
    EXPECT_FALSE(way.made());
    EXPECT_TRUE(closed(1));
  }
  // The refusals changed nothing, so the first way can be run again, this time to the end.
  dialogs.yesNoAnswers.push_back(true);
  ways[0].change();
  EXPECT_TRUE(ways[0].made());
  EXPECT_FALSE(closed(1));
  EXPECT_NE(page().find("<h1>Predbežné výsledky <time"), std::string::npos);
  // Open now: no question any more.
  typePoints(1, 1, 8, 1);
  EXPECT_EQ(cell(1, 1, 8), 1);
}

// A strict dialog fails the test on any question.
TEST_F(ResultCommands, AChangeOfAnOpenSeriesAsksNothing) {
  close();
  // Series 2 is open although series 1 is closed. The new solver goes behind the two existing
  // ones, and the undo takes back that insertion alone, so the 3 typed here stays.
  typePoints(0, 2, 5, 3);
  session.perform(std::make_unique<InsertSolverEdit>(session, 2, "", ""));
  session.undo();
  EXPECT_EQ(cell(0, 2, 5), 3);
  EXPECT_TRUE(closed(1));
}

TEST_F(ResultCommands, CategoriesAreKeptBesideTheSemesterAndRankTheReports) {
  // The typed text may be loose: a blank line, blanks around a name, and grades parted by commas
  // or by blanks are accepted and kept in one form, "Starší: 2, 3, 4".
  dialogs.categoryAnswers.push_back(win1250("Mladší: 9, 1\n\n Starší : 2 3 4 \n"));
  commands.editCategories();
  const Categories expected{{win1250("Mladší"), {9, 1}}, {win1250("Starší"), {2, 3, 4}}};
  EXPECT_EQ(session.results().categories, expected);
  EXPECT_EQ(session.reportContext().categories, expected);
  const std::string properties = readWholeFile(propertiesFileOf(semesterFile));  // UTF-8
  EXPECT_NE(properties.find("kategoria=Mladší: 9, 1\nkategoria=Starší: 2, 3, 4\n"), std::string::npos) << properties;
  EXPECT_NE(page().find("<caption>Starší: Poradie"), std::string::npos);

  // Offered as kept; a wrong line changes nothing.
  for (const char* wrong : {"Mladší 9", ": 9", "Mladší: 5", "Mladší: 9\nStarší: 9", "Mladší:"}) {
    SCOPED_TRACE(wrong);
    dialogs.categoryAnswers.push_back(win1250(wrong));
    EXPECT_THROW(commands.editCategories(), SeminarError);
    // The dialog is filled from the kept categories, so neither the first typed form nor a refused
    // answer comes back.
    EXPECT_EQ(cp1250ToUtf8(dialogs.categoriesOffered.back()), "Mladší: 9, 1\nStarší: 2, 3, 4\n");
    EXPECT_EQ(session.results().categories, expected);
  }
  dialogs.categoryAnswers.push_back("");
  commands.editCategories();
  EXPECT_TRUE(session.results().categories.empty());
}

}  // namespace
