#include <gtest/gtest.h>

#include "scoring/series_score.h"

namespace {

Solver WithPoints(int grade, std::array<int32_t, 9> points, int series = 1) {
  Solver solver = Solver::blank();
  solver.grade = grade;
  for (int problem = 1; problem <= 9; ++problem) solver.cell(series, problem) = points[problem - 1];
  return solver;
}

}  // namespace

TEST(Scoring, SeriesScoreIsTheBestFiveAfterTheSchoolYearRules) {
  struct Case {
    int grade;
    std::array<int32_t, 9> points;
    int32_t expected;
  };
  const std::array<int32_t, 9> example{5, 3, -1, 9, 0, 7, -1, 2, 4};
  const std::array<int32_t, 9> eights{8, 8, 8, 1, 1, 1, 1, 1, 1};
  const Case cases[] = {
      {1, example, 28},
      {2, example, 25},
      {3, example, 22},
      {4, example, 22},
      {9, example, 22},
      {0, example, 28},  // a year below 2 keeps every problem
      {1, eights, 26},
      {2, eights, 19},
      {3, eights, 5},
      {9, eights, 5},
      {9, {7, 8, 9, -1, -1, -1, -1, -1, -1}, 0},  // year 9 counts as year 3 or more
      {2, {9, 8, 7, -1, -1, -1, -1, -1, -1}, 15},
      {1, {6, 0, 0, 0, 0, 0, 0, 0, 5}, 11},
      {1, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0},
      {1, {-5, 3, 3, 3, 3, 3, -1, -1, -1}, 15},  // other negatives pass on unchanged
      {1, {-5, -5, -5, -5, -5, -5, -5, -5, -1}, -20},
      {1, {12, 10, 9, 9, 9, 9, 9, 9, 9}, 49},
  };
  for (const auto& c : cases) {
    Solver solver = WithPoints(c.grade, c.points);
    recalculateSeries(solver, 1);
    EXPECT_EQ(solver.seriesScore(1), c.expected) << "grade " << c.grade << ", first point " << c.points[0];
    EXPECT_EQ(solver.runningTotal(1), c.expected);
  }
}

TEST(Scoring, CountedPointsFollowTheSchoolYear) {
  const Solver solver = WithPoints(2, {4, 4, 4, -1, 4, 4, 4, 4, 4});
  EXPECT_EQ(countedPoints(solver, 1, 1), 0);
  EXPECT_EQ(countedPoints(solver, 1, 2), 4);
  EXPECT_EQ(countedPoints(solver, 1, 4), 0);
  const Solver older = WithPoints(3, {4, 4, 4, 4, 4, 4, 4, 4, 4});
  EXPECT_EQ(countedPoints(older, 1, 3), 0);
  EXPECT_EQ(countedPoints(older, 1, 4), 4);
}

TEST(Scoring, RunningTotalsFollowTheSeriesBefore) {
  Solver solver = WithPoints(1, {5, 3, -1, 9, 0, 7, -1, 2, 4});
  recalculateSeries(solver, 1);
  recalculateSeries(solver, 2);
  EXPECT_EQ(solver.seriesScore(2), 0);
  EXPECT_EQ(solver.runningTotal(2), 28);

  // A later change of series 1 carries on into the running totals of
  // series 2 and 3; their series scores stay as stored, even one that the
  // points would not give.
  solver.cell(3, 10) = 77;
  solver.cell(3, 11) = 88;
  solver.cell(1, 1) = 9;
  recalculateSeries(solver, 1);
  EXPECT_EQ(solver.runningTotal(1), 32);
  EXPECT_EQ(solver.seriesScore(2), 0);
  EXPECT_EQ(solver.runningTotal(2), 32);
  EXPECT_EQ(solver.seriesScore(3), 77);
  EXPECT_EQ(solver.runningTotal(3), 109);
  // A change of the last series touches no other.
  solver.cell(3, 1) = 1;
  recalculateSeries(solver, 3);
  EXPECT_EQ(solver.runningTotal(1), 32);
  EXPECT_EQ(solver.runningTotal(2), 32);
  EXPECT_EQ(solver.runningTotal(3), 33);
}

TEST(Scoring, SumsOfSeriesBelowOneAreZero) {
  Solver solver = Solver::blank();
  solver.cell(1, 10) = 5;
  for (int series : {0, -3}) {
    EXPECT_EQ(solver.seriesScore(series), 0);
    EXPECT_EQ(solver.runningTotal(series), 0);
  }
}

TEST(Scoring, HugeStoredPointsDoNotOverflow) {
  Solver solver = WithPoints(1, {2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 0, 0, 0, 0});
  recalculateSeries(solver, 1);  // must not be undefined behaviour; the sanitizers would tell
  EXPECT_EQ(solver.seriesScore(1), 2147483643);
}
