#include "scoring/series_score.h"

#include <array>

int32_t countedPoints(const Solver& solver, int series, int problem) {
  int32_t v = solver.cell(series, problem);
  if (v == -1) v = 0;
  if (solver.grade >= 3 && problem <= 3) v = 0;
  if (solver.grade == 2 && problem == 1) v = 0;
  return v;
}

void recalculateSeries(Solver& solver, int series) {
  std::array<int32_t, kProblems> counted;
  for (int problem = 1; problem <= kProblems; ++problem)
    counted[static_cast<size_t>(problem - 1)] = countedPoints(solver, series, problem);
  // Insertion sort, descending; only the five largest matter.
  for (size_t i = 1; i < counted.size(); ++i) {
    const int32_t value = counted[i];
    size_t j = i;
    for (; j > 0 && counted[j - 1] < value; --j) counted[j] = counted[j - 1];
    counted[j] = value;
  }
  // Stored points from a file can be any 32-bit value; the sum wraps like
  // the 32-bit cells it goes into instead of overflowing.
  uint32_t sum = 0;
  for (size_t i = 0; i < 5; ++i) sum += static_cast<uint32_t>(counted[i]);
  solver.cell(series, kSeriesScoreColumn) = static_cast<int32_t>(sum);
  // Each running total builds on the one before, so the later series follow
  // with their own series scores as they stand.
  for (int later = series; later <= static_cast<int>(solver.scores.size()); ++later)
    solver.cell(later, kRunningTotalColumn) = static_cast<int32_t>(
        static_cast<uint32_t>(solver.seriesScore(later)) + static_cast<uint32_t>(solver.runningTotal(later - 1)));
}
