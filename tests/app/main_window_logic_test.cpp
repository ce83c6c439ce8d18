#include "app/main_window_logic.h"

#include <gtest/gtest.h>

#include "app/state.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/strict_dialogs.h"

namespace {

// Database order A, B, C, D with running totals 5, 9, 7, 9.
std::unique_ptr<Semester> FourSolvers() {
  auto semester = std::make_unique<Semester>();
  for (auto [name, total] : {std::pair{"A", 5}, {"B", 9}, {"C", 7}, {"D", 9}})
    semester->solvers.push_back(makeSolver(name, total));
  return semester;
}

}  // namespace

class WindowLogicTest : public CoreTest {
 protected:
  Semester* semester = nullptr;
  StrictDialogs dialogs;
  void SetUp() override {
    CoreTest::SetUp();
    appState().schools = {makeSchool("GAB"), makeSchool(".ZS")};
    appState().semester = FourSolvers();
    semester = appState().semester.get();
    redisplay(*semester);
  }
  std::string surname(int32_t line) const { return std::string(semester->view[static_cast<size_t>(line)]->surname()); }
  std::string LineName(size_t line) const { return sink.lines[line].substr(5, 10); }
};

TEST_F(WindowLogicTest, SelectCurrentFindsTheSolverOfTheLineInDatabaseOrder) {
  chooseOrder(1);  // by points: D, B, C, A
  ASSERT_EQ(surname(0), "D");
  ASSERT_TRUE(selectCurrent(3));
  EXPECT_EQ(semester->currentIndex, 0);
  EXPECT_EQ(semester->currentLine, 3);
  ASSERT_TRUE(selectCurrent(0));
  EXPECT_EQ(semester->currentIndex, 3);
  // No line, or a line past the list: nothing changes.
  for (int32_t line : {-1, 4, 1000}) {
    EXPECT_FALSE(selectCurrent(line)) << line;
    EXPECT_EQ(semester->currentIndex, 3);
    EXPECT_EQ(semester->currentLine, 0);
  }
}

TEST_F(WindowLogicTest, TheChoicesSetTheStateAndRedisplay) {
  chooseSeries(2);
  chooseOrder(1);
  chooseIdentification(1);
  EXPECT_EQ(appState().series, 3);
  EXPECT_TRUE(appState().byPoints);
  EXPECT_TRUE(appState().byNickname);
  EXPECT_EQ(sink.lines[0].substr(0, 6), "  1.  ");  // nickname empty, shared first place
  EXPECT_EQ(sink.lines[1].substr(0, 6), "  1.  ");
  chooseOrder(0);
  EXPECT_EQ(sink.lines[1].substr(0, 4), "  2.");
  chooseProblem(8);
  EXPECT_EQ(appState().problem, 9);
}

TEST_F(WindowLogicTest, ChoicesWithoutASemesterOnlySetTheState) {
  appState().semester.reset();
  chooseSeries(1);
  chooseOrder(1);
  chooseIdentification(1);
  EXPECT_EQ(appState().series, 2);
  EXPECT_EQ(sink.lines.size(), 4u);
}

TEST_F(WindowLogicTest, AddPutsTheNewSolverOnTheSelectedLine) {
  addSolver(2);
  ASSERT_EQ(sink.lines.size(), 5u);
  EXPECT_EQ(cp1250ToUtf8(sink.lines[2].substr(5, 7)), " _nový_");
  EXPECT_EQ(LineName(3).substr(0, 2), "C ");
  EXPECT_EQ(semester->currentIndex, 2);
  EXPECT_EQ(sink.panels[0], "Riešitelia: 5");
  // At the first line too.
  addSolver(0);
  EXPECT_EQ(semester->solvers.size(), 6u);
  EXPECT_EQ(semester->solvers[1].surname(), "A");
}

TEST_F(WindowLogicTest, DeleteOfTheLastLineShrinksTheList) {
  dialogs.yesNoAnswers = {true};
  deleteSolver(dialogs, 3);
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Zmazať riešiteľa X D?"});
  ASSERT_EQ(sink.lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LineName(i).substr(0, 1), std::string(1, static_cast<char>('A' + i)));
  EXPECT_EQ(sink.panels[0], "Riešitelia: 3");
  EXPECT_EQ(semester->currentIndex, 3);  // one past the end now
}

TEST_F(WindowLogicTest, AddAndDeleteNeedASelectedLineAndDatabaseOrder) {
  struct Case {
    bool byPoints;
    int32_t line;
  };
  for (const Case& c : {Case{false, -1}, Case{true, 1}}) {
    chooseOrder(c.byPoints ? 1 : 0);
    addSolver(c.line);
    deleteSolver(dialogs, c.line);  // asks nothing
    EXPECT_EQ(semester->solvers.size(), 4u);
    EXPECT_EQ(sink.lines.size(), 4u);
  }
  EXPECT_EQ(sink.status, (std::vector<std::string>{"Vyberte riadok, na ktorý sa má nový riešiteľ pridať.",
                                                   "Pridať riešiteľa možno len v zozname zoradenom podľa mena."}));
  EXPECT_EQ(sink.changed, -1);
}

TEST_F(WindowLogicTest, DeleteAnsweredNoKeepsTheSolver) {
  dialogs.yesNoAnswers = {false};
  deleteSolver(dialogs, 1);
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Zmazať riešiteľa X B?"});
  EXPECT_EQ(semester->solvers.size(), 4u);
  EXPECT_EQ(sink.lines.size(), 4u);
  EXPECT_FALSE(appState().changed);
}

// A semester of nobody takes its first solver without a line selected.
TEST_F(WindowLogicTest, AddIntoAnEmptySemesterAddsTheFirstSolver) {
  dialogs.yesNoAnswers = {true, true, true, true};
  for (int32_t line = 3; line >= 0; --line) deleteSolver(dialogs, line);
  ASSERT_TRUE(semester->solvers.empty());
  ASSERT_TRUE(sink.lines.empty());
  addSolver(-1);
  ASSERT_EQ(semester->solvers.size(), 1u);
  EXPECT_EQ(cp1250ToUtf8(semester->solvers[0].firstName()), "_nový_");
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.panels[0], "Riešitelia: 1");
  EXPECT_EQ(semester->currentIndex, 0);
  EXPECT_TRUE(sink.status.empty());
}

TEST_F(WindowLogicTest, DatabaseStartsAtTheSelectedSolverOrAtDialogIndex) {
  appState().dialogIndex = 2;
  EXPECT_EQ(databaseCommand(-1), Opens::SolverDatabase);
  EXPECT_EQ(appState().dialogIndex, 2);
  EXPECT_EQ(databaseCommand(1), Opens::SolverDatabase);
  EXPECT_EQ(appState().dialogIndex, 1);
  solverDatabaseClosed();
  EXPECT_EQ(appState().dialogIndex, 0);
}

TEST_F(WindowLogicTest, MousePressesTakeTheFirstCaseThatApplies) {
  struct Case {
    const char* what;
    ListPress press;
    Opens opens;
    int32_t curIndex;  // after the press; the current solver was 1
    int32_t dialogIndex;
  };
  const Case cases[] = {
      {"plain left", {false, true, false, false}, Opens::Nothing, 1, 0},
      {"middle", {false, false, false, false}, Opens::Nothing, 1, 0},
      {"right, even with Alt and a double click", {true, false, true, true}, Opens::PointsEntry, 3, 3},
      {"double click", {false, true, true, false}, Opens::SolverDatabase, 3, 3},
      {"double click with Alt", {false, true, true, true}, Opens::SolverDatabase, 3, 3},
      {"Alt and left", {false, true, false, true}, Opens::Nothing, 3, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(selectCurrent(1));
    appState().dialogIndex = 0;
    EXPECT_EQ(listMouseDown(c.press, 3), c.opens) << c.what;
    EXPECT_EQ(semester->currentIndex, c.curIndex) << c.what;
    EXPECT_EQ(appState().dialogIndex, c.dialogIndex) << c.what;
  }
}

// The right button opens the points of the line under the pointer, which
// the list has selected, not of the solver made current before.
TEST_F(WindowLogicTest, RightButtonMakesTheLineUnderThePointerCurrent) {
  chooseOrder(1);  // by points: D, B, C, A
  ASSERT_TRUE(selectCurrent(0));
  EXPECT_EQ(listMouseDown({true, false, false, false}, 2), Opens::PointsEntry);
  EXPECT_EQ(semester->currentIndex, 2);
  EXPECT_EQ(semester->currentLine, 2);
  EXPECT_EQ(appState().dialogIndex, 2);
}

TEST_F(WindowLogicTest, RightButtonWithNoCurrentSolverOpensNothing) {
  dialogs.yesNoAnswers = {true};
  deleteSolver(dialogs, 3);  // currentIndex is now one past the end
  appState().dialogIndex = 1;
  EXPECT_EQ(listMouseDown({true, false, false, false}, -1), Opens::Nothing);  // below the lines
  EXPECT_EQ(appState().dialogIndex, 1);
  semester->clear();
  semester->currentIndex = 0;
  EXPECT_EQ(listMouseDown({true, false, false, false}, -1), Opens::Nothing);
}

TEST_F(WindowLogicTest, EnterOpensThePointsEntryOnlyForASelectedLine) {
  EXPECT_EQ(enterInList(-1), Opens::Nothing);
  EXPECT_EQ(enterInList(2), Opens::PointsEntry);
  EXPECT_EQ(semester->currentIndex, 2);
}
