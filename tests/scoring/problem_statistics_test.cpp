#include <gtest/gtest.h>

#include "scoring/problem_statistics.h"

namespace {

// A semester whose solvers hold these points in problem 1 of series 2, and
// 4 points in every other problem of that series (and nothing elsewhere),
// so that a mix-up of problems or series shows.
Semester WithProblemOne(std::initializer_list<int32_t> points) {
  Semester semester;
  for (const int32_t value : points) {
    Solver solver = Solver::blank();
    solver.cell(2, 1) = value;
    for (int problem = 2; problem <= kProblems; ++problem) solver.cell(2, problem) = 4;
    semester.solvers.push_back(solver);
  }
  return semester;
}

struct Case {
  const char* what;
  std::initializer_list<int32_t> points;
  int32_t handedIn;
  int32_t solvedFully;
  std::optional<double> average;
  std::array<int32_t, 10> distribution;
  int32_t outOfRange;
};

TEST(ProblemStatistics, CountsAveragesAndDistributesTheCellsHandedIn) {
  const Case cases[] = {
      {"empty semester", {}, 0, 0, std::nullopt, {}, 0},
      {"nothing handed in", {-1, -1, -1}, 0, 0, std::nullopt, {}, 0},
      {"mixed, '-' apart from 0", {9, 0, -1, 4, 9, 3}, 5, 2, 5.0, {1, 0, 0, 1, 1, 0, 0, 0, 0, 2}, 0},
      // Values a file may hold outside 0..9 count as handed in and with
      // their value in the average, but in no bar and not as fully solved.
      {"over 9 and negative", {10, 12, 9, -5}, 4, 1, 6.5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 3},
      {"a single zero", {0}, 1, 0, 0.0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Semester semester = WithProblemOne(c.points);
    const auto statistics = problemStatistics(semester, 2);
    const ProblemStatistics& first = statistics[0];
    EXPECT_EQ(first.handedIn, c.handedIn);
    EXPECT_EQ(first.solvedFully, c.solvedFully);
    EXPECT_EQ(first.average(), c.average);
    EXPECT_EQ(first.distribution, c.distribution);
    EXPECT_EQ(first.outOfRange, c.outOfRange);
    for (int problem = 2; problem <= kProblems; ++problem) {
      const ProblemStatistics& other = statistics[static_cast<size_t>(problem - 1)];
      const auto solvers = static_cast<int32_t>(c.points.size());
      EXPECT_EQ(other.handedIn, solvers) << "problem " << problem;
      EXPECT_EQ(other.distribution[4], solvers) << "problem " << problem;
      EXPECT_EQ(other.solvedFully, 0) << "problem " << problem;
    }
    // The other series hold nothing.
    for (const int series : {1, 3})
      for (const ProblemStatistics& other : problemStatistics(semester, series)) EXPECT_EQ(other.handedIn, 0);
  }
}

// The sum does not overflow where 32 bits would: many solvers with the
// largest value a file can hold.
TEST(ProblemStatistics, AverageOfHugeValuesDoesNotOverflow) {
  const Semester semester = WithProblemOne({INT32_MAX, INT32_MAX, INT32_MAX});
  EXPECT_EQ(problemStatistics(semester, 2)[0].average(), static_cast<double>(INT32_MAX));
}

}  // namespace
