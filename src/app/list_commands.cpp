// The list's choices and gestures.
#include <algorithm>

#include "app/commands.h"
#include "app/edits.h"
#include "app/session.h"
#include "records/cp1250.h"

bool Commands::selectCurrent(int32_t selectedLine) {
  const Semester* semester = session_.semester.get();
  if (!semester || selectedLine < 0 || static_cast<size_t>(selectedLine) >= semester->view.size()) return false;
  const Solver* shown = semester->view[static_cast<size_t>(selectedLine)];
  const auto found = std::find_if(semester->solvers.begin(), semester->solvers.end(),
                                  [shown](const Solver& solver) { return &solver == shown; });
  if (found == semester->solvers.end()) return false;
  session_.currentIndex = static_cast<int32_t>(found - semester->solvers.begin());
  session_.currentLine = selectedLine;
  return true;
}

void Commands::chooseSeries(int32_t item) {
  session_.view.series = item + 1;
  session_.redisplay();
}

void Commands::chooseOrder(int32_t item) {
  session_.view.byPoints = item == 1;
  session_.redisplay();
}

void Commands::chooseIdentification(int32_t item) {
  session_.view.byNickname = item == 1;
  session_.redisplay();
}

void Commands::chooseProblem(int32_t item) { session_.problem = item + 1; }

bool Commands::mayAddSolver(int32_t selectedLine) {
  const Semester* open = session_.semester.get();
  if (!open) return false;
  if (session_.view.byPoints) {
    session_.display().showStatus(win1250("Pridať riešiteľa možno len v zozname zoradenom podľa mena."));
    return false;
  }
  // The first solver of an empty semester needs no line to go before.
  if (open->solvers.empty()) {
    session_.currentIndex = 0;
    session_.currentLine = 0;
  } else if (!selectCurrent(selectedLine)) {
    session_.display().showStatus(win1250("Vyberte riadok, na ktorý sa má nový riešiteľ pridať."));
    return false;
  }
  return true;
}

bool Commands::addSolver(int32_t selectedLine, std::string firstName, std::string surname) {
  if (!mayAddSolver(selectedLine)) return false;
  session_.perform(
      std::make_unique<InsertSolverEdit>(session_, session_.currentIndex, std::move(firstName), std::move(surname)));
  return true;
}

void Commands::deleteSolver(int32_t selectedLine) {
  // The list is in database order and a line is selected: the only state in
  // which solvers may be deleted, since only then does the selected line
  // say where in the database order the change goes.
  if (!session_.semester || session_.view.byPoints || !selectCurrent(selectedLine)) return;
  const Solver& solver = *session_.solverAt(session_.currentIndex);
  static const std::string kQuestion = win1250("Zmazať riešiteľa ");
  std::string asked = kQuestion;
  asked += solver.firstName();
  asked += ' ';
  asked += solver.surname();
  asked += '?';
  if (!dialogs_.askYesNo(asked)) return;
  session_.perform(std::make_unique<DeleteSolverEdit>(session_, session_.currentIndex));
}

Opening Commands::openSolverDatabase(int32_t selectedLine) {
  if (selectCurrent(selectedLine)) session_.dialogIndex = session_.currentIndex;
  return {Opens::SolverDatabase, session_.dialogIndex};
}

void Commands::solverDatabaseClosed() { session_.dialogIndex = 0; }

Opening Commands::listMouseDown(const ListPress& press, int32_t selectedLine) {
  if (!session_.semester) return {};
  if (press.rightButton) {
    // The line under the pointer, selected by the list before, becomes
    // current, as a left click would make it. The points entry dialog
    // shows the current solver; while currentIndex names none (an empty
    // semester, or the last solver just deleted) the press does nothing.
    selectCurrent(selectedLine);
    if (!session_.solverAt(session_.currentIndex)) return {};
    session_.dialogIndex = session_.currentIndex;
    return {Opens::PointsEntry, session_.currentIndex};
  }
  if (press.doubleClick) {
    selectCurrent(selectedLine);
    session_.dialogIndex = session_.currentIndex;
    return {Opens::SolverDatabase, session_.dialogIndex};
  }
  if (press.alt && press.leftButton) toggleCampMark(selectedLine);
  return {};
}

Opening Commands::openPointsEntry(int32_t selectedLine) {
  if (selectCurrent(selectedLine)) return {Opens::PointsEntry, session_.currentIndex};
  return {};
}
