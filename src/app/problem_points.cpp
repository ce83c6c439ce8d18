#include "app/problem_points.h"

#include "app/edits.h"
#include "app/points_entry.h"
#include "app/session.h"
#include "records/cp1250.h"

namespace {

// problem is 0 until a problem has been chosen; no cell stands for it.
bool problemChosen(const Session& session) { return session.problem >= 1 && session.problem <= kProblems; }

std::string pointsOf(const Session& session, const Solver& solver) {
  return problemChosen(session) ? solver.pointsText(session.view.series, session.problem) : std::string();
}

}  // namespace

std::string gridCaption(const Session& session) {
  static const std::string kProblemText = win1250(". úlohu ");
  static const std::string kSeriesText = win1250(". série: ");
  return "Body za " + std::to_string(session.problem) + kProblemText + std::to_string(session.view.series) +
         kSeriesText;
}

std::vector<GridRow> gridRows(const Session& session) {
  std::vector<GridRow> rows;
  const Semester* semester = session.semester.get();
  if (!semester) return rows;
  rows.reserve(semester->solvers.size());
  for (const Solver& solver : semester->solvers) {
    const School* school = schoolAt(session.schools, solver.schoolIndex);
    rows.push_back({solver.displayName(session.view.byNickname), school ? std::string(school->code()) : std::string(),
                    pointsOf(session, solver)});
  }
  return rows;
}

std::string gridPointsText(const Session& session, int32_t row) {
  const Solver* solver = session.solverAt(row);
  return solver ? pointsOf(session, *solver) : std::string();
}

bool setGridPoints(Session& session, int32_t row, std::string_view text) {
  const Solver* solver = session.solverAt(row);
  const auto points = typedPoints(text);
  if (!solver || !points || !problemChosen(session)) return false;
  const int32_t series = session.view.series;
  const int32_t before = solver->cell(series, session.problem);
  if (*points == before) {
    // The same value typed again changes nothing, but the series is still
    // recomputed, as the grid always did; a score the file held wrong
    // becomes a change to save.
    const ScoreGrid scoresBefore = solver->scores;
    session.settle({EditScope::Kind::Points, row, series}, Session::Show::Later);
    if (solver->scores != scoresBefore) {
      // No point of the history holds what the file holds any more.
      session.history.forgetSavePoint();
      session.setChanged(true);
    }
    return true;
  }
  session.perform(std::make_unique<GridCellEdit>(session, row, series, session.problem, before, *points),
                  Session::Show::Later);
  return true;
}

void gridClosed(Session& session) { session.redisplay(); }
