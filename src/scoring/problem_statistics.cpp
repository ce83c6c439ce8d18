/*
 * Tallies the points of one series problem by problem in a single pass over the solvers, leaving
 * the average to be derived on request.
 */
#include "scoring/problem_statistics.h"

std::optional<double> ProblemStatistics::average() const {
  if (handedIn == 0) return std::nullopt;
  // The cast keeps the fraction: 13 points over 2 cells give 6.5, not 6.
  return static_cast<double>(pointsSum) / handedIn;
}

std::array<ProblemStatistics, kProblems> problemStatistics(const Semester& semester, int series) {
  std::array<ProblemStatistics, kProblems> statistics{};
  for (const Solver& solver : semester.solvers) {
    for (int problem = 1; problem <= kProblems; ++problem) {
      const int32_t points = solver.cell(series, problem);
      if (points == -1) continue;
      ProblemStatistics& of = statistics[static_cast<size_t>(problem - 1)];
      ++of.handedIn;
      of.pointsSum += points;
      if (points == 9) ++of.solvedFully;
      // The points serve directly as the array index, so this check also keeps the access within
      // its ten elements.
      if (points >= 0 && points <= 9)
        ++of.distribution[static_cast<size_t>(points)];
      else
        ++of.outOfRange;
    }
  }
  return statistics;
}
