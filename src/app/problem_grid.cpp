/*
 * Backs a grid of all solvers' points for the currently chosen series and problem. Rows follow the
 * order of the open semester's solvers, and a typed value goes straight into the solver's cell,
 * after which that series is recalculated. The main display is refreshed only on closing.
 */
#include "app/problem_grid.h"

#include "app/points_entry.h"
#include "records/cp1250.h"
#include "state/state.h"

namespace {

// CurProblem is 0 until a problem has been chosen; no cell stands for it.
bool ProblemChosen() { return App().CurProblem >= 1 && App().CurProblem <= kProblems; }

std::string PointsOf(const Riesitel& solver) {
  return ProblemChosen() ? solver.PointsText(App().CurSeries, App().CurProblem) : std::string();
}

}  // namespace

std::string GridCaption() {
  static const std::string tail = Win1250(". úlohu: ");
  return "Body za " + std::to_string(App().CurProblem) + tail;
}

std::vector<GridRow> GridRows() {
  std::vector<GridRow> rows;
  const Semester* semester = App().CurSemester.get();
  if (!semester) return rows;
  rows.reserve(semester->Solvers.size());
  for (const Riesitel& solver : semester->Solvers)
    rows.push_back({solver.DisplayName(), PointsOf(solver)});
  return rows;
}

std::string GridPointsText(int32_t row) {
  const Riesitel* solver = SolverAt(row);
  return solver ? PointsOf(*solver) : std::string();
}

// All three conditions are tested before the cell is touched, so a refused text leaves the old
// points standing. "-" stores -1, "7" stores 7, and "12" is refused.
bool SetGridPoints(int32_t row, std::string_view text) {
  Riesitel* solver = SolverAt(row);
  const auto points = TypedPoints(text);
  if (!solver || !points || !ProblemChosen()) return false;
  solver->Cell(App().CurSeries, App().CurProblem) = *points;
  solver->Recalc(App().CurSeries);
  return true;
}

void GridClosed() { RedisplayOpenSemester(); }
