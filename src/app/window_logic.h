#pragma once
// What the main window's controls and gestures do, free of any widget: the
// window passes the selected line (-1 for none) and the gesture, and opens
// the dialog that the result names.

#include <cstdint>

class Dialogs;

// Makes the solver of the selected line current: CurIndex becomes its index
// in Solvers, CurLine the line. False, with both kept, when no line is
// selected or the line shows no solver.
bool SelectCurrent(int32_t selectedLine);

// The three choices that decide what the list shows, and the problem
// choice; item counts from 0.
void ChooseSeries(int32_t item);
void ChooseOrder(int32_t item);
void ChooseIdentification(int32_t item);
void ChooseProblem(int32_t item);

// "Pridaj" and "Zmaž !": only with a line selected and the list in
// database order; otherwise nothing happens.
void AddSolver(int32_t selectedLine);
void DeleteSolver(int32_t selectedLine);

enum class Opens { Nothing, PointsEntry, SolverDatabase };

// "Databáza": always opens the solver database dialog, at the selected
// solver when a line is selected and at DialogIndex otherwise.
Opens DatabaseCommand(int32_t selectedLine);
// Once the solver database dialog opened by a command or gesture is closed.
void SolverDatabaseClosed();

// A mouse press on the list, after the list's own handling of it.
struct ListPress {
  bool rightButton = false;
  bool leftButton = false;
  bool doubleClick = false;
  bool alt = false;
};
Opens ListMouseDown(const ListPress& press, int32_t selectedLine);

// Enter in the list opens the points entry dialog for the selected solver.
Opens EnterInList(int32_t selectedLine);
