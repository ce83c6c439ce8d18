#include "app/main_window_logic.h"

#include <algorithm>

#include "app/dialogs.h"
#include "app/menu_commands.h"
#include "app/state.h"
#include "records/cp1250.h"

namespace {

// The list is in database order and a line is selected: the only state in
// which solvers may be added or deleted, since only then does the selected
// line say where in the database order the change goes.
bool MayChangeSolvers(int32_t selectedLine) { return !appState().byPoints && selectCurrent(selectedLine); }

int32_t SolverCount() { return static_cast<int32_t>(appState().semester->solvers.size()); }

}  // namespace

bool selectCurrent(int32_t selectedLine) {
  Semester* semester = appState().semester.get();
  if (!semester || selectedLine < 0 || static_cast<size_t>(selectedLine) >= semester->view.size()) return false;
  const Solver* shown = semester->view[static_cast<size_t>(selectedLine)];
  const auto found = std::find_if(semester->solvers.begin(), semester->solvers.end(),
                                  [shown](const Solver& solver) { return &solver == shown; });
  if (found == semester->solvers.end()) return false;
  semester->currentIndex = static_cast<int32_t>(found - semester->solvers.begin());
  semester->currentLine = selectedLine;
  return true;
}

void chooseSeries(int32_t item) {
  appState().series = item + 1;
  redisplayOpenSemester();
}

void chooseOrder(int32_t item) {
  appState().byPoints = item == 1;
  redisplayOpenSemester();
}

void chooseIdentification(int32_t item) {
  appState().byNickname = item == 1;
  redisplayOpenSemester();
}

void chooseProblem(int32_t item) { appState().problem = item + 1; }

bool mayAddSolver(int32_t selectedLine) {
  Semester* open = appState().semester.get();
  if (!open) return false;
  if (appState().byPoints) {
    showStatus(win1250("Pridať riešiteľa možno len v zozname zoradenom podľa mena."));
    return false;
  }
  // The first solver of an empty semester needs no line to go before.
  if (open->solvers.empty()) {
    open->currentIndex = 0;
    open->currentLine = 0;
  } else if (!selectCurrent(selectedLine)) {
    showStatus(win1250("Vyberte riadok, na ktorý sa má nový riešiteľ pridať."));
    return false;
  }
  return true;
}

bool addSolver(int32_t selectedLine) {
  if (!mayAddSolver(selectedLine)) return false;
  Semester& semester = *appState().semester;
  semester.insertNew();
  addLine(listLineOf(semester.solvers[static_cast<size_t>(semester.currentIndex)]));
  appState().panels.showSolvers(SolverCount());
  setChanged(true);
  redisplay(semester);
  return true;
}

void deleteSolver(Dialogs& dialogs, int32_t selectedLine) {
  if (!MayChangeSolvers(selectedLine)) return;
  Semester& semester = *appState().semester;
  const Solver& solver = semester.solvers[static_cast<size_t>(semester.currentIndex)];
  static const std::string question = win1250("Zmazať riešiteľa ");
  std::string asked = question;
  asked += solver.firstName();
  asked += ' ';
  asked += solver.surname();
  asked += '?';
  if (!dialogs.askYesNo(asked)) return;
  semester.deleteCurrent();
  appState().panels.showSolvers(SolverCount());
  deleteLine(SolverCount());
  setChanged(true);
  redisplay(semester);
}

Opens databaseCommand(int32_t selectedLine) {
  if (selectCurrent(selectedLine)) appState().dialogIndex = appState().semester->currentIndex;
  return Opens::SolverDatabase;
}

void solverDatabaseClosed() { appState().dialogIndex = 0; }

Opens listMouseDown(const ListPress& press, int32_t selectedLine) {
  AppState& app = appState();
  if (!app.semester) return Opens::Nothing;
  if (press.rightButton) {
    // The line under the pointer, selected by the list before, becomes
    // current, as a left click would make it. The points entry dialog
    // shows the current solver; while currentIndex names none (an empty
    // semester, or the last solver just deleted) the press does nothing.
    selectCurrent(selectedLine);
    if (!solverAt(app.semester->currentIndex)) return Opens::Nothing;
    app.dialogIndex = app.semester->currentIndex;
    return Opens::PointsEntry;
  }
  if (press.doubleClick) {
    selectCurrent(selectedLine);
    app.dialogIndex = app.semester->currentIndex;
    return Opens::SolverDatabase;
  }
  if (press.alt && press.leftButton) toggleCampMarkOf(selectedLine);
  return Opens::Nothing;
}

void toggleCampMarkOf(int32_t selectedLine) {
  if (selectCurrent(selectedLine)) toggleCampMark();
}

Opens enterInList(int32_t selectedLine) {
  if (selectCurrent(selectedLine)) return Opens::PointsEntry;
  return Opens::Nothing;
}
