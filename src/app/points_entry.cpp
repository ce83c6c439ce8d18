#include "app/points_entry.h"

#include "app/edits.h"
#include "app/session.h"
#include "records/cp1250.h"

std::optional<int32_t> typedPoints(std::string_view text) {
  if (text == "-") return -1;
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return std::nullopt;
}

int32_t storedPoints(std::string_view text) { return typedPoints(text).value_or(-1); }

PointsEntryContents pointsEntryContents(const Session& session, int32_t index) {
  static const std::string kSeriesText = win1250(". séria:");
  PointsEntryContents contents;
  contents.seriesLabel = std::to_string(session.view.series) + kSeriesText;
  const Solver* solver = session.solverAt(index);
  if (!solver) return contents;
  contents.hasSolver = true;
  contents.caption = dialogTitle(*solver, session.schools);
  for (int problem = 1; problem <= kProblems; ++problem)
    contents.points[static_cast<size_t>(problem - 1)] = solver->pointsText(session.view.series, problem);
  return contents;
}

void confirmPoints(Session& session, int32_t solver, int32_t series, const PointsTexts& typed,
                   const PointsTexts& shown) {
  const Solver* stored = session.solverAt(solver);
  if (!stored || series < 1 || series > kSeries) return;
  const PointsEdit::Points before = PointsEdit::pointsOf(*stored, series);
  PointsEdit::Points after = before;
  for (size_t i = 0; i < after.size(); ++i)
    if (typed[i] != shown[i]) after[i] = storedPoints(typed[i]);
  if (after != before) {
    session.perform(std::make_unique<PointsEdit>(session, solver, series, before, after));
    return;
  }
  // Nothing typed changed: the series is still recomputed and shown, and a
  // score the file held wrong is put right, which is a change to save.
  const ScoreGrid scoresBefore = stored->scores;
  session.settle({EditScope::Kind::Points, solver, series});
  if (stored->scores != scoresBefore) {
    // No point of the history holds what the file holds any more.
    session.history.forgetSavePoint();
    session.setChanged(true);
  }
}
