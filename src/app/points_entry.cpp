#include "app/points_entry.h"

#include <algorithm>

#include "app/state.h"
#include "records/cp1250.h"
#include "scoring/series_score.h"

std::optional<int32_t> typedPoints(std::string_view text) {
  if (text == "-") return -1;
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return std::nullopt;
}

PointsEntryContents pointsEntryContents(int32_t index) {
  static const std::string series = win1250(". séria:");
  PointsEntryContents contents;
  contents.seriesLabel = std::to_string(appState().series) + series;
  const Solver* solver = solverAt(index);
  if (!solver) return contents;
  contents.hasSolver = true;
  contents.caption = dialogTitle(*solver, appState().schools);
  for (int problem = 1; problem <= kProblems; ++problem)
    contents.points[static_cast<size_t>(problem - 1)] = solver->pointsText(appState().series, problem);
  return contents;
}

void storeTypedPoints(Solver& solver, int problem, std::string_view text) {
  solver.cell(appState().series, problem) = typedPoints(text).value_or(-1);
}

namespace {

// The solver's line is where the last Refresh put it. That is currentLine as
// long as the order has not changed since the solver was chosen; after a
// new order the line at currentLine shows somebody else, whom it must not
// overwrite.
void RewriteLineOf(Semester& semester, const Solver& solver) {
  const auto& view = semester.view;
  const auto line = static_cast<size_t>(semester.currentLine);
  if (semester.currentLine >= 0 && line < view.size() && view[line] == &solver) {
    setLine(semester.currentLine, listLineOf(solver));
    return;
  }
  const auto found = std::find(view.begin(), view.end(), &solver);
  if (found == view.end()) {
    redisplay(semester);
    return;
  }
  setLine(static_cast<int32_t>(found - view.begin()), listLineOf(solver));
}

}  // namespace

void confirmPoints(int32_t index, const PointsTexts& typed, const PointsTexts& shown) {
  Solver* solver = solverAt(index);
  if (!solver) return;
  const int32_t series = appState().series;
  const int32_t before = solver->seriesScore(series);
  const ScoreGrid scoresBefore = solver->scores;
  for (int problem = 1; problem <= kProblems; ++problem) {
    const auto i = static_cast<size_t>(problem - 1);
    if (typed[i] != shown[i]) storeTypedPoints(*solver, problem, typed[i]);
  }
  recalculateSeries(*solver, series);
  if (solver->scores != scoresBefore) setChanged(true);
  Semester& semester = *appState().semester;
  if (appState().byPoints && solver->seriesScore(series) != before)
    redisplay(semester);
  else
    RewriteLineOf(semester, *solver);
}
