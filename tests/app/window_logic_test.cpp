/*
 * Checks the functions behind the main window's list and choice controls without opening a window.
 * The fixture fills the global App() with two schools and four solvers and redisplays once. A test
 * then calls a function as the window would and checks App(), the semester's CurIndex and CurLine,
 * and the text lines and panels the sink recorded. Opening a dialog shows up only as a returned
 * Opens value, with DialogIndex naming the solver it starts at.
 */
#include "app/window_logic.h"

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "state/state.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

// Database order A, B, C, D with running totals 5, 9, 7, 9.
std::unique_ptr<Semester> FourSolvers() {
  auto semester = std::make_unique<Semester>();
  // Only the first pair names its type; the braces after it take the same type, so a new solver
  // can be added as {"E", 3}.
  for (auto [name, total] : {std::pair{"A", 5}, {"B", 9}, {"C", 7}, {"D", 9}})
    semester->Solvers.push_back(MakeSolver(name, total));
  return semester;
}

}  // namespace

class WindowLogicTest : public CoreTest {
 protected:
  // Borrowed from App().CurSemester, so it dangles once a test resets or replaces that semester.
  Semester* semester = nullptr;
  void SetUp() override {
    CoreTest::SetUp();
    App().Schools = {MakeSchool("GAB"), MakeSchool(".ZS")};
    App().CurSemester = FourSolvers();
    semester = App().CurSemester.get();
    semester->Redisplay();
  }
  // Goes through View, the displayed order, and not through Solvers. The line must exist, since
  // the index is not checked.
  std::string Surname(int32_t line) const { return semester->View[static_cast<size_t>(line)]->Surname; }
  // Skips the five characters of the place number. A recorded line shorter than that makes substr
  // throw std::out_of_range.
  std::string LineName(size_t line) const { return sink.lines[line].substr(5, 10); }
};

TEST_F(WindowLogicTest, SelectCurrentFindsTheSolverOfTheLineInDatabaseOrder) {
  ChooseOrder(1);  // by points: D, B, C, A
  ASSERT_EQ(Surname(0), "D");
  ASSERT_TRUE(SelectCurrent(3));
  EXPECT_EQ(semester->CurIndex, 0);
  EXPECT_EQ(semester->CurLine, 3);
  ASSERT_TRUE(SelectCurrent(0));
  EXPECT_EQ(semester->CurIndex, 3);
  // No line, or a line past the list: nothing changes.
  for (int32_t line : {-1, 4, 1000}) {
    EXPECT_FALSE(SelectCurrent(line)) << line;
    EXPECT_EQ(semester->CurIndex, 3);
    EXPECT_EQ(semester->CurLine, 0);
  }
}

TEST_F(WindowLogicTest, TheChoicesSetTheStateAndRedisplay) {
  // The choices count from 0 and the state from 1: choice 2 gives series 3, and below, choice 8
  // gives problem 9.
  ChooseSeries(2);
  ChooseOrder(1);
  ChooseIdentification(1);
  EXPECT_EQ(App().CurSeries, 3);
  EXPECT_TRUE(App().ByPoints);
  EXPECT_TRUE(App().ByNick);
  EXPECT_EQ(sink.lines[0].substr(0, 6), "  1.  ");  // nickname empty, shared first place
  EXPECT_EQ(sink.lines[1].substr(0, 6), "  1.  ");
  ChooseOrder(0);
  EXPECT_EQ(sink.lines[1].substr(0, 4), "  2.");
  ChooseProblem(8);
  EXPECT_EQ(App().CurProblem, 9);
}

TEST_F(WindowLogicTest, ChoicesWithoutASemesterOnlySetTheState) {
  // From here the fixture's semester pointer is invalid, so the test looks only at App() and the
  // sink. The four lines expected below are those left from SetUp.
  App().CurSemester.reset();
  ChooseSeries(1);
  ChooseOrder(1);
  ChooseIdentification(1);
  EXPECT_EQ(App().CurSeries, 2);
  EXPECT_EQ(sink.lines.size(), 4u);
}

TEST_F(WindowLogicTest, AddPutsTheNewSolverOnTheSelectedLine) {
  AddSolver(2);
  ASSERT_EQ(sink.lines.size(), 5u);
  // The cut is made on the single-byte text before conversion; in UTF-8 the ý takes two bytes and
  // the seven characters would come out short.
  EXPECT_EQ(Cp1250ToUtf8(sink.lines[2].substr(5, 7)), " _nový_");
  EXPECT_EQ(LineName(3).substr(0, 2), "C ");
  EXPECT_EQ(semester->CurIndex, 2);
  EXPECT_EQ(sink.panels[0], "Riešitelia: 5");
  // At the first line too.
  AddSolver(0);
  EXPECT_EQ(semester->Solvers.size(), 6u);
  EXPECT_EQ(semester->Solvers[1].Surname, "A");
}

TEST_F(WindowLogicTest, DeleteOfTheLastLineShrinksTheList) {
  DeleteSolver(3);
  ASSERT_EQ(sink.lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LineName(i).substr(0, 1), std::string(1, static_cast<char>('A' + i)));
  EXPECT_EQ(sink.panels[0], "Riešitelia: 3");
  // Deleting does not move CurIndex back: it stays 3 while the indexes left are 0 to 2. Code using
  // it must check the range first.
  EXPECT_EQ(semester->CurIndex, 3);  // one past the end now
}

TEST_F(WindowLogicTest, AddAndDeleteNeedASelectedLineAndDatabaseOrder) {
  struct Case {
    bool byPoints;
    int32_t line;
  };
  // Each case lacks one condition: the first has database order but no line, the second a line but
  // the order by points.
  for (const Case& c : {Case{false, -1}, Case{true, 1}}) {
    ChooseOrder(c.byPoints ? 1 : 0);
    AddSolver(c.line);
    DeleteSolver(c.line);
    EXPECT_EQ(semester->Solvers.size(), 4u);
    EXPECT_EQ(sink.lines.size(), 4u);
  }
}

TEST_F(WindowLogicTest, DatabaseStartsAtTheSelectedSolverOrAtDialogIndex) {
  App().DialogIndex = 2;
  EXPECT_EQ(DatabaseCommand(-1), Opens::SolverDatabase);
  EXPECT_EQ(App().DialogIndex, 2);
  EXPECT_EQ(DatabaseCommand(1), Opens::SolverDatabase);
  EXPECT_EQ(App().DialogIndex, 1);
  SolverDatabaseClosed();
  EXPECT_EQ(App().DialogIndex, 0);
}

TEST_F(WindowLogicTest, MousePressesTakeTheFirstCaseThatApplies) {
  struct Case {
    const char* what;
    // The four flags are, in order, right button, left button, double click and Alt.
    ListPress press;
    Opens opens;
    int32_t curIndex;  // after the press; the current solver was 1
    int32_t dialogIndex;
  };
  const Case cases[] = {
      {"plain left", {false, true, false, false}, Opens::Nothing, 1, 0},
      {"middle", {false, false, false, false}, Opens::Nothing, 1, 0},
      {"right, even with Alt and a double click", {true, false, true, true}, Opens::PointsEntry, 1, 1},
      {"double click", {false, true, true, false}, Opens::SolverDatabase, 3, 3},
      {"double click with Alt", {false, true, true, true}, Opens::SolverDatabase, 3, 3},
      {"Alt and left", {false, true, false, true}, Opens::Nothing, 3, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SelectCurrent(1));
    App().DialogIndex = 0;
    EXPECT_EQ(ListMouseDown(c.press, 3), c.opens) << c.what;
    EXPECT_EQ(semester->CurIndex, c.curIndex) << c.what;
    EXPECT_EQ(App().DialogIndex, c.dialogIndex) << c.what;
  }
}

TEST_F(WindowLogicTest, RightButtonWithNoCurrentSolverOpensNothing) {
  DeleteSolver(3);  // CurIndex is now one past the end
  App().DialogIndex = 1;
  EXPECT_EQ(ListMouseDown({true, false, false, false}, 0), Opens::Nothing);
  EXPECT_EQ(App().DialogIndex, 1);
  semester->Clear();
  // In an empty list even index 0 is past the end, so this is the smallest case of the range
  // check.
  semester->CurIndex = 0;
  EXPECT_EQ(ListMouseDown({true, false, false, false}, -1), Opens::Nothing);
}

TEST_F(WindowLogicTest, EnterOpensThePointsEntryOnlyForASelectedLine) {
  EXPECT_EQ(EnterInList(-1), Opens::Nothing);
  EXPECT_EQ(EnterInList(2), Opens::PointsEntry);
  EXPECT_EQ(semester->CurIndex, 2);
}
