#pragma once
// The problem points grid: modal, one row per solver in database order,
// headed by the solver's name, with the school's code and the points of
// problem problem in the current series. What is typed is
// stored at once; closing the grid rebuilds the main list. A row is found
// by typing a part of its solver's name, nickname or school code.

#include <QDialog>

#include "app/find_solver.h"

class QPushButton;
class QTableWidget;
class SearchBox;
class Session;

class ProblemPointsDialog : public QDialog {
  Q_OBJECT

 public:
  ProblemPointsDialog(Session& session, QWidget* parent);

  // The text of the cell being edited, at each keystroke and once more
  // when its editing ends.
  void cellTextEdited(int column, int row, const QString& text);
  // The editor of a row's points has opened.
  void editingStarted(int row);
  // Escape has closed it: what it stored goes back to what it was.
  void editingCancelled(int row);
  // Editing of a cell has ended: it shows what is stored, not what was
  // typed.
  void editingEnded(int row);
  // After Enter in the editor: the points of the next row, if any.
  void moveToNextRow(int row);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A letter typed on a row starts a search, which points never start with.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillRows();
  void closeGrid();
  void fitToHeight();
  void confirm();
  // The rows found by typing, as in the main window's search box; Enter
  // goes to the found row's points.
  void buildSearch();
  void searchRows(FindStep step);
  void searchEntered();
  void searchEscaped();

  Session& session_;
  QTableWidget* grid_ = nullptr;
  QPushButton* okButton_ = nullptr;
  SearchBox* searchBox_ = nullptr;
  QString textBeforeEditing_;
};
