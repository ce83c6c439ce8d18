#pragma once
// "História zmien...": the session's changes in order, with the time, the
// solver, what changed and the values before and after it. Choosing a row
// goes back or forward to the point after that change; the first row is
// the semester as it was opened.

#include <QDialog>

#include <optional>

class QTableWidget;
class UndoStack;

class HistoryDialog : public QDialog {
  Q_OBJECT

 public:
  HistoryDialog(const UndoStack& history, QWidget* parent);

  // The point of the history chosen: how many of its changes are to be
  // applied. Nothing while no row is chosen.
  std::optional<size_t> chosenPoint() const;

  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_ = nullptr;
};
