#include "app/problem_points.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"

// Database order A, B, C with running totals 5, 9, 7; problem 3 of series
// 2 is being entered.
class ProblemGridTest : public CoreTest {
 protected:
  Semester* semester = nullptr;

  void SetUp() override {
    CoreTest::SetUp();
    session.schools = {makeSchool("GAB")};
    session.semester = std::make_unique<Semester>();
    semester = session.semester.get();
    for (auto [name, total] : {std::pair{"A", 5}, {"B", 9}, {"C", 7}}) {
      semester->solvers.push_back(makeSolver(name, total));
      semester->solvers.back().setNickname(std::string("nick") + name);
    }
    session.view.series = 2;
    session.problem = 3;
    semester->solvers[1].cell(2, 3) = 12;
  }

  Solver& solver(size_t i) { return semester->solvers[i]; }
};

TEST_F(ProblemGridTest, RowsFollowTheDatabaseOrderWithThePointsOfTheProblem) {
  commands.chooseOrder(1);  // the list shows B, C, A
  std::vector<GridRow> rows = gridRows(session);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "A X");
  EXPECT_EQ(rows[1].name, "B X");
  EXPECT_EQ(rows[0].points, "-");
  EXPECT_EQ(rows[1].points, "12");
  EXPECT_EQ(cp1250ToUtf8(gridCaption(session)), "Body za 3. úlohu 2. série: ");

  commands.chooseIdentification(1);
  rows = gridRows(session);
  EXPECT_EQ(rows[2].name, "nickC");
}

// Two solvers of the same name are told apart by their schools; the
// dotted mark stays on the code, and an index beyond the school database
// gives no code.
TEST_F(ProblemGridTest, EachRowCarriesTheCodeOfItsSchool) {
  session.schools = {makeSchool("GAB"), makeSchool(".GJH")};
  solver(0).setSurname(solver(1).surname());
  solver(1).schoolIndex = 1;
  solver(2).schoolIndex = 2;
  const std::vector<GridRow> rows = gridRows(session);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, rows[1].name);
  EXPECT_EQ(rows[0].school, "GAB");
  EXPECT_EQ(rows[1].school, ".GJH");
  EXPECT_EQ(rows[2].school, "");
}

// What is stored at each keystroke of typing into a cell, and what the
// cell shows once its editing has ended.
TEST_F(ProblemGridTest, EachKeystrokeStoresADigitOrADashAndNothingElse) {
  struct Step {
    const char* text;
    bool stored;
    const char* shownAfterwards;
  };
  const Step steps[] = {
      {"1", true, "1"},  {"12", false, "1"}, {"", false, "1"}, {"a", false, "1"},
      {" ", false, "1"}, {"-", true, "-"},   {"7", true, "7"}, {"-1", false, "7"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(setGridPoints(session, 0, step.text), step.stored) << '"' << step.text << '"';
    EXPECT_EQ(gridPointsText(session, 0), step.shownAfterwards) << '"' << step.text << '"';
  }
  EXPECT_EQ(solver(0).cell(2, 3), 7);
  EXPECT_EQ(solver(0).cell(1, 3), -1);
  EXPECT_EQ(solver(0).cell(2, 4), -1);
}

TEST_F(ProblemGridTest, AStoredValueRecomputesTheCurrentSeriesAtOnce) {
  ASSERT_TRUE(setGridPoints(session, 2, "8"));
  EXPECT_EQ(solver(2).seriesScore(2), 8);
  EXPECT_EQ(solver(2).runningTotal(2), 15);  // 7 after series 1
  EXPECT_EQ(solver(2).seriesScore(3), 0);
  EXPECT_EQ(solver(2).runningTotal(3), 15);  // the later series follow at once
  // Not stored: nothing is recomputed.
  solver(1).cell(2, 10) = 99;
  EXPECT_FALSE(setGridPoints(session, 1, "34"));
  EXPECT_EQ(solver(1).seriesScore(2), 99);
}

TEST_F(ProblemGridTest, ClosingRebuildsTheListInItsOrder) {
  commands.chooseOrder(1);
  ASSERT_TRUE(setGridPoints(session, 0, "9"));  // A: 5 + 9
  gridClosed(session);
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0].substr(0, 6), "  1. A");
  EXPECT_EQ(semester->view[0], &solver(0));
}

// Rows that name no solver (none at all, or the grid left over from a
// closed semester) and a problem not yet chosen store nothing and show
// nothing.
TEST_F(ProblemGridTest, NothingIsReadOrStoredWithoutASolverOrAProblem) {
  for (int32_t row : {-1, 3, 100}) {
    EXPECT_FALSE(setGridPoints(session, row, "5")) << row;
    EXPECT_EQ(gridPointsText(session, row), "") << row;
  }
  session.problem = 0;
  EXPECT_FALSE(setGridPoints(session, 0, "5"));
  EXPECT_EQ(gridRows(session)[0].points, "");
  session.problem = 3;

  semester->solvers.clear();
  EXPECT_TRUE(gridRows(session).empty());
  EXPECT_FALSE(setGridPoints(session, 0, "5"));
  session.semester.reset();
  EXPECT_TRUE(gridRows(session).empty());
  EXPECT_FALSE(setGridPoints(session, 0, "5"));
  gridClosed(session);
  EXPECT_TRUE(sink.lines.empty());
}
