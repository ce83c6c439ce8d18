#include "app/window_logic.h"

#include <algorithm>

#include "reports/commands.h"
#include "state/state.h"

namespace {

// The list is in database order and a line is selected: the only state in
// which solvers may be added or deleted, since only then does the selected
// line say where in the database order the change goes.
bool MayChangeSolvers(int32_t selectedLine) { return !App().ByPoints && SelectCurrent(selectedLine); }

int32_t SolverCount() { return static_cast<int32_t>(App().CurSemester->Solvers.size()); }

}  // namespace

bool SelectCurrent(int32_t selectedLine) {
  Semester* semester = App().CurSemester.get();
  if (!semester || selectedLine < 0 || static_cast<size_t>(selectedLine) >= semester->View.size()) return false;
  const Riesitel* shown = semester->View[static_cast<size_t>(selectedLine)];
  const auto found = std::find_if(semester->Solvers.begin(), semester->Solvers.end(),
                                  [shown](const Riesitel& solver) { return &solver == shown; });
  if (found == semester->Solvers.end()) return false;
  semester->CurIndex = static_cast<int32_t>(found - semester->Solvers.begin());
  semester->CurLine = selectedLine;
  return true;
}

void ChooseSeries(int32_t item) {
  App().CurSeries = item + 1;
  RedisplayOpenSemester();
}

void ChooseOrder(int32_t item) {
  App().ByPoints = item == 1;
  RedisplayOpenSemester();
}

void ChooseIdentification(int32_t item) {
  App().ByNick = item == 1;
  RedisplayOpenSemester();
}

void ChooseProblem(int32_t item) { App().CurProblem = item + 1; }

void AddSolver(int32_t selectedLine) {
  if (!MayChangeSolvers(selectedLine)) return;
  Semester& semester = *App().CurSemester;
  semester.InsertNew();
  AddLine(semester.Solvers[static_cast<size_t>(semester.CurIndex)].ListLine(App().CurSeries));
  App().TheInfo.ShowSolvers(SolverCount());
  semester.Redisplay();
}

void DeleteSolver(int32_t selectedLine) {
  if (!MayChangeSolvers(selectedLine)) return;
  Semester& semester = *App().CurSemester;
  semester.DeleteCurrent();
  App().TheInfo.ShowSolvers(SolverCount());
  DeleteLine(SolverCount());
  semester.Redisplay();
}

Opens DatabaseCommand(int32_t selectedLine) {
  if (SelectCurrent(selectedLine)) App().DialogIndex = App().CurSemester->CurIndex;
  return Opens::SolverDatabase;
}

void SolverDatabaseClosed() { App().DialogIndex = 0; }

Opens ListMouseDown(const ListPress& press, int32_t selectedLine) {
  AppState& app = App();
  if (!app.CurSemester) return Opens::Nothing;
  if (press.rightButton) {
    // The points entry dialog shows the current solver; while CurIndex
    // names none (an empty semester, or the last solver just deleted) the
    // press does nothing at all.
    if (!SolverAt(app.CurSemester->CurIndex)) return Opens::Nothing;
    app.DialogIndex = app.CurSemester->CurIndex;
    return Opens::PointsEntry;
  }
  if (press.doubleClick) {
    SelectCurrent(selectedLine);
    app.DialogIndex = app.CurSemester->CurIndex;
    return Opens::SolverDatabase;
  }
  if (press.alt && press.leftButton && SelectCurrent(selectedLine)) ToggleMark();
  return Opens::Nothing;
}

Opens EnterInList(int32_t selectedLine) {
  if (SelectCurrent(selectedLine)) return Opens::PointsEntry;
  return Opens::Nothing;
}
