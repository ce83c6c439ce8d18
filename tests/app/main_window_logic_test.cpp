/*
 * Drives the main window's commands on four solvers and checks the session's state, the solvers
 * themselves, and the lines, panels and messages that a recording display received. Scripted
 * dialogs supply the yes/no answers and record the questions asked. The fixture shows the list
 * once in database order, so at first a line number equals a database index; ordering by points
 * separates the two, and some tests depend on that difference. Lines and indices count from 0, and
 * -1 stands for no selected line.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/strict_dialogs.h"

namespace {

// Database order A, B, C, D with running totals 5, 9, 7, 9.
std::unique_ptr<Semester> FourSolvers() {
  auto semester = std::make_unique<Semester>();
  // B and D tie at 9 so that a shared place can be tested. By points D comes before B, although B
  // stands earlier in the database.
  for (auto [name, total] : {std::pair{"A", 5}, {"B", 9}, {"C", 7}, {"D", 9}})
    semester->solvers.push_back(makeSolver(name, total));
  return semester;
}

}  // namespace

class WindowLogicTest : public CoreTest {
 protected:
  // A plain pointer into the semester that session owns. It dangles once session.semester is reset
  // or replaced, so a test that does this must not use it afterwards.
  Semester* semester = nullptr;

  void SetUp() override {
    CoreTest::SetUp();
    session.schools = {makeSchool("GAB"), makeSchool(".ZS")};
    session.semester = FourSolvers();
    semester = session.semester.get();
    // Fills semester->view and sink.lines, which the two helpers below read, so it has to follow
    // the assignment of the semester.
    session.redisplay();
  }
  std::string surname(int32_t line) const { return std::string(semester->view[static_cast<size_t>(line)]->surname()); }
  // Skips the five characters of the place number, as in "  1. ", and takes up to ten of what
  // follows.
  std::string LineName(size_t line) const { return sink.lines[line].substr(5, 10); }
};

TEST_F(WindowLogicTest, SelectCurrentFindsTheSolverOfTheLineInDatabaseOrder) {
  commands.chooseOrder(1);  // by points: D, B, C, A
  ASSERT_EQ(surname(0), "D");
  ASSERT_TRUE(commands.selectCurrent(3));
  EXPECT_EQ(session.currentIndex, 0);
  EXPECT_EQ(session.currentLine, 3);
  ASSERT_TRUE(commands.selectCurrent(0));
  EXPECT_EQ(session.currentIndex, 3);
  // No line, or a line past the list: nothing changes.
  for (int32_t line : {-1, 4, 1000}) {
    EXPECT_FALSE(commands.selectCurrent(line)) << line;
    EXPECT_EQ(session.currentIndex, 3);
    EXPECT_EQ(session.currentLine, 0);
  }
}

TEST_F(WindowLogicTest, TheChoicesSetTheStateAndRedisplay) {
  commands.chooseSeries(2);
  commands.chooseOrder(1);
  commands.chooseIdentification(1);
  // The commands take an item's position from 0 while the session counts from 1: choosing 2 gives
  // series 3, and choosing 8 below gives problem 9.
  EXPECT_EQ(session.view.series, 3);
  EXPECT_TRUE(session.view.byPoints);
  EXPECT_TRUE(session.view.byNickname);
  EXPECT_EQ(sink.lines[0].substr(0, 6), "  1.  ");  // nickname empty, shared first place
  EXPECT_EQ(sink.lines[1].substr(0, 6), "  1.  ");
  commands.chooseOrder(0);
  // In database order the number is the line's position: B shows 2 here, although its 9 points
  // share the first place by points.
  EXPECT_EQ(sink.lines[1].substr(0, 4), "  2.");
  commands.chooseProblem(8);
  EXPECT_EQ(session.problem, 9);
}

TEST_F(WindowLogicTest, ChoicesWithoutASemesterOnlySetTheState) {
  session.semester.reset();
  commands.chooseSeries(1);
  commands.chooseOrder(1);
  commands.chooseIdentification(1);
  EXPECT_EQ(session.view.series, 2);
  // These are the four lines SetUp showed: without a semester the choices neither redraw nor clear
  // the list.
  EXPECT_EQ(sink.lines.size(), 4u);
}

TEST_F(WindowLogicTest, AddPutsTheNewSolverOnTheSelectedLine) {
  commands.addSolver(2);
  ASSERT_EQ(sink.lines.size(), 5u);
  // The new solver has no surname, so the text begins with the separating space. CP1250 uses one
  // byte for a letter, so 7 bytes hold the space and the six characters of the name.
  EXPECT_EQ(cp1250ToUtf8(sink.lines[2].substr(5, 7)), " _nový_");
  EXPECT_EQ(LineName(3).substr(0, 2), "C ");
  EXPECT_EQ(session.currentIndex, 2);
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia: 5");
  // At the first line too.
  commands.addSolver(0);
  EXPECT_EQ(semester->solvers.size(), 6u);
  EXPECT_EQ(semester->solvers[1].surname(), "A");
}

TEST_F(WindowLogicTest, DeleteOfTheLastLineShrinksTheList) {
  dialogs.yesNoAnswers = {true};
  commands.deleteSolver(3);
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Zmazať riešiteľa X D?"});
  ASSERT_EQ(sink.lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(LineName(i).substr(0, 1), std::string(1, static_cast<char>('A' + i)));
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia: 3");
  EXPECT_EQ(session.currentIndex, 3);  // one past the end now
}

TEST_F(WindowLogicTest, AddAndDeleteNeedASelectedLineAndDatabaseOrder) {
  struct Case {
    bool byPoints;
    int32_t line;
  };
  // First database order without a line, then a line but ordered by points: each case lacks one of
  // the two conditions.
  for (const Case& c : {Case{false, -1}, Case{true, 1}}) {
    commands.chooseOrder(c.byPoints ? 1 : 0);
    commands.addSolver(c.line);
    commands.deleteSolver(c.line);  // asks nothing
    EXPECT_EQ(semester->solvers.size(), 4u);
    EXPECT_EQ(sink.lines.size(), 4u);
  }
  // One message from each addSolver call; the refused deletes add none.
  EXPECT_EQ(sink.status, (std::vector<std::string>{"Vyberte riadok, na ktorý sa má nový riešiteľ pridať.",
                                                   "Pridať riešiteľa možno len v zozname zoradenom podľa mena."}));
  EXPECT_EQ(sink.changed, -1);
}

TEST_F(WindowLogicTest, DeleteAnsweredNoKeepsTheSolver) {
  dialogs.yesNoAnswers = {false};
  commands.deleteSolver(1);
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Zmazať riešiteľa X B?"});
  EXPECT_EQ(semester->solvers.size(), 4u);
  EXPECT_EQ(sink.lines.size(), 4u);
  EXPECT_FALSE(session.file.changed);
}

// A semester of nobody takes its first solver without a line selected.
TEST_F(WindowLogicTest, AddIntoAnEmptySemesterAddsTheFirstSolver) {
  dialogs.yesNoAnswers = {true, true, true, true};
  // Goes from the last line up so that each number still names an existing line after the deletes
  // before it. Each delete uses one of the four answers.
  for (int32_t line = 3; line >= 0; --line) commands.deleteSolver(line);
  ASSERT_TRUE(semester->solvers.empty());
  ASSERT_TRUE(sink.lines.empty());
  // With solvers in the list -1 is refused, but an empty list has no line that could be selected.
  commands.addSolver(-1);
  ASSERT_EQ(semester->solvers.size(), 1u);
  EXPECT_EQ(cp1250ToUtf8(semester->solvers[0].firstName()), "_nový_");
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia: 1");
  EXPECT_EQ(session.currentIndex, 0);
  EXPECT_TRUE(sink.status.empty());
}

TEST_F(WindowLogicTest, DatabaseStartsAtTheSelectedSolverOrAtDialogIndex) {
  session.dialogIndex = 2;
  // Without a line the index already in dialogIndex is used; a real line replaces it, and closing
  // the database sets it back to 0.
  EXPECT_EQ(commands.openSolverDatabase(-1), (Opening{Opens::SolverDatabase, 2}));
  EXPECT_EQ(session.dialogIndex, 2);
  EXPECT_EQ(commands.openSolverDatabase(1), (Opening{Opens::SolverDatabase, 1}));
  EXPECT_EQ(session.dialogIndex, 1);
  commands.solverDatabaseClosed();
  EXPECT_EQ(session.dialogIndex, 0);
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
    // Solver 1 and dialogIndex 0 are set anew for each case; otherwise a 3 left by an earlier case
    // could pass for this one's result.
    ASSERT_TRUE(commands.selectCurrent(1));
    session.dialogIndex = 0;
    const Opening opening = commands.listMouseDown(c.press, 3);
    EXPECT_EQ(opening.window, c.opens) << c.what;
    if (c.opens != Opens::Nothing) {
      EXPECT_EQ(opening.solver, 3) << c.what;
    }
    EXPECT_EQ(session.currentIndex, c.curIndex) << c.what;
    EXPECT_EQ(session.dialogIndex, c.dialogIndex) << c.what;
  }
}

// The right button opens the points of the line under the pointer, which
// the list has selected, not of the solver made current before.
TEST_F(WindowLogicTest, RightButtonMakesTheLineUnderThePointerCurrent) {
  commands.chooseOrder(1);  // by points: D, B, C, A
  ASSERT_TRUE(commands.selectCurrent(0));
  EXPECT_EQ(commands.listMouseDown({true, false, false, false}, 2), (Opening{Opens::PointsEntry, 2}));
  EXPECT_EQ(session.currentIndex, 2);
  EXPECT_EQ(session.currentLine, 2);
  EXPECT_EQ(session.dialogIndex, 2);
}

TEST_F(WindowLogicTest, RightButtonWithNoCurrentSolverOpensNothing) {
  dialogs.yesNoAnswers = {true};
  commands.deleteSolver(3);  // currentIndex is now one past the end
  session.dialogIndex = 1;
  // There is no line, and currentIndex 3 lies past the three solvers left, so there is nobody to
  // open and dialogIndex keeps its 1.
  EXPECT_EQ(commands.listMouseDown({true, false, false, false}, -1), Opening{});  // below the lines
  EXPECT_EQ(session.dialogIndex, 1);
  semester->clear();
  // In an empty semester even index 0 is past the end.
  session.currentIndex = 0;
  EXPECT_EQ(commands.listMouseDown({true, false, false, false}, -1), Opening{});
}

TEST_F(WindowLogicTest, EnterOpensThePointsEntryOnlyForASelectedLine) {
  EXPECT_EQ(commands.openPointsEntry(-1), Opening{});
  EXPECT_EQ(commands.openPointsEntry(2), (Opening{Opens::PointsEntry, 2}));
  EXPECT_EQ(session.currentIndex, 2);
}
