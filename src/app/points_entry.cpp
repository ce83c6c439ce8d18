#include "app/points_entry.h"

#include <algorithm>

#include "records/cp1250.h"
#include "state/state.h"

std::optional<int32_t> TypedPoints(std::string_view text) {
  if (text == "-") return -1;
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return std::nullopt;
}

PointsEntryContents ShowPos(int32_t index) {
  static const std::string series = Win1250(". séria:");
  PointsEntryContents contents;
  contents.seriesLabel = std::to_string(App().CurSeries) + series;
  const Riesitel* solver = SolverAt(index);
  if (!solver) return contents;
  contents.hasSolver = true;
  contents.caption = solver->DialogTitle();
  for (int problem = 1; problem <= kProblems; ++problem)
    contents.points[static_cast<size_t>(problem - 1)] = solver->PointsText(App().CurSeries, problem);
  return contents;
}

void Okay(Riesitel& solver, int problem, std::string_view text) {
  solver.Cell(App().CurSeries, problem) = TypedPoints(text).value_or(-1);
}

namespace {

// The solver's line is where the last Refresh put it. That is CurLine as
// long as the order has not changed since the solver was chosen; after a
// new order the line at CurLine shows somebody else, whom it must not
// overwrite.
void RewriteLineOf(Semester& semester, const Riesitel& solver) {
  const auto& view = semester.View;
  const auto line = static_cast<size_t>(semester.CurLine);
  if (semester.CurLine >= 0 && line < view.size() && view[line] == &solver) {
    SetLine(semester.CurLine, solver.ListLine(App().CurSeries));
    return;
  }
  const auto found = std::find(view.begin(), view.end(), &solver);
  if (found == view.end()) {
    semester.Redisplay();
    return;
  }
  SetLine(static_cast<int32_t>(found - view.begin()), solver.ListLine(App().CurSeries));
}

}  // namespace

void ConfirmPoints(int32_t index, const PointsTexts& typed, const PointsTexts& shown) {
  Riesitel* solver = SolverAt(index);
  if (!solver) return;
  const int32_t series = App().CurSeries;
  const int32_t before = solver->SeriesScore(series);
  for (int problem = 1; problem <= kProblems; ++problem) {
    const auto i = static_cast<size_t>(problem - 1);
    if (typed[i] != shown[i]) Okay(*solver, problem, typed[i]);
  }
  solver->Recalc(series);
  Semester& semester = *App().CurSemester;
  if (App().ByPoints && solver->SeriesScore(series) != before)
    semester.Redisplay();
  else
    RewriteLineOf(semester, *solver);
}
