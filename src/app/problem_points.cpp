#include "app/problem_points.h"

#include "app/points_entry.h"
#include "app/state.h"
#include "records/cp1250.h"
#include "scoring/series_score.h"

namespace {

// problem is 0 until a problem has been chosen; no cell stands for it.
bool ProblemChosen() { return appState().problem >= 1 && appState().problem <= kProblems; }

std::string PointsOf(const Solver& solver) {
  return ProblemChosen() ? solver.pointsText(appState().series, appState().problem) : std::string();
}

}  // namespace

std::string gridCaption() {
  static const std::string problem = win1250(". úlohu ");
  static const std::string series = win1250(". série: ");
  return "Body za " + std::to_string(appState().problem) + problem + std::to_string(appState().series) + series;
}

std::vector<GridRow> gridRows() {
  std::vector<GridRow> rows;
  const Semester* semester = appState().semester.get();
  if (!semester) return rows;
  rows.reserve(semester->solvers.size());
  for (const Solver& solver : semester->solvers) {
    const School* school = schoolAt(appState().schools, solver.schoolIndex);
    rows.push_back({solver.displayName(appState().byNickname), school ? std::string(school->code()) : std::string(),
                    PointsOf(solver)});
  }
  return rows;
}

std::string gridPointsText(int32_t row) {
  const Solver* solver = solverAt(row);
  return solver ? PointsOf(*solver) : std::string();
}

bool setGridPoints(int32_t row, std::string_view text) {
  Solver* solver = solverAt(row);
  const auto points = typedPoints(text);
  if (!solver || !points || !ProblemChosen()) return false;
  const ScoreGrid before = solver->scores;
  solver->cell(appState().series, appState().problem) = *points;
  recalculateSeries(*solver, appState().series);
  if (solver->scores != before) setChanged(true);
  return true;
}

void gridClosed() { redisplayOpenSemester(); }
