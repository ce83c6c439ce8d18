#include "app/problem_grid.h"

#include <gtest/gtest.h>

#include "app/window_logic.h"
#include "records/cp1250.h"
#include "state/state.h"
#include "support/builders.h"
#include "support/recording_sink.h"

// Database order A, B, C with running totals 5, 9, 7; problem 3 of series
// 2 is being entered.
class ProblemGridTest : public CoreTest {
 protected:
  Semester* semester = nullptr;

  void SetUp() override {
    CoreTest::SetUp();
    App().Schools = {MakeSchool("GAB")};
    App().CurSemester = std::make_unique<Semester>();
    semester = App().CurSemester.get();
    for (auto [name, total] : {std::pair{"A", 5}, {"B", 9}, {"C", 7}}) {
      semester->Solvers.push_back(MakeSolver(name, total));
      semester->Solvers.back().Nickname = std::string("nick") + name;
    }
    App().CurSeries = 2;
    App().CurProblem = 3;
    semester->Solvers[1].Cell(2, 3) = 12;
  }

  Riesitel& Solver(size_t i) { return semester->Solvers[i]; }
};

TEST_F(ProblemGridTest, RowsFollowTheDatabaseOrderWithThePointsOfTheProblem) {
  ChooseOrder(1);  // the list shows B, C, A
  std::vector<GridRow> rows = GridRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "A X");
  EXPECT_EQ(rows[1].name, "B X");
  EXPECT_EQ(rows[0].points, "-");
  EXPECT_EQ(rows[1].points, "12");
  EXPECT_EQ(Cp1250ToUtf8(GridCaption()), "Body za 3. úlohu: ");

  ChooseIdentification(1);
  rows = GridRows();
  EXPECT_EQ(rows[2].name, "nickC");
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
      {"1", true, "1"},  {"12", false, "1"}, {"", false, "1"},  {"a", false, "1"},
      {" ", false, "1"}, {"-", true, "-"},   {"7", true, "7"},  {"-1", false, "7"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(SetGridPoints(0, step.text), step.stored) << '"' << step.text << '"';
    EXPECT_EQ(GridPointsText(0), step.shownAfterwards) << '"' << step.text << '"';
  }
  EXPECT_EQ(Solver(0).Cell(2, 3), 7);
  EXPECT_EQ(Solver(0).Cell(1, 3), -1);
  EXPECT_EQ(Solver(0).Cell(2, 4), -1);
}

TEST_F(ProblemGridTest, AStoredValueRecomputesTheCurrentSeriesAtOnce) {
  ASSERT_TRUE(SetGridPoints(2, "8"));
  EXPECT_EQ(Solver(2).SeriesScore(2), 8);
  EXPECT_EQ(Solver(2).TotalScore(2), 15);  // 7 after series 1
  EXPECT_EQ(Solver(2).TotalScore(3), 7);   // later series wait for their own entry
  // Not stored: nothing is recomputed.
  Solver(1).Cell(2, 10) = 99;
  EXPECT_FALSE(SetGridPoints(1, "34"));
  EXPECT_EQ(Solver(1).SeriesScore(2), 99);
}

TEST_F(ProblemGridTest, ClosingRebuildsTheListInItsOrder) {
  ChooseOrder(1);
  ASSERT_TRUE(SetGridPoints(0, "9"));  // A: 5 + 9
  GridClosed();
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0].substr(0, 6), "  1. A");
  EXPECT_EQ(semester->View[0], &Solver(0));
}

// Rows that name no solver (none at all, or the grid left over from a
// closed semester) and a problem not yet chosen store nothing and show
// nothing.
TEST_F(ProblemGridTest, NothingIsReadOrStoredWithoutASolverOrAProblem) {
  for (int32_t row : {-1, 3, 100}) {
    EXPECT_FALSE(SetGridPoints(row, "5")) << row;
    EXPECT_EQ(GridPointsText(row), "") << row;
  }
  App().CurProblem = 0;
  EXPECT_FALSE(SetGridPoints(0, "5"));
  EXPECT_EQ(GridRows()[0].points, "");
  App().CurProblem = 3;

  semester->Solvers.clear();
  EXPECT_TRUE(GridRows().empty());
  EXPECT_FALSE(SetGridPoints(0, "5"));
  App().CurSemester.reset();
  EXPECT_TRUE(GridRows().empty());
  EXPECT_FALSE(SetGridPoints(0, "5"));
  GridClosed();
  EXPECT_TRUE(sink.lines.empty());
}
