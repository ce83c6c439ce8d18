#pragma once
// What the main window's controls and gestures do, free of any widget: the
// window passes the selected line (-1 for none) and the gesture, and opens
// the dialog that the result names.

#include <cstdint>

class Dialogs;

// Makes the solver of the selected line current: currentIndex becomes its index
// in solvers, currentLine the line. False, with both kept, when no line is
// selected or the line shows no solver.
bool selectCurrent(int32_t selectedLine);

// The three choices that decide what the list shows, and the problem
// choice; item counts from 0.
void chooseSeries(int32_t item);
void chooseOrder(int32_t item);
void chooseIdentification(int32_t item);
void chooseProblem(int32_t item);

// "Pridaj" and "Zmaž !": only with the list in database order and a line
// selected, where the change goes; "Pridaj" into an empty semester needs no
// line. Where "Pridaj" cannot act the status bar says why. "Zmaž !" asks
// "Zmazať riešiteľa NAME?" first.
//
// mayAddSolver tells whether "Pridaj" can act, making the selected line's
// solver current; addSolver is true when it added one, current and on the
// line where the selected one was.
bool mayAddSolver(int32_t selectedLine);
bool addSolver(int32_t selectedLine);
void deleteSolver(Dialogs& dialogs, int32_t selectedLine);

enum class Opens { Nothing, PointsEntry, SolverDatabase };

// "Databáza": always opens the solver database dialog, at the selected
// solver when a line is selected and at dialogIndex otherwise.
Opens databaseCommand(int32_t selectedLine);
// Once the solver database dialog opened by a command or gesture is closed.
void solverDatabaseClosed();

// A mouse press on the list, after the list's own handling of it.
struct ListPress {
  bool rightButton = false;
  bool leftButton = false;
  bool doubleClick = false;
  bool alt = false;
};
// The right button makes the line under the pointer current first.
Opens listMouseDown(const ListPress& press, int32_t selectedLine);

// Alt with the left button, and its menu item: the camp mark of the
// selected solver, who becomes current.
void toggleCampMarkOf(int32_t selectedLine);

// Enter in the list opens the points entry dialog for the selected solver.
Opens enterInList(int32_t selectedLine);
